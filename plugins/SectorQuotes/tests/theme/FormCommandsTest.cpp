// The menus' F10 and F9 commands.
#include "SectorQuotes/theme/FormCommands.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Records the keys going down and up; takes the keys it is told to on their way down.
class CommandsRecordingKeys : public ZorPlugInterface::IKeyPilotAct {
public:
    void ExecuteKeyDown(std::uint16_t& key, ZorPlugInterface::TShiftState shift) override
    {
        seen << QStringLiteral("down %1 %2").arg(key).arg(shift);
        if (key == taken)
            key = 0;
    }
    void ExecuteKeyUp(std::uint16_t& key, ZorPlugInterface::TShiftState shift) override
    {
        seen << QStringLiteral("up %1 %2").arg(key).arg(shift);
    }
    void ExecuteKeyPress(QChar&) override { seen << u"press"_qs; }

    std::uint16_t taken = 0;
    QStringList seen;
};


TEST(FormCommandsTest, F10AndF9RunAsTheTerminalsOwnKeysInProcess)
{
    F101Click();  // without the hot-key manager: nothing
    ZorPlugInterface::CreateHotKeyManage();
    auto keys = std::make_shared<CommandsRecordingKeys>();
    ZorPlugInterface::GetHotKeyManage()->RegisterKeyPilotAct(keys);
    F101Click();
    F91Click();
    keys->taken = VkF10;
    F101Click();
    ZorPlugInterface::GetHotKeyManage()->UnRegisterKeyPilotAct(keys);
    ZorPlugInterface::FreeHotKeyManage();
    EXPECT_EQ(keys->seen, (QStringList{u"down 121 0"_qs, u"up 121 0"_qs, u"down 120 0"_qs, u"up 120 0"_qs,
                                       u"down 121 0"_qs}));
}

}  // namespace
