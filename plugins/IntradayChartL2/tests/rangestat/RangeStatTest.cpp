// The range-statistics menu and the big-order grid beside the K-line chart.
#include "IntradayChartL2/rangestat/RangeStat.h"
#include "IntradayChartL2/rangestat/RangeStatWindow.h"
#include "window/WindowFixture.h"

#include "GraphKit/infogrids/SGridScopeAggr.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TRangeStat;

// Drives TRangeStat through its menu handlers and its show and hide methods, with a real chart and
// panel and a stand-alone window double. The double writes index requests and dialog calls into
// one string, so a test can check both which calls came and in what order. The fixture builds the
// chart first, then the statistics object over it. Results are read back from the chart's state,
// the menu items, the grid pointer and that string.
class RangeWindow : public IntradayChartL2::IRangeStatWindow {
public:
    bool SupportCodeNum(const QString&) override { return true; }
    void RegHisIndexData(int, THistoryPeriod) override { calls += "index;"; }
    void ShowAreaStatDlg(bool show, int) override { calls += show ? "show;" : "free;"; }
    QRect ScopeAggrRect() override { return {10, 20, 200, 300}; }
    QImage ScopeAggrPole() override { return {}; }
    IntradayChartL2::TScopeAggrColours ScopeAggrColours() override { return {1, 2, 3}; }

    std::string calls;
};

// Owns what TRangeStat works on. The panel, menu and window are declared before rangeStat and so
// are destroyed after it. The chart is a child of the panel, which deletes it.
class RangeStatTest : public ::testing::Test {
protected:
    RangeStatTest()
    {
        parts.Panel1 = &panel;
        parts.KLineOne = new ZorControl::TKLineVcl(&panel);
        // TRangeStat writes the grid it makes back through these parts, which is how the tests see
        // parts.FSGridScopeAggr change from null.
        rangeStat.emplace(IntradayChartL2::TRangeStatParts{parts.KLineOne, parts.Panel1, parts.FSGridScopeAggr},
                          window, menu);
    }

    QWidget panel;
    QMenu menu;
    struct {
        ZorControl::TKLineVcl* KLineOne = nullptr;
        QWidget* Panel1 = nullptr;
        GraphKit::TSGridScopeAggr* FSGridScopeAggr = nullptr;
    } parts;
    RangeWindow window;
    // Optional, so that it can be built in the constructor's body once the chart exists.
    std::optional<TRangeStat> rangeStat;
};

TEST_F(RangeStatTest, TheMenuHoldsItsItemsInOrder)
{
    QStringList captions;
    // Separators are recorded as "-", so their position is compared along with the captions.
    for (const QAction* item : menu.actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    const QStringList expected{QStringLiteral("区域资金统计"), QStringLiteral("区域大单统计"),
                               QStringLiteral("区域统计"), QStringLiteral("-"), QStringLiteral("取消")};
    EXPECT_EQ(captions, expected);
}

TEST_F(RangeStatTest, BigOrderStatisticsOnlyForLevel2DayWeekAndMonth)
{
    const struct {
        bool level2;
        int period;
        bool enabled;
    } cases[] = {{true, 1, true}, {true, 3, true}, {true, 4, false}, {false, 1, false}};
    for (const auto& c : cases) {
        parts.KLineOne->IsLevle2 = c.level2;
        parts.KLineOne->Data.SetPeriod(c.period);
        // The enabled state is worked out when the menu pops up, so the handler has to run after
        // each change to the chart. Period 4 disables the item even with level 2, and period 1
        // does without it.
        rangeStat->ppmHistoryStatPopup();
        EXPECT_EQ(rangeStat->Item("MenuItem1").isEnabled(), c.enabled) << c.level2 << " " << c.period;
    }
}

TEST_F(RangeStatTest, TheGridIsMadeOnceForLevel2Charts)
{
    rangeStat->ShowScopeAggr(true);
    // The request is dropped without an error and the pointer stays null, so code that uses the
    // grid must allow for that.
    EXPECT_EQ(parts.FSGridScopeAggr, nullptr) << "not a level-2 chart";

    parts.KLineOne->IsLevle2 = true;
    rangeStat->ShowScopeAggr(true);
    auto* grid = parts.FSGridScopeAggr;
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->parentWidget(), &panel);
    EXPECT_EQ(grid->GetRowCount(), 19);
    EXPECT_EQ(grid->GetColCount(), 1);
    EXPECT_EQ(grid->geometry(), window.ScopeAggrRect());
    EXPECT_FALSE(grid->isHidden());
    rangeStat->ShowScopeAggr(true);
    // The second call shows the existing grid again. A new one would leave the old one behind as a
    // second child of the panel.
    EXPECT_EQ(parts.FSGridScopeAggr, grid);
}

