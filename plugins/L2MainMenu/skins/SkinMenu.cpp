#include "L2MainMenu/skins/SkinMenu.h"

namespace L2MainMenu {

void RefreshSkinMenu(bool) {}

bool SkinChanged(int, int)
{
    return true;
}

}  // namespace L2MainMenu
