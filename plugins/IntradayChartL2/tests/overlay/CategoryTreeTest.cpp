// The overlay chooser's category tree from the local category tables, and
// where each node's securities come from.
#include "window/UserDataCopy.h"

#include "IntradayChartL2/overlay/CategoryTree.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TCategoryNode;
using IntradayChartL2::TNodeStocks;

// Writes a whole tree as one line, so that a single comparison covers order, nesting, state
// indexes and data. A node is caption:index, then =data if it has any, then its children in
// brackets by recursion; a custom node with one module reads 自定义:1100(我的:1100=组一). No nodes give
// an empty string.
QString shape(const std::vector<TCategoryNode>& nodes)
{
    QStringList parts;
    for (const TCategoryNode& node : nodes) {
        QString part = node.caption + u':' + QString::number(node.stateIndex);
        if (!node.data.isEmpty())
            part += u'=' + node.data;
        if (!node.children.empty())
            part += u'(' + shape(node.children) + u')';
        parts << part;
    }
    return parts.join(u' ');
}

class CategoryTreeDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its database.
        ASSERT_TRUE(users.Open());
        // Both tables are emptied so that the tree comes only from the rows a test inserts.
        ZorPlugInterface::UserDataServices->ExecSQL(QStringLiteral("delete from MAINCODETYPE"));
        ZorPlugInterface::UserDataServices->ExecSQL(QStringLiteral("delete from MAINCODETYPELIST"));
    }
    void top(int xh, const char* subType, const char* name)
    {
        ASSERT_EQ(ZorPlugInterface::UserDataServices->ExecSQL(
                      QStringLiteral("insert into MAINCODETYPE (XH, MAINTYPEID, SUBTYPEID, TYPENAME) values (?, '0', ?, ?)"),
                      {xh, QString::fromUtf8(subType), QString::fromUtf8(name)}),
                  1);
    }
    // The main type is the SUBTYPEID of the row this one hangs under, either a top class or
    // another board, as with 新能源 under 905. The statement must report exactly one inserted row.
    void board(int xh, const char* mainType, const char* subType, const char* name, const char* oldSubId)
    {
        ASSERT_EQ(ZorPlugInterface::UserDataServices->ExecSQL(
                      QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME, OLDSUBID) "
                                     "values (?, ?, ?, ?, ?)"),
                      {xh, QString::fromUtf8(mainType), QString::fromUtf8(subType), QString::fromUtf8(name),
                       QString::fromUtf8(oldSubId)}),
                  1);
    }

    testsupport::UserDataCopy users;
};

TEST_F(CategoryTreeDatabaseTest, TreeFromTheCategoryTablesAndTheUserModules)
{
    // XH sets the order, not the order of insertion: 指数 with 1 comes out before 板块 with 2.
    top(2, "900", "板块");
    top(1, "100", "指数");
    top(3, "1300", "港股");
    top(4, "1100", "自定义");
    board(1, "900", "901", "行业", "901");
    board(2, "900", "1200", "略过", "1200");
    board(3, "900", "905", "概念", "905");
    // An N code becomes 200000 plus its number, so N07 gives 200007; Nx has no number and gives
    // 200000.
    board(4, "905", "N07", "新能源", "");
    board(5, "905", "Nx", "坏码", "");
    board(6, "100", "110", "略过", "110");
    board(7, "1300", "1301", "港股主板", "1301");
    // A quote in a value is bound, not spliced into the text: spliced, this
    // class would take every board of the table.
    top(5, "' or ''='", "引号");
    // Each module text is split at the equals sign into caption and data, and hangs under the
    // custom class with that class's index, 1100. The 港股 class and the boards 1200 and 110 do not
    // appear in the tree.
    const auto tree = IntradayChartL2::BuildCategoryTree(
        IntradayChartL2::ReadCategoryRows, {QStringLiteral("我的=组一"), QStringLiteral("自选=组二")});
    EXPECT_EQ(shape(tree), QStringLiteral("指数:100 板块:900(行业:901 概念:905(新能源:200007 坏码:200000)) "
                                          "自定义:1100(我的:1100=组一 自选:1100=组二) 引号:0"));
}

TEST(CategoryTreeTest, NoUserDatabaseGivesNoTree)
{
    // The service is a global and stays null after this test; the tests below build their nodes by
    // hand and do not read it.
    ZorPlugInterface::UserDataServices.reset();
    EXPECT_TRUE(IntradayChartL2::BuildCategoryTree(IntradayChartL2::ReadCategoryRows, {}).empty());
}

TEST(CategoryTreeTest, SearchFindsTheFirstNodeInTreeOrder)
{
    // Index 7 occurs twice, in a child of the first node and in the second top node. The search
    // goes down before it goes on, so b is found and not c.
    std::vector<TCategoryNode> tree{{QStringLiteral("a"), 1, {}, {{QStringLiteral("b"), 7, {}, {}}}},
                                    {QStringLiteral("c"), 7, {}, {}}};
    EXPECT_EQ(IntradayChartL2::SearchParentNode(tree, 7)->caption, QStringLiteral("b"));
    EXPECT_EQ(IntradayChartL2::SearchParentNode(tree, 8), nullptr);
}

TEST(CategoryTreeTest, StocksOfANode)
{
    const auto board = [](const char* main, const char* sub) {
        return TNodeStocks{TNodeStocks::Kind::Board, {}, QString::fromLatin1(main), QString::fromLatin1(sub)};
    };
    const auto module = [](const char* value) {
        return TNodeStocks{TNodeStocks::Kind::Module, QString::fromUtf8(value), {}, {}};
    };
    // From 100000 up the offset is the sub type: 100007 gives 7, 200007 gives N07 padded to two
    // digits, and 200123 gives N123. The main type is the parent's index, or empty without a
    // parent. The top nodes 900, 600 and 1300 instead map to a fixed board, such as 800 with 901,
    // and a custom node without any module gives an empty result.
    const struct {
        IntradayChartL2::TCategoryNodeRef node;
        TNodeStocks stocks;
    } cases[] = {
        {{1100, std::nullopt, {}, QStringLiteral("组一")}, module("组一")},  // the custom node: its first module
        {{1100, 1100, QStringLiteral("组二"), {}}, module("组二")},
        {{1100, std::nullopt, {}, {}}, {}},
        {{100007, 800, {}, {}}, board("800", "7")},
        {{100007, std::nullopt, {}, {}}, board("", "7")},
        {{200007, 905, {}, {}}, board("905", "N07")},
        {{200123, 905, {}, {}}, board("905", "N123")},
        {{900, std::nullopt, {}, {}}, board("800", "901")},
        {{600, std::nullopt, {}, {}}, board("600", "603")},
        {{1300, std::nullopt, {}, {}}, board("1300", "1301")},
        {{901, 900, {}, {}}, board("900", "901")},
        {{700, std::nullopt, {}, {}}, board("", "700")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntradayChartL2::StocksOfNode(c.node), c.stocks) << c.node.stateIndex;
}

}  // namespace
