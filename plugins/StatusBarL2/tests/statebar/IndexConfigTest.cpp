// The index lines of "StateCFG", the settings of WebInfo.Txt and tvinfo.txt.
#include "StatusBarL2/statebar/IndexConfig.h"
#include "StatusBarL2/statebar/StateBarFiles.h"

#include "StatusBarFakes.h"

#include "QStringPrinting.h"
#include "TestFiles.h"

#include "classlib/Gbk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

using statusbarfakes::ShippedStateCFG;

// Follows the index settings of the status bar from text to use. IniSectionLines picks one
// section's lines out of the raw bytes, TIndexConfig::FromLines splits each into row, name, code
// and market type, and the config then answers which codes to subscribe to, which ones take turns
// and which line a code number belongs to. Several indices may share a row number, so lines are
// kept in order and not by row. The last tests read whole settings files from a temporary folder,
// including a missing one.
TEST(IndexConfig, RepeatedRowNumbersAreAllKept)
{
    const QStringList lines = IniSectionLines("[Other]\n1=x\n" + ShippedStateCFG + "[Next]\n3=y\n", "statecfg");
    ASSERT_EQ(lines.size(), 5);
    const TIndexConfig config = TIndexConfig::FromLines(lines);
    ASSERT_EQ(config.Lines().size(), 5u);
    EXPECT_EQ(config.Lines()[1].Row, 1);
    EXPECT_EQ(config.Lines()[1].Name, "深证");
    EXPECT_EQ(config.Lines()[1].Code, "399001");
    EXPECT_EQ(config.Lines()[1].MarketType, "9");
    EXPECT_EQ(config.HighestRow(), 2);
    EXPECT_EQ(config.SubscriptionText(), "19000001,9399001,19000300,9399005,9399006");
}

TEST(IndexConfig, TheRotationListPutsOneBeforeShenzhenCodes)
{
    const TIndexConfig config = TIndexConfig::FromLines(IniSectionLines(ShippedStateCFG, "StateCFG"));
    // Only the lines of row 2 take turns. Codes with market type 9 get a 1 in front, so 399005
    // becomes 1399005, while 000300 stays as it is. As a number the first one loses its zeros and
    // is 300.
    EXPECT_EQ(config.RotationList(), QStringList({"000300", "1399005", "1399006"}));
    EXPECT_EQ(config.FirstRotationCode(), 300);
}

TEST(IndexConfig, NoLinesGiveTheThreeDefaultsThatNeverTurn)
{
    // Without lines the three defaults step in. The third still appears in the rotation list, but
    // the highest row stays 1.
    const TIndexConfig config = TIndexConfig::FromLines({});
    ASSERT_EQ(config.Lines().size(), 3u);
    EXPECT_EQ(config.Lines()[0].Name, "上证");
    EXPECT_EQ(config.Lines()[1].Name, "深证");
    EXPECT_EQ(config.Lines()[2].Name, "沪深");
    EXPECT_EQ(config.HighestRow(), 1) << "the default row-2 line does not make the bar turn";
    EXPECT_EQ(config.RotationList(), QStringList{"000300"});
    EXPECT_EQ(config.FirstRotationCode(), 300);
}

TEST(IndexConfig, TheFirstRotationCodeFallsBackTo300)
{
    struct Case {
        QStringList lines;
        int first;
    };
    // The first line of row 2 decides, wherever it stands: in the last case the row 3 line before
    // it is passed over and 000016 gives 16. In the third case 399006 has market type 9, so the
    // result is 1399006.
    const Case cases[] = {
        {{"1=上证,000001,19"}, 300},           // no row 2
        {{"2=乱码,abc,19"}, 300},             // not a number
        {{"2=创业,399006,9", "2=沪深,000300,19"}, 1399006},
        {{"3=x,000905,19", "2=y,000016,19"}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u' ').toStdString());
        EXPECT_EQ(TIndexConfig::FromLines(c.lines).FirstRotationCode(), c.first);
    }
    EXPECT_EQ(TIndexConfig::FromLines({"3=x,000905,19", "2=y,000016,19"}).HighestRow(), 3);
}

