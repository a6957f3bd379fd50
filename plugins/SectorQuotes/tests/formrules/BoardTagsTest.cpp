// What a board's tag decides when the form opens it, and the page entry's parameter.
#include "SectorQuotes/formrules/BoardTags.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// One row: the tag of a board and of its group, then the parent and board ids, the file flag and
// the user flag expected for them.
struct TBoardTagsSortCase {
    int tag;
    int groupTag;
    const char* pid;
    const char* cid;
    bool fileFromHint;
    bool myStock;
};

TEST(BoardTagsTest, SortKeyNamesTheBoardAndItsFile)
{
    // Sector tags are shortened: 100001 gives "1", while from 200001 on the rest follows an N with
    // at least two digits, so 200003 gives N03 and 200123 gives N123. The user's modules end at
    // 19000; 19001 already takes its group's tag as parent id and loses both flags.
    const TBoardTagsSortCase cases[]{
        {110, 110, "0", "110", true, false},          {1100, 1100, "0", "1100", true, true},
        {1200, 1200, "0", "1200", true, false},       {1201, 1200, "0", "1201", true, false},
        {1301, 1300, "0", "1301", true, false},       {1306, 1300, "0", "1306", true, false},
        {1401, 1400, "0", "1401", true, false},       {1405, 1400, "0", "1405", true, false},
        {1500, 1500, "0", "1500", true, false},       {10001, 1100, "0", "10001", true, true},
        {10003, 1100, "0", "10003", true, true},      {19000, 1100, "0", "19000", true, true},
        {1000, 1000, "0", "1000", false, false},      {100001, 900, "900", "1", false, false},
        {199999, 900, "900", "99999", false, false},  {200012, 905, "905", "N12", false, false},
        {200003, 905, "905", "N03", false, false},    {200123, 905, "905", "N123", false, false},
        {801, 800, "800", "801", false, false},       {801, 801, "801", "801", false, false},
        {1300, 1300, "1300", "1300", false, false},   {19001, 1100, "1100", "19001", false, false},
    };
    for (const TBoardTagsSortCase& c : cases)
        EXPECT_EQ(BoardSortKey(c.tag, c.groupTag),
                  (TBoardSortKey{QString::fromLatin1(c.pid), QString::fromLatin1(c.cid), c.fileFromHint, c.myStock}))
            << c.tag;
}

// 200000 still belongs to the lower range: 200000 - 100000 gives "100000". The N form starts one
// tag later.
TEST(BoardTagsTest, SectorRangeEndsAreItsOwn)
{
    EXPECT_EQ(BoardSortKey(100000, 900).CId, u"0"_qs);
    EXPECT_EQ(BoardSortKey(200000, 905).CId, u"100000"_qs);
    EXPECT_EQ(BoardSortKey(200001, 905).CId, u"N01"_qs);
}

