#include "SectorQuotes/mystocks/MyStockCommands.h"

#include "SectorQuotes/mystocks/MyStockListFetch.h"
#include "SectorQuotes/mystocks/MyStockServices.h"

#include "../tabs/TabsFakes.h"
#include "mystocks/MyStockFakes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace SectorQuotes;

using mystockfakes::FakeMyStockServices;

class MyStockCommandsTest : public ::testing::Test {
protected:
    MyStockCommandsTest()
    {
        services.lines[MyStocksGroup] = {"600000;9.00;a", "600036;8.00;", "1000001;5.00;"};
        modules.Write("[DefineModuleList]\n我的自选=OptionalStock\n我的持仓=WDCC\n最新关注=ZXGZ\n"
                      "科技=tech\n");
        services.lines[QStringLiteral("tech")] = {"600000;1;", "600036;2;", "600016;3;", "600519;4;",
                                                  "600028;5;", "601398;6;"};
    }
    TMyStockBoard Board(int kindRootTag, const char* caption) const
    {
        return {kindRootTag, QString::fromUtf8(caption), modules.Path()};
    }
    std::vector<int> Tech() { return services.GroupCodes(QStringLiteral("tech")); }

    FakeMyStockServices services;
    tabstest::ModuleFile modules;
    TMyStockCommands commands{services};
};

TEST_F(MyStockCommandsTest, ANewCodeComesFirstWithItsPreviousCloseAndNoMark)
{
    EXPECT_FALSE(commands.AddCodeNumToUserSelect(QStringLiteral("600036"), MyStocksGroup));
    EXPECT_TRUE(services.saved.isEmpty());
    EXPECT_TRUE(commands.AddCodeNumToUserSelect(QStringLiteral("600016"), MyHoldingsGroup));
    EXPECT_EQ(services.lines[MyHoldingsGroup], QStringList{"600016;10.50;"});
}

TEST_F(MyStockCommandsTest, AltZPutsTheCurrentCodeFirstAndSendsIt)
{
    EXPECT_FALSE(commands.AddToMyStock(QStringLiteral("1")));  // an index market
    EXPECT_FALSE(commands.AddToMyStock(QStringLiteral("abc")));
    EXPECT_FALSE(commands.AddToMyStock(QStringLiteral("600036")));
    EXPECT_TRUE(services.saved.isEmpty());
    EXPECT_TRUE(commands.AddToMyStock(QStringLiteral("600016")));
    EXPECT_EQ(services.GroupCodes(MyStocksGroup), (std::vector<int>{600016, 600000, 600036, 1000001}));
    EXPECT_EQ(services.saved, QStringList{"OptionalStock+send"});
}

// The server hears of a removal from my stocks only once it is saved here,
// and in its own code form ("HK00700" for a Hong Kong stock).
TEST_F(MyStockCommandsTest, DeletingFromMyStocksTellsTheServerOnlyOfASavedRemoval)
{
    services.lines[MyStocksGroup] << QStringLiteral("3000700;400;");
    EXPECT_TRUE(commands.mnDelClick(Board(1000, "我的自选"), QStringLiteral("600036")));
    EXPECT_EQ(services.lines[MyStocksGroup], (QStringList{"600000;9.00;a", "1000001;5.00;", "3000700;400;"}));
    EXPECT_FALSE(commands.mnDelClick(Board(1000, "我的自选"), QStringLiteral("600036")));
    EXPECT_TRUE(commands.mnDelClick(Board(1000, "我的自选"), QStringLiteral("3000700")));
    EXPECT_EQ(services.server, (QStringList{"delete 8001,600036,10,1", "delete 8001,HK00700,10,1"}));
    EXPECT_EQ(services.saved, (QStringList{"OptionalStock", "OptionalStock"}));
}

TEST_F(MyStockCommandsTest, ARefusedSaveLeavesTheServersMyStocksAlone)
{
    struct RefusingServices : FakeMyStockServices {
        bool SaveGroupLines(const QString&, const QStringList&) override { return false; }
    } refusing;
    refusing.lines[MyStocksGroup] = services.lines[MyStocksGroup];
    TMyStockCommands refused{refusing};
    EXPECT_FALSE(refused.mnDelClick(Board(1000, "我的自选"), QStringLiteral("600036")));
    EXPECT_TRUE(refusing.server.isEmpty());
}

