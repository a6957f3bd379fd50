/*
 * Turns the form's two commands into a key-down and key-up pair sent to the hot-key manager.
 */
#include "SectorQuotes/theme/FormCommands.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

namespace SectorQuotes {

void RunTerminalKey(std::uint16_t key)
{
    ZorPlugInterface::THotKeyItems* keys = ZorPlugInterface::GetHotKeyManage();
    if (!keys)
        return;
    std::uint16_t pressed = key;
    keys->ExecuteKeyDown(pressed, 0);
    // A receiver that takes the key sets it to 0, and then no key-up follows.
    if (pressed == 0)
        return;
    std::uint16_t released = key;
    keys->ExecuteKeyUp(released, 0);
}

void F101Click() { RunTerminalKey(VkF10); }

void F91Click() { RunTerminalKey(VkF9); }

}  // namespace SectorQuotes