TEST_F(RangeStatTest, BigOrderStatisticsKeepTheUsersSelection)
{
    parts.KLineOne->IsLevle2 = true;
    // Set before the click to stand for a selection the user has already made. The click must
    // switch the statistic type without clearing it.
    parts.KLineOne->Data.AreaStat.Active = true;
    rangeStat->MenuItem1Click();
    EXPECT_TRUE(parts.KLineOne->Data.AreaStat.Active);
    EXPECT_EQ(parts.KLineOne->ScopeStatType, ZorControl::sstHugeBill);
    EXPECT_FALSE(parts.FSGridScopeAggr->isHidden());
}

TEST_F(RangeStatTest, HidingWhileTheUserDragsTheGridEndsTheDrag)
{
    parts.KLineOne->IsLevle2 = true;
    rangeStat->ShowScopeAggr(true);
    auto* grid = parts.FSGridScopeAggr;
    grid->SetDragFlag(true);
    // A show request is ignored during a drag, so the grid is not moved away from under the
    // pointer. A hide request still goes through and clears the drag flag.
    rangeStat->ShowSGridScopeAggr(panel, window.ScopeAggrRect(), {}, true);
    EXPECT_TRUE(grid->GetDragFlag()) << "nothing happens while dragged";
    rangeStat->ShowSGridScopeAggr(panel, window.ScopeAggrRect(), {}, false);
    EXPECT_FALSE(grid->GetDragFlag());
    EXPECT_TRUE(grid->isHidden());
}

TEST_F(RangeStatTest, EndingTheStatisticHidesTheGridAndFreesTheWindow)
{
    parts.KLineOne->IsLevle2 = true;
    rangeStat->ShowScopeAggr(true);
    rangeStat->ShowScopeAggr(false);
    EXPECT_TRUE(parts.FSGridScopeAggr->isHidden());
    // The string holds this one entry, so showing the grid beforehand asked the window for neither
    // the index nor the dialog.
    EXPECT_EQ(window.calls, "free;");
}

TEST_F(RangeStatTest, RangeStatisticsAskForTheIndexAndShowTheWindow)
{
    rangeStat->MenuItem2Click();
    // The index data is requested before the window is shown.
    EXPECT_EQ(window.calls, "index;show;");
    EXPECT_EQ(parts.KLineOne->ScopeStatType, ZorControl::sstStockInfo);
    rangeStat->MenuItem4Click();
    EXPECT_EQ(parts.KLineOne->ScopeStatType, ZorControl::sstNone);
}

TEST_F(RangeStatTest, MoneyFlowRunsTheHostAddressWithTheCodeAndTheSelectedBars)
{
    const auto addresses = std::make_shared<windowtest::FakeAddresses>();
    // The fake is published as the global address service before the click, which looks it up
    // there.
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned{ZorPlugInterface::AddressServices, addresses};
    parts.KLineOne->SetCodeNum(600000);
    rangeStat->MiAreaFundClick();
    // The address is the menu caption, the code, and the two ends of the selection, joined by "|".
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("区域资金统计|600000|-1|-1")}) << "no selection: -1";

    rangeStat->ppmHistoryStatPopup();
    EXPECT_FALSE(rangeStat->Item("MiAreaFund").isVisible()) << "the host has no such address";
}

}  // namespace