TEST(IndexConfig, ALineIsFoundByTheCodeNumbersLastSixDigits)
{
    const TIndexConfig config = TIndexConfig::FromLines(IniSectionLines(ShippedStateCFG, "StateCFG"));
    // The number is compared as six digits: 1 finds 000001, and 1399001 drops its leading 1 and
    // finds 399001. An unknown code gives a null pointer, so callers must check.
    ASSERT_NE(config.LineOfCodeNum(1), nullptr);
    EXPECT_EQ(config.LineOfCodeNum(1)->Name, "上证");
    ASSERT_NE(config.LineOfCodeNum(1399001), nullptr);
    EXPECT_EQ(config.LineOfCodeNum(1399001)->Name, "深证");
    EXPECT_EQ(config.LineOfCodeNum(300)->Name, "沪深");
    EXPECT_EQ(config.LineOfCodeNum(600000), nullptr);
}

TEST(IniSectionLines, ReadsGbkSkipsCommentsAndBlankLines)
{
    // The bytes are GBK with CRLF line ends, so decoding is tested together with trimming: the
    // index line has blanks on both sides and comes back without them.
    const QByteArray gbk = classlib::toGbk(u"[StateCFG]\r\n; 注释\r\n\r\n  1=上证,000001,19  \r\n[X]\r\n");
    EXPECT_EQ(IniSectionLines(gbk, "StateCFG"), QStringList{"1=上证,000001,19"});
    EXPECT_TRUE(IniSectionLines("[Other]\n1=a\n", "StateCFG").isEmpty());
}

class SettingsFilesTest : public ::testing::Test {
protected:
    // The readers take the folder with its closing slash.
    QString config() const { return folder_.path() + u'/'; }
    void write(const QString& name, const QByteArray& text) { testsupport::writeFile(config() + name, text); }

    QTemporaryDir folder_;
};

TEST_F(SettingsFilesTest, WebInfoGivesItsSectionsAndDefaults)
{
    // The file doesn't exist yet, so this shows the defaults: no index lines, speed 12 and message
    // centre "1".
    const TWebInfo missing = ReadWebInfo(config());
    EXPECT_TRUE(missing.StateCFG.isEmpty());
    EXPECT_EQ(missing.Speed, 12);
    EXPECT_EQ(missing.MessCenter, "1");

    write("webinfo.txt", ShippedStateCFG + "[StateScrollSpeed]\nSpeed=5\n[MessCenter]\nMessCenter=0\n"
                                           "[电子客服]\nWebAddr=http://127.0.0.1/kefu\n");
    const TWebInfo read = ReadWebInfo(config());
    EXPECT_EQ(read.StateCFG.size(), 5);
    EXPECT_EQ(read.Speed, 5);
    EXPECT_EQ(read.MessCenter, "0");
    EXPECT_EQ(read.KefuAddress, "http://127.0.0.1/kefu");
}

TEST_F(SettingsFilesTest, TvInfoNamesTheChannelsWithAFirstField)
{
    // Each channel adds a blank, its name, a colon and the text before the first comma. "频道二" has
    // no comma and is left out.
    write("tvinfo.txt", "[直播]\nAddress=http://x\n频道一=10:00,a\n频道二=无逗号\n频道三=20:00,b,c\n");
    EXPECT_EQ(TvInfoText(config()), " 频道一:10:00 频道三:20:00");
    // Here Address is the second line and has a comma, so it is treated like any other channel.
    write("tvinfo.txt", "[直播]\n频道一=10:00,a\nAddress=kept,x\n");
    EXPECT_EQ(TvInfoText(config()), " 频道一:10:00 Address:kept") << "only a first Address line is left out";
}

}  // namespace
}  // namespace StatusBarL2
