/*
 * Checks how classification rows become the tree of ranges and the flat list of entries offered
 * for choice. Loading reads the top ranges, then their sub-ranges, then the boards below those,
 * dropping some ranges and giving boards numeric IDs of their own. Most tests set the fake tables,
 * load the tree and compare it as indented text, which covers order, nesting and node data in one
 * comparison. The last test leaves the tree out and runs the real table queries on a copy of the
 * user database.
 */
#include "SectorQuotes/boardlist/RangeTree.h"

#include "BoardListFakes.h"
#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using boardlisttest::Range;

// "<ID>/<Pid>/<MT> <caption>" for a node and each node below it, in tree order.
void Describe(const TRangeNode& node, QStringList& out, const QString& indent = {})
{
    // One more space of indent is added per level, so a node under the wrong parent changes the
    // text.
    const TNodeDataKind& data = node.Data;
    out << indent + QStringLiteral("%1/%2/%3 %4").arg(data.ID).arg(data.Pid).arg(data.MT).arg(node.Caption);
    for (const TRangeNode& child : node.Children)
        Describe(child, out, indent + u' ');
}

QStringList Describe(const TRangeTree& tree)
{
    QStringList out;
    for (const TRangeNode& root : tree.Roots())
        Describe(root, out);
    return out;
}

// The tables deliberately mix ranges that are kept with ones that must vanish, such as 100
// together with its child 101, and 110 under 200.
class RangeTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.tops = {Range("100", "指数"),   Range("200", "沪深板块"), Range("1000", "我的股票"), Range("1200", "AH沪"),
                       Range("1201", "AH深"),  Range("1300", "港股"),   Range("700", "权证"),      Range("900", "其他"),
                       Range("1400", "期货"),  Range("1500", "外汇"),   Range("1100", "自选")};
        tables.subs["100"] = {Range("101", "上证指数")};
        tables.subs["200"] = {Range("201", "上证A股"), Range("110", "不列"), Range("905", "行业"), Range("202", "概念")};
        tables.boards["905"] = {Range("N01", "银行"), Range("N12", "保险"), Range("X", "无号")};
        tables.boards["202"] = {Range("5", "概念5")};
    }

    boardlisttest::FakeRangeTables tables;
    TRangeTree tree;
};

// Board IDs are built from an offset and the number in the row's ID: under 905 "N01" becomes
// 200001, and "X", which has no number, 200000; under 202 "5" becomes 100005. MT is 0 for top
// ranges and boards, 1 for a sub-range without boards and -1 for one with boards. The entries
// start with all stocks, and range 1000 is in the tree but not among them.
TEST_F(RangeTreeTest, RangesSubRangesAndBoardsFromTheClassification)
{
    tree.LoadSectorSelect(tables, true);
    EXPECT_EQ(Describe(tree), (QStringList{"200/0/0 沪深板块", " 201/200/1 上证A股", " 905/200/-1 行业",
                                           "  200001/905/0 银行", "  200012/905/0 保险", "  200000/905/0 无号",
                                           " 202/200/-1 概念", "  100005/202/0 概念5", "1000/0/0 我的股票",
                                           "1200/0/0 AH沪", "1201/0/0 AH深"}));
    EXPECT_EQ(tree.Entries(), (std::vector<TRangeEntry>{{QStringLiteral("所有股票"), TRangeTree::AllStocks},
                                                        {QStringLiteral("沪深板块"), 200},
                                                        {QStringLiteral("AH沪"), 1200},
                                                        {QStringLiteral("AH深"), 1201}}));
}

// All stocks and range 200 remain. The switch removes 1200 and 1201 from the tree itself and not
// just from the entries, while 1000 is still found.
TEST_F(RangeTreeTest, WithoutAPlusHTheAPlusHRangesAreNotOffered)
{
    tree.LoadSectorSelect(tables, false);
    EXPECT_EQ(tree.Entries().size(), 2u);
    EXPECT_EQ(tree.FindNode(1200), nullptr);
    EXPECT_EQ(tree.FindNode(1201), nullptr);
    EXPECT_NE(tree.FindNode(1000), nullptr);
}

// There are four entries, so 4 and -1 lie outside and fall back to all stocks. Ranges left out
// while loading give a null node, which a caller has to check before using it.
TEST_F(RangeTreeTest, EntriesMapToRangesAndNodesAreFoundInTreeOrder)
{
    tree.LoadSectorSelect(tables, true);
    const std::vector<std::pair<int, int>> cases{
        {0, TRangeTree::AllStocks}, {1, 200}, {3, 1201}, {4, TRangeTree::AllStocks}, {-1, TRangeTree::AllStocks}};
    for (const auto& [entry, range] : cases)
        EXPECT_EQ(tree.RangeOfEntry(entry), range) << entry;
    ASSERT_NE(tree.FindNode(100005), nullptr);
    EXPECT_EQ(tree.FindNode(100005)->Caption, QStringLiteral("概念5"));
    EXPECT_EQ(tree.FindNode(110), nullptr);
    EXPECT_EQ(tree.FindNode(101), nullptr);
}

