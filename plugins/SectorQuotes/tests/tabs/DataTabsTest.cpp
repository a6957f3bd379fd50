/*
 * Checks the bar that switches a board between data kinds such as quotes, finance and DDE.
 * Switches and the board's kind decide which tabs are visible, so a tab's position can differ from
 * its kind, and DoPatch translates one into the other. A tab change stores the package's state
 * under the kind being left, loads the state of the new kind, updates the host and asks it to
 * reopen the board. Code that opens a board itself can move the bar without that last step, and
 * NeedSetTab is true again afterwards.
 */
#include "SectorQuotes/tabs/DataTabs.h"

#include "SectorQuotes/data/CPDataPackage.h"
#include "SectorQuotes/tabs/BoardItems.h"

#include "ZorControl/general/tabs/KvtTabSet.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

struct FakeDataTabHost : TDataTabHost {
    TCPDataPackage& Package() override { return package; }
    // Differs from the 20 the package is built with, so a DefRowCount of 24 after a tab change can
    // only have come from here.
    int TableRowCapacity() override { return 24; }
    void SetTableDataKind(int kind) override { tableKinds.push_back(kind); }
    void ClearHeaderSortMark() override { ++sortMarksCleared; }
    void ClearDataModuleSorted() override { ++moduleSortsCleared; }
    void ReopenBoard(const QString& caption) override { reopened << caption; }
    void ReapplyHorizontalScroll() override { ++scrolls; }

    TCPDataPackage package{20};
    std::vector<int> tableKinds;
    int sortMarksCleared = 0;
    int moduleSortsCleared = 0;
    QStringList reopened;
    int scrolls = 0;
};

class DataTabsTest : public ::testing::Test {
protected:
    QStringList VisibleTabs() const
    {
        QStringList tabs;
        for (int n = 0; n < bar.GetVisibleCount(); ++n)
            tabs << bar.GetVisStr(n);
        return tabs;
    }
    // A board item under a kind root of caption kind.
    QAction& Board(const QString& kind)
    {
        // The bar judges a board by the caption of its root, so the root is renamed first. Each
        // call adds another leaf to the same root.
        root.menuAction()->setText(kind);
        return *AddLeafItem(root, 101, QStringLiteral("board"), QString());
    }

    TDataTabSwitches switches{true, false, true};
    ZorControl::TKvtTabSet bar;
    FakeDataTabHost host;
    // The switches are read through a callback, so a test may change them after construction and
    // before the bar is built. The bar and host are taken from the members above, which therefore
    // have to be declared first.
    TDataTabs tabs{bar, host, [this] { return switches; }};
    QMenu root;
};

TEST_F(DataTabsTest, TabsFollowTheirSwitches)
{
    const TDataTabSwitches none{};
    const TDataTabSwitches all{true, true, true};
    // Each row is a tab, then whether it is allowed with no switch on and with all on. Tabs 0 and
    // 5 need no switch.
    const std::vector<std::tuple<int, bool, bool>> cases{{0, true, true}, {1, false, true}, {2, false, true},
                                                         {3, false, true}, {4, false, true}, {5, true, true}};
    for (const auto& [tab, withNone, withAll] : cases) {
        EXPECT_EQ(DataTabAllowed(tab, none), withNone) << tab;
        EXPECT_EQ(DataTabAllowed(tab, all), withAll) << tab;
    }
    tabs.CreateLeftTabControl();
    EXPECT_EQ(VisibleTabs(), (QStringList{"行情", "财务分析", "近期表现", "DDE排名", "持股追踪"}));
    EXPECT_EQ(bar.GetTabIndex(), 0);
    EXPECT_TRUE(host.tableKinds.empty());  // building fires no change
}

TEST_F(DataTabsTest, PositionsAmongVisibleTabsBecomeKinds)
{
    tabs.CreateLeftTabControl();
    // The fixture's switches hide tab 3, so the visible kinds are 0, 1, 2, 4 and 5: position 3
    // means kind 4 and position 4 means kind 5. Values without a visible tab, 5 and -1, come back
    // unchanged.
    EXPECT_EQ(tabs.DoPatch(3), 4);
    EXPECT_EQ(tabs.DoPatch(4), 5);
    EXPECT_EQ(tabs.DoPatch(5), 5);
    EXPECT_EQ(tabs.DoPatch(-1), -1);
}

