/*
 * Checks the texts of two kinds of hint. The first is built from one news line, which is split
 * into a caption and a content and then headed by the caption or by the security. The second
 * explains the characters in front of a security's name from entries of an ini file, first one
 * character at a time and then joined for a whole prefix.
 */
#include "SectorQuotes/table/DetailHints.h"

#include "classlib/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace Qt::StringLiterals;

struct CaptionCase {
    QString line;
    QString caption;
    QString content;
};

TEST(MineHintTextTest, ParseCaptionSplitsAtColonsAndBrackets)
{
    const CaptionCase cases[] = {
        {u"公告：业绩预增"_s, u"公告"_s, u"业绩预增"_s},
        {u"公告:业绩预增"_s, u"公告"_s, u"业绩预增"_s},
        {u"（公告）业绩预增"_s, u"（公告）"_s, u"业绩预增"_s},
        {u"(公告)业绩预增"_s, u"(公告)"_s, u"业绩预增"_s},
        {u"公告：甲:乙"_s, u"公告"_s, u"甲:乙"_s},   // the full-width colon first
        {u"公告："_s, u"公告"_s, u"公告"_s},         // an empty content takes the caption
        {u"（公告业绩预增"_s, {}, u"（公告业绩预增"_s},  // no closing bracket
        {u"业绩预增"_s, {}, u"业绩预增"_s},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Starts non-empty, so the lines without a caption also prove that ParseCaption clears
        // what was there.
        QString caption = u"x"_s;
        QString content;
        TMineHintText::ParseCaption(c.line, caption, content);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(content, c.content);
    }
}

TEST(MineHintTextTest, PosWideIsOneBasedAndZeroWhenAbsent)
{
    EXPECT_EQ(TMineHintText::PosWide(u"："_s, u"公告：业绩"_s), 3);
    EXPECT_EQ(TMineHintText::PosWide(u":"_s, u"公告：业绩"_s), 0);
    // The search from position 4 skips the bracket at 3 and still counts from the start of the
    // text, hence 5.
    EXPECT_EQ(TMineHintText::PosWide(u"）"_s, u"（a）b）"_s, 4), 5);
}

TEST(MineHintTextTest, HintNamesTheSecurityWithoutCaption)
{
    // With true the caption replaces name and code in the brackets; with false the line stays
    // whole behind them.
    EXPECT_EQ(TMineHintText::Hint(true, u"公告：业绩预增"_s, u"浦发银行"_s, u"600000"_s),
              u"[公告]信息地雷\t业绩预增"_s);
    EXPECT_EQ(TMineHintText::Hint(true, u"业绩预增"_s, u"浦发银行"_s, u"600000"_s),
              u"[浦发银行(600000)]信息地雷\t业绩预增"_s);
    EXPECT_EQ(TMineHintText::Hint(false, u"公告：业绩预增"_s, u"浦发银行"_s, u"600000"_s),
              u"[浦发银行(600000)]信息地雷\t公告：业绩预增"_s);
}

class PreNameHintsTest : public ::testing::Test {
protected:
    // The members, hints among them, are built before this body runs, so the entries are found
    // only if they are read when asked for.
    PreNameHintsTest() : ini(dir.path() + u"/PreName.ini"_s)
    {
        ini.writeString(u"Pre1"_s, u"N"_s, u"新股上市首日"_s);
        ini.writeString(u"Pre2"_s, u"S"_s, u"未完成股改的公司股票名称前加此标记"_s);
        ini.writeString(u"Pre3"_s, u"T2"_s, u"中小板特别标记"_s);
    }

    QTemporaryDir dir;
    classlib::IniFile ini;
    TPreNameHints hints{&ini};
};

TEST_F(PreNameHintsTest, ReadsTheCharacterOrItsMarketKeyAndWraps)
{
    EXPECT_EQ(hints.ReadPreNameHint(1, 0, u'N'), u"N:新股上市首日"_s);
    // The text breaks after 12 characters; the 6 and 7 characters of the other two entries stay on
    // one line.
    EXPECT_EQ(hints.ReadPreNameHint(2, 0, u'S'), u"S:未完成股改的公司股票名称\n\r    前加此标记"_s);
    // The key is T2, character and market together, so market 2 finds it and market 0 does not.
    EXPECT_EQ(hints.ReadPreNameHint(3, 2, u'T'), u"T:中小板特别标记"_s);
    EXPECT_EQ(hints.ReadPreNameHint(3, 0, u'T'), QString());
    EXPECT_EQ(hints.ReadPreNameHint(1, 0, u'S'), QString());
}

TEST_F(PreNameHintsTest, PrefixHintJoinsTheCharactersExplained)
{
    // A character's place picks the section: N is looked up in Pre1, S in Pre2. A and B have no
    // entry and leave no gap.
    EXPECT_EQ(hints.PrefixHint(0, u"NSAB"_s),
              u"证券简称说明\tN:新股上市首日\r\nS:未完成股改的公司股票名称\n\r    前加此标记"_s);
    EXPECT_EQ(hints.PrefixHint(2, u"ABT1"_s), u"证券简称说明\tT:中小板特别标记"_s);
}

TEST_F(PreNameHintsTest, NoHintForShortPrefixesOtherMarketsOrUnknownCharacters)
{
    const struct {
        int market;
        QString prefix;
    } cases[] = {{0, u"NSA"_s}, {0, u"...."_s}, {0, {}}, {3, u"NSAB"_s}, {7, u"NSAB"_s}, {0, u"XYZW"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString() + ' ' + std::to_string(c.market));
        EXPECT_EQ(hints.PrefixHint(c.market, c.prefix), QString());
    }
    EXPECT_EQ(TPreNameHints(nullptr).PrefixHint(0, u"NSAB"_s), QString());
}

}  // namespace
