// The information settings as the per-user parameters keep them, the
// marquee interval and the closing delay of notices.
#include "StatusBarL2/info/InfoSettings.h"

#include "StatusBarL2/tests/info/UserParamsFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace StatusBarL2 {
namespace {

// Checks how information settings turn into usable numbers and how they are kept in the per-user
// store. Two tables cover the conversions on their own. The fixture tests then write through the
// settings functions and read back either the same way, after a reopen, or by raw section and
// name, which ties the functions to the stored format. A last test runs with no store assigned.
TEST(MarqueeInterval, IsAHundredLessTheSpeedButAtLeastOne)
{
    struct Case {
        int speed;
        int interval;
    };
    // The speed is taken from 100, so 75 gives 25, while 100 and 150 would give 0 and -50 and are
    // raised to 1. For the smallest int the difference does not fit an int, and the result stops
    // at the largest one.
    for (const Case& c : {Case{0, 100}, Case{75, 25}, Case{85, 15}, Case{99, 1}, Case{100, 1}, Case{150, 1},
                          Case{std::numeric_limits<int>::max(), 1}, Case{-5, 105},
                          Case{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(MarqueeInterval(c.speed), c.interval) << "speed " << c.speed;
    }
}

TEST(MsgCenterTimeout, KeepsTheSecondsWithinOneToTwentyAndFallsBackToFive)
{
    struct Case {
        const char* text;
        int seconds;
    };
    // Two rules apply in turn: text that is no whole number gives 5, and a number is then brought
    // into 1 to 20. Spaces around the digits are accepted. 99999999999 does not fit an int, so it
    // counts as unreadable and gives 5, not 20.
    for (const Case& c : {Case{"abc", 5}, Case{"", 5}, Case{"7", 7}, Case{" 7 ", 7}, Case{"0", 1}, Case{"1", 1},
                          Case{"20", 20}, Case{"21", 20}, Case{"-3", 1}, Case{"5s", 5}, Case{"99999999999", 5}}) {
        EXPECT_EQ(MsgCenterTimeoutOf(QString::fromUtf8(c.text)), c.seconds) << '"' << c.text << '"';
    }
}

class StoredSettings : public ::testing::Test {
protected:
    // Made anew for each test, so a test starts with an empty store and no WebInfo.txt.
    statusbartest::UserParamsFolder folder;
};

TEST_F(StoredSettings, AnEmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(ReadScrollSpeed(BarScrollSpeedDefault), 75);
    EXPECT_EQ(ReadMsgCenterTimeout(), 5);
    TSBarInfoSettings expected;
    // The speed has two defaults: the settings read 85 from an empty store, while ReadScrollSpeed
    // returns the 75 its caller passes in.
    expected.ScrollSpeed = 85;
    EXPECT_EQ(ReadSBarInfoSettings(), expected);
}

TEST_F(StoredSettings, SurviveARestartWithTheSecondsAsTyped)
{
    TSBarInfoSettings settings;
    settings.ScrollSpeed = 40;
    settings.AutoClose = true;
    settings.CloseDelay = QStringLiteral("abc");
    settings.DailyFocus = true;
    settings.SystemMessage = true;
    settings.NoPopups = true;
    WriteSBarInfoSettings(settings);
    // A new store object is opened on the same file, so the values below must have come through
    // the file.
    folder.Reopen();
    EXPECT_EQ(ReadSBarInfoSettings(), settings);
    EXPECT_EQ(folder.Params().GetParamValue(QStringLiteral("消息窗口显示设置"), QStringLiteral("消息窗口自动关闭延时")),
              QStringLiteral("abc"));
    // The text is stored unchecked; turning it into seconds is left to the reader, which falls
    // back to 5.
    EXPECT_EQ(ReadMsgCenterTimeout(), 5);
    EXPECT_EQ(ReadScrollSpeed(BarScrollSpeedDefault), 40);
}

TEST_F(StoredSettings, AreWrittenUnderTheirSectionsAndNames)
{
    TSBarInfoSettings settings;
    settings.ScrollSpeed = 60;
    settings.CloseDelay = QStringLiteral("12");
    settings.RealTimeComment = true;
    settings.ExchangeNotice = true;
    WriteSBarInfoSettings(settings);
    auto& params = folder.Params();
    const auto value = [&](const char* section, const char* name) {
        return params.GetParamValue(QString::fromUtf8(section), QString::fromUtf8(name));
    };
    // The names are spelled out because they are the stored format: with another spelling,
    // settings users have already saved would no longer be found. Options are kept as 1 or 0,
    // numbers as plain digits.
    EXPECT_EQ(value("走马灯和消息中心设置", "文字滚动速度"), QStringLiteral("60"));
    EXPECT_EQ(value("消息项目设置", "消息窗口自动关闭"), QStringLiteral("0"));
    EXPECT_EQ(value("消息窗口显示设置", "消息窗口自动关闭延时"), QStringLiteral("12"));
    EXPECT_EQ(value("中心消息项目设置", "实时解盘"), QStringLiteral("1"));
    EXPECT_EQ(value("中心消息项目设置", "每日焦点"), QStringLiteral("0"));
    EXPECT_EQ(value("中心消息项目设置", "交易所紧急公告"), QStringLiteral("1"));
    EXPECT_EQ(value("中心消息项目设置", "系统消息"), QStringLiteral("0"));
    EXPECT_EQ(value("中心消息项目设置", "所有栏目都不弹出"), QStringLiteral("0"));
    EXPECT_EQ(ReadMsgCenterTimeout(), 12);
}

TEST_F(StoredSettings, AnOptionIsOnOnlyWhenItIsOne)
{
    auto& params = folder.Params();
    const QString section = QStringLiteral("中心消息项目设置");
    params.SetParamValue(section, QStringLiteral("实时解盘"), QStringLiteral("1"), false);
    // The comparison is with the exact text 1, so 01 and true both count as off.
    params.SetParamValue(section, QStringLiteral("每日焦点"), QStringLiteral("01"), false);
    params.SetParamValue(section, QStringLiteral("系统消息"), QStringLiteral("true"), false);
    params.SetParamValue(QStringLiteral("走马灯和消息中心设置"), QStringLiteral("文字滚动速度"), QStringLiteral("fast"),
                         false);
    const TSBarInfoSettings settings = ReadSBarInfoSettings();
    EXPECT_TRUE(settings.RealTimeComment);
    EXPECT_FALSE(settings.DailyFocus);
    EXPECT_FALSE(settings.SystemMessage);
    // An unreadable speed is treated like a missing one, so the two readers again differ in their
    // defaults, 85 and 75.
    EXPECT_EQ(settings.ScrollSpeed, 85);
    EXPECT_EQ(ReadScrollSpeed(BarScrollSpeedDefault), 75);
}

TEST_F(StoredSettings, TheMessageCentreIsOfferedUnlessWebInfoSaysZero)
{
    EXPECT_TRUE(MessCenterShown()) << "no WebInfo.txt";
    struct Case {
        const char* text;
        bool shown;
    };
    // The file is read at each call, since the answer changes with its text. A file that lacks the
    // entry, as in the last case, counts as shown.
    for (const Case& c : {Case{"[MessCenter]\nMessCenter=0\n", false}, Case{"[MessCenter]\nMessCenter=1\n", true},
                          Case{"[StateCFG]\n1=上证,000001,1\n", true}}) {
        folder.WriteWebInfo(c.text);
        EXPECT_EQ(MessCenterShown(), c.shown) << c.text;
    }
}

TEST(SettingsWithoutStore, ReadTheDefaultsAndWriteNothing)
{
    // No fixture means no store, so this write has nowhere to go and must simply return.
    WriteSBarInfoSettings({});
    EXPECT_EQ(ReadSBarInfoSettings(), TSBarInfoSettings{});
    EXPECT_EQ(ReadMsgCenterTimeout(), 5);
}

}  // namespace
}  // namespace StatusBarL2