TEST_F(DataTabsTest, ABoardOfAnotherKindShowsTheQuoteTabAlone)
{
    tabs.CreateLeftTabControl();
    bar.SetTabIndex(1);
    // Selecting tab 1 has already reopened the board once; clearing the list leaves just what
    // ResetForBoard causes.
    host.reopened.clear();
    tabs.ResetForBoard(Board(QStringLiteral("指数")));
    EXPECT_EQ(VisibleTabs(), QStringList{"行情"});
    EXPECT_EQ(bar.GetTabIndex(), 0);
    EXPECT_TRUE(host.reopened.isEmpty());  // the caller opens the board
    EXPECT_TRUE(tabs.NeedSetTab());

    tabs.ResetForBoard(Board(QStringLiteral("Ａ股")));
    EXPECT_EQ(VisibleTabs().size(), 5);
    EXPECT_TRUE(tabs.NeedSetTab());
}

TEST_F(DataTabsTest, ATabChangeSwapsTheKindsStateAndReopensTheBoard)
{
    tabs.CreateLeftTabControl();
    TPublicVar quotes;
    quotes.TabCaption = QStringLiteral("上证Ａ股");
    quotes.RightBarPos = 40;
    quotes.IsSort = true;
    host.package.SetPublicVar(quotes);

    bar.SetTabIndex(1);
    // The state is stored as it stood before the switch, so the new row count and sort flag must
    // not leak into it.
    EXPECT_EQ(tabs.PublicVars()[cdtHQ], quotes);
    EXPECT_EQ(host.package.GetDataType(), cdtFina);
    EXPECT_EQ(host.package.PublicVar().DefRowCount, 24);
    EXPECT_FALSE(host.package.GetIsSort());
    EXPECT_EQ(host.tableKinds, std::vector<int>{cdtFina});
    EXPECT_EQ(host.moduleSortsCleared, 1);
    EXPECT_EQ(host.sortMarksCleared, 1);
    EXPECT_EQ(host.scrolls, 1);
    // The finance state has no caption yet: the board is looked up by the empty one.
    EXPECT_EQ(host.reopened, QStringList{QString()});

    host.package.PublicVar().TabCaption = QStringLiteral("上证Ａ股");
    bar.SetTabIndex(0);
    EXPECT_EQ(host.package.PublicVar().RightBarPos, 40);
    EXPECT_TRUE(host.package.GetIsSort());  // the quote kind keeps its local sort
    EXPECT_EQ(host.package.GetDataType(), cdtHQ);
    EXPECT_EQ(tabs.PublicVars()[cdtFina].TabCaption, "上证Ａ股");
    // Still 1: going back to quotes does not clear the module sort again.
    EXPECT_EQ(host.moduleSortsCleared, 1);
}

TEST_F(DataTabsTest, TheStateIsKeptUnderTheKindLeftNotItsPosition)
{
    // With the switches off, position 1 is kind 5, whereas in the fuller bar position 1 is
    // finance. State stored by position would land under cdtFina.
    switches = {};
    tabs.CreateLeftTabControl();  // visible: 行情, 持股追踪
    bar.SetTabIndex(1);
    TPublicVar trace;
    trace.RightBarPos = 7;
    host.package.SetPublicVar(trace);
    bar.SetTabIndex(0);
    EXPECT_EQ(tabs.PublicVars()[cdtMHT].RightBarPos, 7);
    EXPECT_EQ(tabs.PublicVars()[cdtFina].RightBarPos, 0);
}

TEST_F(DataTabsTest, WithoutNeedSetTabTheCallerOpensAndTheNextChangeReopens)
{
    tabs.CreateLeftTabControl();
    bar.SetTabIndex(1);
    tabs.SetShowHQTab();
    EXPECT_EQ(bar.GetTabIndex(), 0);
    EXPECT_EQ(host.reopened.size(), 1);  // only the first change reopened
    EXPECT_TRUE(tabs.NeedSetTab());
    tabs.SetDDEPage();
    // DDE is kind 4 but stands at position 3, because tab 3 is hidden.
    EXPECT_EQ(bar.GetTabIndex(), 3);
    EXPECT_EQ(host.package.GetDataType(), cdtDDE);
    EXPECT_EQ(host.reopened.size(), 2);
}

}  // namespace