// Range 1300 is dropped at the top level but kept as a child of 500. Below it only 1200 survives,
// and 1301 is left out.
TEST_F(RangeTreeTest, ARangeOfTheHiddenGroupKeepsOnlyTheAPlusHRanges)
{
    tables.tops = {Range("500", "港股通"), Range("1300", "港股")};
    tables.subs["500"] = {Range("1300", "港股")};
    tables.subs["1300"] = {Range("1200", "AH沪"), Range("1301", "主板")};
    tree.LoadSectorSelect(tables, true);
    EXPECT_EQ(Describe(tree), (QStringList{"500/0/0 港股通", " 1300/500/1 港股", "  1200/1300/1 AH沪"}));
}

// Eleven characters of two bytes each make 22, so the last one is cut whole. The range is entry 1
// because all stocks take entry 0.
TEST_F(RangeTreeTest, LongCaptionsAreCutToTwentyGbkBytes)
{
    tables.tops = {Range("300", "一二三四五六七八九十壹")};
    tree.LoadSectorSelect(tables, true);
    EXPECT_EQ(tree.Entries().at(1).Caption, QStringLiteral("一二三四五六七八九十"));
}

// Following a range into itself would never end, so the inner 400 is skipped while its sibling 401
// is still loaded.
TEST_F(RangeTreeTest, ARangeListedUnderItselfIsLeftOut)
{
    tables.tops = {Range("400", "环")};
    tables.subs["400"] = {Range("400", "环"), Range("401", "子")};
    tree.LoadSectorSelect(tables, true);
    EXPECT_EQ(Describe(tree), (QStringList{"400/0/0 环", " 401/400/1 子"}));
}

TEST(LocalRangeTablesTest, BoundQueriesOnTheUserDatabase)
{
    QTemporaryDir folder;
    ZorPlugInterface::TZorDatabaseProcPools pools;
    const auto database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::UserData,
                                                        folder.filePath(QStringLiteral("UserData.Suc2")), 1);
    ASSERT_TRUE(database);
    // TLocalRangeTables is created without a database, so the copy has to be assigned as the user
    // data service before the queries run.
    servicefakes::Assigned<ZorPlugInterface::IZORDatabaseProc> assigned{ZorPlugInterface::UserDataServices, database};
    // The template may bring rows of its own, which would mix with those inserted below.
    database->ExecSQL(QStringLiteral("delete from MAINCODETYPE"));
    database->ExecSQL(QStringLiteral("delete from MAINCODETYPELIST"));
    const auto insert = [&database](const char* table, int xh, const char* main, const char* sub, const char* name) {
        database->ExecSQL(QStringLiteral("insert into %1 (XH, MAINTYPEID, SUBTYPEID, TYPENAME) values (?, ?, ?, ?)")
                              .arg(QString::fromLatin1(table)),
                          {xh, QString::fromUtf8(main), QString::fromUtf8(sub), QString::fromUtf8(name)});
    };
    // The rows go in against their XH order, so the expected lists hold only if the queries sort
    // by XH. Top ranges are those whose MAINTYPEID is "0", and the row under 906 must not show up
    // among the boards of 905.
    insert("MAINCODETYPE", 2, "0", "700", "权证");
    insert("MAINCODETYPE", 1, "0", "200", "沪深板块");
    insert("MAINCODETYPE", 3, "200", "905", "行业");
    insert("MAINCODETYPELIST", 2, "905", "N12", "保险");
    insert("MAINCODETYPELIST", 1, "905", "N01", "银行");
    insert("MAINCODETYPELIST", 1, "906", "N02", "别组");

    TLocalRangeTables tables;
    const auto names = boardlisttest::RowNames;
    EXPECT_EQ(names(tables.TopRanges()), (QStringList{"200=沪深板块", "700=权证"}));
    EXPECT_EQ(names(tables.SubRanges(QStringLiteral("200"))), QStringList{"905=行业"});
    EXPECT_EQ(names(tables.RangeBoards(QStringLiteral("905"))), (QStringList{"N01=银行", "N12=保险"}));
    // The quotes are compared as plain text because the ID is a bound parameter, so the query
    // succeeds and finds no row.
    EXPECT_TRUE(tables.SubRanges(QStringLiteral("' or '1'='1")).value().empty());
}

}  // namespace