TEST_F(MyStockCommandsTest, DeletingFindsTheGroupByTheKindsRootTag)
{
    const std::vector<std::tuple<int, const char*, const char*>> cases{
        {1000, "我的自选", "OptionalStock"}, {1100, "科技", "tech"}, {1100, "无此模块", ""},
        {100, "上证Ａ股", ""},             {900, "科技", ""}};
    for (const auto& [tag, caption, group] : cases)
        EXPECT_EQ(TMyStockCommands::DeleteGroup(Board(tag, caption)), QString::fromUtf8(group)) << caption;

    EXPECT_FALSE(commands.mnDelClick(Board(100, "上证Ａ股"), QStringLiteral("600000")));
    EXPECT_TRUE(commands.mnDelClick(Board(1100, "科技"), QStringLiteral("600016")));
    EXPECT_EQ(Tech(), (std::vector<int>{600000, 600036, 600519, 600028, 601398}));
    EXPECT_TRUE(services.server.isEmpty());  // only my stocks live on the server
    EXPECT_FALSE(commands.mnDelClick(Board(1000, "我的自选"), QStringLiteral(" ")));
}

TEST_F(MyStockCommandsTest, CodesAreComparedAsNumbers)
{
    services.lines[MyStocksGroup] = {"x;1;", "0001;2;", "1;3;"};
    EXPECT_TRUE(commands.RemoveOneFromUserSelect(MyStocksGroup, QStringLiteral("1")));
    EXPECT_EQ(services.lines[MyStocksGroup], (QStringList{"x;1;", "1;3;"}));
}

TEST(MoveByDropTest, TheDraggedCodeLandsAfterTheDropRow)
{
    const std::vector<int> codes{0, 1, 2, 3, 4, 5};
    const std::vector<std::tuple<int, int, std::vector<int>>> cases{
        {5, 2, {0, 1, 2, 5, 3, 4}}, {5, -1, {5, 0, 1, 2, 3, 4}}, {2, 5, {0, 1, 3, 4, 5, 2}},
        {2, 9, {0, 1, 3, 4, 5, 2}}, {9, 0, {0, 5, 1, 2, 3, 4}},  {3, 2, {0, 1, 2, 3, 4, 5}}};
    for (const auto& [from, to, moved] : cases) {
        std::vector<int> list = codes;
        EXPECT_TRUE(MoveByDrop(list, from, to)) << from << '>' << to;
        EXPECT_EQ(list, moved) << from << '>' << to;
    }
    std::vector<int> list = codes;
    EXPECT_FALSE(MoveByDrop(list, 6, 8));
    EXPECT_FALSE(MoveByDrop(list, 2, 2));
    EXPECT_EQ(list, codes);
}

TEST_F(MyStockCommandsTest, ADragReordersTheDraggedModulesGroupAndSendsIt)
{
    EXPECT_TRUE(commands.ReorderByDrag(Board(1100, "科技"), 5, 2));
    EXPECT_EQ(Tech(), (std::vector<int>{600000, 600036, 600016, 601398, 600519, 600028}));
    EXPECT_EQ(services.saved, QStringList{"tech+send"});
    EXPECT_EQ(services.GroupCodes(MyStocksGroup), (std::vector<int>{600000, 600036, 1000001}));

    EXPECT_FALSE(commands.ReorderByDrag(Board(1000, "我的自选"), 2, 0));
    EXPECT_FALSE(commands.ReorderByDrag(Board(1100, "无此模块"), 2, 0));
    EXPECT_FALSE(commands.ReorderByDrag(Board(1100, "科技"), 7, 9));
    EXPECT_EQ(services.saved.size(), 1);
}

TEST_F(MyStockCommandsTest, EditingAMarkKeepsCodeAndPrice)
{
    QString shown;
    const auto edit = [&shown](const QString& mark) -> std::optional<QString> {
        shown = mark;
        return QStringLiteral("新标记");
    };
    services.lines[QStringLiteral("tech")][1] = "600036;2; 旧 ";
    EXPECT_TRUE(commands.mnEditClick(Board(1100, "科技"), QStringLiteral(" 600036 "), edit));
    EXPECT_EQ(shown, "旧");
    EXPECT_EQ(services.lines[QStringLiteral("tech")][1], "600036;2;新标记");

    const auto cancel = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    EXPECT_FALSE(commands.mnEditClick(Board(1100, "科技"), QStringLiteral("600036"), cancel));
    EXPECT_FALSE(commands.mnEditClick(Board(1100, "科技"), QStringLiteral("688001"), edit));
    EXPECT_FALSE(commands.mnEditClick(Board(1100, "无此模块"), QStringLiteral("600036"), edit));
    EXPECT_EQ(services.saved, QStringList{"tech"});
}

TEST(MyStockListFetchTest, TheServerListIsAskedUntilItsFirstNotice)
{
    FakeMyStockServices services;
    TMyStockListFetch fetch(services);
    EXPECT_FALSE(fetch.AfterSetData(false, true));
    EXPECT_FALSE(fetch.AfterSetData(true, false));
    EXPECT_TRUE(services.server.isEmpty());
    EXPECT_TRUE(fetch.AfterSetData(true, true));
    EXPECT_EQ(services.server, QStringList{"list 8001,1,15,16"});
    fetch.OnMyStockListChange();
    EXPECT_TRUE(fetch.AfterSetData(true, true));
    EXPECT_EQ(services.server.size(), 1);
}

}  // namespace
