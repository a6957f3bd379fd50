/*
 * Checks how a caption or a kind number leads to a menu item being opened. The fixture fills the
 * classification tables and a module file, builds the menus from them and gives these to a finder
 * whose host merely records calls. SetTabCaption searches the menus, selects the kind's tab, opens
 * the item through the host and reports the caption it settled on; BKClick goes straight to the
 * first entry of a kind. Opened items are compared by tag, which tells boards, groups and modules
 * apart.
 */
#include "SectorQuotes/tabs/BoardFinder.h"

#include "SectorQuotes/tabs/BoardItems.h"
#include "SectorQuotes/tabs/KindMenus.h"

#include "TabsFakes.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using tabstest::Row;

struct FakeFinderHost : TBoardFinderHost {
    void SetTabIndex(int index) override { selectedTabs.push_back(index); }
    void SetCurrentKindIndex(int index) override { currentKind = index; }
    void OpenItem(QAction& item) override { opened.push_back(ItemTag(item)); }
    void KindOpenedByCaption() override { ++titles; }
    bool CurrentCodeIsShenzhenFund() override { return shenzhenFund; }
    void BeforeL2PickOpens() override { ++pickEntries; }

    std::vector<int> selectedTabs;
    int currentKind = -1;
    std::vector<int> opened;
    int titles = 0;
    bool shenzhenFund = false;
    int pickEntries = 0;
};

class BoardFinderTest : public ::testing::Test {
protected:
    BoardFinderTest()
    {
        // The row order fixes the tab positions the tests expect: 沪深 is 0, 板块 is 1 and 我的股票 is 2.
        // 银行 appears under three groups on purpose, so that search order and restrictions show in
        // the tag that is opened.
        tables.kinds = std::vector{Row(100, "沪深"), Row(900, "板块"), Row(1100, "我的股票")};
        tables.groups[QStringLiteral("100")] = {Row(101, "上证Ａ股"), Row(500, "深证基金")};
        tables.groups[QStringLiteral("900")] = {Row(901, "地区板块"), Row(905, "新财富行业")};
        tables.boards[500] = {Row(0, "银行", QStringLiteral("50")), Row(0, "ETF", QStringLiteral("51"))};
        tables.boards[901] = {Row(0, " 银行 ", QStringLiteral("7")), Row(0, "上海", QStringLiteral("8"))};
        tables.boards[905] = {Row(0, "银行", QStringLiteral("N07"))};
        modules.WriteModules(2, "[L2NowPick]\n模块2=1\n");
        // The build reads the tables and the module file, so both must be filled before it; the
        // finder sees just the menus made here.
        menus.MakeSecuKindEx(true);
    }

    tabstest::FakeTables tables;
    tabstest::ModuleFile modules;
    TKindMenus menus{tables, nullptr, {}, modules.Path()};
    FakeFinderHost host;
    TBoardFinder finder{menus, host};
    QString caption;
};

TEST_F(BoardFinderTest, KindsGroupsAndBoardsAreFoundByCaption)
{
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("板块"), QString(), caption));
    EXPECT_EQ(host.opened, std::vector<int>{900});
    EXPECT_EQ(host.titles, 1);
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("上证Ａ股"), QString(), caption));
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("上海"), QString(), caption));
    // 上海 has the number 8 under group 901, which becomes the tag 100000 + 8.
    EXPECT_EQ(host.opened, (std::vector<int>{900, 101, 100008}));
    EXPECT_EQ(host.selectedTabs, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(caption, "上海");
}

TEST_F(BoardFinderTest, TheFirstBoardOfTheCaptionWinsAndTheIndustryPrefixRestrictsTheSearch)
{
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("银行"), QString(), caption));
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("905银行"), QString(), caption));
    // Group 500 comes first in the menus, so the plain caption opens its board 50 as 100050. The
    // prefix 905 limits the search to that group, where N07 becomes 200007, and it is gone from
    // the resulting caption.
    EXPECT_EQ(host.opened, (std::vector<int>{100050, 200007}));
    EXPECT_EQ(caption, "银行");
}

TEST_F(BoardFinderTest, AShenzhenFundAcceptsOnlyTheShenzhenFundBoards)
{
    host.shenzhenFund = true;
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("银行"), QString(), caption));
    // 上海 exists, but under group 901 and not under 深证基金, so it is refused and nothing more is
    // opened.
    EXPECT_FALSE(finder.SetTabCaption(QStringLiteral("上海"), QString(), caption));
    EXPECT_EQ(host.opened, std::vector<int>{100050});
}

TEST_F(BoardFinderTest, NothingFoundTriesTheFallbackThenFails)
{
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("无此板块"), QStringLiteral("上海"), caption));
    EXPECT_EQ(host.opened, std::vector<int>{100008});
    EXPECT_FALSE(finder.SetTabCaption(QStringLiteral("无此板块"), QString(), caption));
    // After a failure the caption still holds the text that was searched for.
    EXPECT_EQ(caption, "无此板块");
    EXPECT_EQ(host.opened.size(), 1);
}

TEST_F(BoardFinderTest, TheLevel2PickModuleIsFoundWhateverItsCase)
{
    EXPECT_EQ(finder.GetL2actName(), "模块2");
    EXPECT_TRUE(finder.SetTabCaption(QStringLiteral("模块2"), QString(), caption));
    EXPECT_EQ(host.opened, std::vector<int>{10002});
    // The pick module sits under the third kind, 1100, so the current kind index becomes 2.
    EXPECT_EQ(host.currentKind, 2);
    EXPECT_EQ(host.pickEntries, 1);
}

TEST_F(BoardFinderTest, SpecialBoardsOpenTheFirstBoardOrModule)
{
    finder.BKClick(900);
    finder.BKClick(1100);
    finder.BKClick(100);
    // Kind 900 opens the first board of its first group, kind 1100 the first module, and kind 100
    // adds nothing.
    EXPECT_EQ(host.opened, (std::vector<int>{100007, 10001}));
    // Emptying the file without rebuilding the menus shows that the click works from the file's
    // present modules: with none left, nothing opens.
    modules.Write("");
    finder.BKClick(1100);
    EXPECT_EQ(host.opened.size(), 2);
}

}  // namespace