TEST(BoardTagsTest, ParentTagForSubItemsAndSectorBoards)
{
    struct TCase {
        int tag;
        int groupTag;
        bool hasParent;
        int pid;
    };
    // Sector boards name their group even without a parent item, as 100001 does. Other boards need
    // that item: 801 under 800 gives 800. The limits are strict, for 10000 still gives 1100 under
    // a parent, while 10003 and 100000 give 0.
    const TCase cases[]{
        {100001, 900, true, 900},  {200012, 905, true, 905}, {100001, 900, false, 900}, {801, 800, true, 800},
        {10000, 1100, true, 1100}, {10003, 1100, true, 0},   {801, 801, false, 0},      {1000, 1000, false, 0},
        {100000, 900, true, 0},    {10000, 1100, false, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(BoardParentTag(c.tag, c.groupTag, c.hasParent), c.pid) << c.tag << ' ' << c.hasParent;
}

TEST(BoardTagsTest, ToolBarParameterByParentTag)
{
    // Each key is the parent's tag, then the board's own. The board's tag decides only when the
    // parent is 0, as for 1500 and 1000.
    const std::pair<std::pair<int, int>, const char*> cases[]{
        {{0, 1500}, "外汇"}, {{0, 1000}, "股票"},   {{200, 201}, "股票"}, {{300, 301}, "股票"},
        {{800, 801}, "股票"}, {{900, 100001}, "股票"}, {{905, 200012}, "股票"}, {{1100, 10001}, "股票"},
        {{100, 101}, "指数"}, {{500, 501}, "基金"},   {{600, 603}, "债券"}, {{1300, 1301}, "港股"},
        {{1400, 1401}, "期货"}};
    for (const auto& [key, param] : cases)
        EXPECT_EQ(ToolBarParam(key.first, key.second), QString::fromUtf8(param)) << key.first;
    // 1000 and 1500 count as a board's own tag, not as a parent. 899 and 906 lie just outside the
    // tags that give 股票. No match gives no value rather than an empty text.
    for (int pid : {899, 906, 700, 1000, 1500, -1})
        EXPECT_FALSE(ToolBarParam(pid, 1).has_value()) << pid;
}

// 103 is left out although its neighbours on both sides are index boards, so a plain range check
// would be wrong.
TEST(BoardTagsTest, IndexBoards)
{
    for (int tag : {101, 102, 104, 105, 110})
        EXPECT_TRUE(IsIndexBoardTag(tag)) << tag;
    for (int tag : {100, 103, 106, 109, 111, 801})
        EXPECT_FALSE(IsIndexBoardTag(tag)) << tag;
}

TEST(BoardTagsTest, NameColumnCharactersByTag)
{
    const std::pair<int, int> byTag[]{
        {101, 4},  {105, 4},  {201, 4},  {301, 4},  {603, 4},  {607, 4},  {700, 4},  {801, 4},  {803, 4},
        {1401, 4}, {1405, 4}, {110, 8},  {1200, 8}, {1201, 8}, {1301, 8}, {1303, 8}, {1304, 8}, {1306, 8},
        {202, 7},  {203, 7},  {302, 7},  {303, 7},  {400, 7},  {501, 7},  {514, 7},  {519, 7},  {1000, 7},
        {2000, 7}, {1302, 10}, {1500, 6}, {103, 4}, {1305, 4}, {804, 4}};
    for (const auto& [tag, n] : byTag)
        EXPECT_EQ(NameColumnChars(tag, 0), n) << tag;
    // Where the tag itself is not listed, the parent decides. Parents 900 and 906 fall back to 4,
    // though 901, 903 and 905 give 7.
    for (int parent : {901, 903, 905, 1100})
        EXPECT_EQ(NameColumnChars(100001, parent), 7) << parent;
    for (int parent : {900, 906, 1000})
        EXPECT_EQ(NameColumnChars(100001, parent), 4) << parent;
    // A listed tag wins over its parent.
    EXPECT_EQ(NameColumnChars(1302, 1100), 10);
    // The quote form's name column at 10 pixels a character: (10 + 1) * 10 + 18 = 128. This also
    // holds cMineWidth to 18.
    EXPECT_EQ((NameColumnChars(1302, 1300) + 1) * 10 + cMineWidth, 11 * 10 + 18);
}

TEST(BoardTagsTest, RankingPagesNameTheirMarketBoards)
{
    // The number is kept and the caption of its board filled in, so the form can look the board up
    // by caption either way. No information tab is set, which is not the same as tab 0.
    const std::pair<const char*, const char*> cases[]{
        {"800", "沪深Ａ股"}, {"801", "上证Ａ股"}, {"802", "上证Ｂ股"}, {"803", "上证基金"},
        {"804", "深证Ａ股"}, {"805", "深证Ｂ股"}, {"806", "深证基金"}, {"807", "创业板"},
        {"808", "沪深债券"}, {"809", "上证指数"}, {"810", "深证指数"}, {"811", "我的自选"}};
    for (const auto& [param, caption] : cases) {
        const TPageEntry entry = ParsePageEntry(QString::fromLatin1(param));
        EXPECT_TRUE(entry.IsRanking()) << param;
        EXPECT_EQ(entry.Ranking, QString::fromLatin1(param).toInt());
        EXPECT_EQ(entry.Caption, QString::fromUtf8(caption));
        EXPECT_FALSE(entry.InfoTab.has_value());
    }
}

TEST(BoardTagsTest, CaptionWithInformationTab)
{
    const TPageEntry tab = ParsePageEntry(u"沪深Ａ股,2"_qs);
    EXPECT_EQ(tab.Caption, u"沪深Ａ股"_qs);
    EXPECT_EQ(tab.InfoTab, 2);
    EXPECT_EQ(tab.Ranking, 0);
    EXPECT_FALSE(tab.IsRanking());

    // A comma always sets a tab: what follows it counts as 0 when it is no number or is missing.
    // Without a comma there is no tab at all.
    EXPECT_EQ(ParsePageEntry(u"沪深Ａ股,x"_qs).InfoTab, 0);
    EXPECT_EQ(ParsePageEntry(u"沪深Ａ股,"_qs).InfoTab, 0);

    const TPageEntry plain = ParsePageEntry(u"中小板"_qs);
    EXPECT_EQ(plain.Caption, u"中小板"_qs);
    EXPECT_FALSE(plain.InfoTab.has_value());
    EXPECT_EQ(plain.Ranking, 0);
}

// 799 and 812 lie on either side of the ranking pages 800 to 811. Outside them the text itself
// becomes the caption, so a stock's code passes through unchanged.
TEST(BoardTagsTest, NumbersOutsideTheRankingPagesAreCaptions)
{
    for (const char* param : {"799", "812", "600000", "0"}) {
        const TPageEntry entry = ParsePageEntry(QString::fromLatin1(param));
        EXPECT_FALSE(entry.IsRanking()) << param;
        EXPECT_EQ(entry.Caption, QString::fromLatin1(param));
    }
    // The number is kept even though 812 is no ranking page. Callers must therefore ask
    // IsRanking() and not test Ranking for 0.
    EXPECT_EQ(ParsePageEntry(u"812"_qs).Ranking, 812);
    EXPECT_EQ(ParsePageEntry({}).Caption, QString());
}

}  // namespace
