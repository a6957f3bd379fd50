// The real chart window as the command items drive it.
#include "../window/RealWindow.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/window/ChartMenu.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techparam/ChartParamSet.h"
#include "GraphKit/techparam/TechParam.h"
#include "GraphKit/tabs/TabParam.h"

#include "ZorControl/kline/averages/MovingAverages.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <QAction>

#include <set>
#include <vector>

namespace {

using namespace IntradayChartL2;

// Drives the real chart window through the command interface and reads the outcome from the
// window's own parts: the charts, the tabs and the menu. This shows that the calls which the other
// command tests merely record do reach the chart. Most tests use the window of the fixture; the
// last one goes through the factory to check that the window created there is the one the commands
// find. There the factory is set before the window is created, and cleared once it is freed.
class WindowAsCommandsTest : public realwindow::RealWindowTest {
protected:
    // The command interface is reached from the chart-window interface by a cross-cast at run
    // time, the same way the factory test below compares the two.
    ICommandWindow& Commands() { return *dynamic_cast<ICommandWindow*>(static_cast<IChartWindow*>(&Window())); }
};

TEST_F(WindowAsCommandsTest, TheCommandsSetTheKLineChart)
{
    ICommandWindow& commands = Commands();
    // Held directly so that the checks can read the chart's data and do not depend on the getters
    // of the interface under test.
    ZorControl::TKLineVcl& chart = *Window().Parts().KLineOne;
    commands.SetUseQuanDate(19910101);
    commands.SetUseQuanMethod(ZorControl::quanBackward);
    EXPECT_EQ(commands.GetUseQuanMethod(), ZorControl::quanBackward);
    EXPECT_EQ(commands.GetUseQuanDate(), 19910101);
    commands.SetAutoQuan(true);
    EXPECT_TRUE(chart.Data.GetAutoQuan());
    commands.SetShowChip(true);
    EXPECT_TRUE(chart.ShowChip);
    commands.SetKLineType(2);
    EXPECT_EQ(int(chart.Data.GetKLineType()), 2);
    commands.SetKLineDisplayMode(3);
    EXPECT_EQ(int(chart.Data.GetKLineDisplayMode()), 3);
    // Values below and above the valid range must leave the earlier 2 and 3 standing; they are
    // neither clamped nor turned into a default.
    for (const int lacking : {-1, 6, 99}) {
        commands.SetKLineType(lacking);
        EXPECT_EQ(int(chart.Data.GetKLineType()), 2) << "a type the chart lacks is ignored: " << lacking;
        commands.SetKLineDisplayMode(lacking);
        EXPECT_EQ(int(chart.Data.GetKLineDisplayMode()), 3) << "a mode the chart lacks is ignored: " << lacking;
    }

    // Both dates start from a real value, so that -1 can come from the reset alone. The indicator
    // chart keeps a date of its own and has to be reset along with the K-line chart.
    chart.IndiFirstDate = 20260101;
    Window().Parts().TechVcl1->IndiFirstDate = 20260101;
    commands.ResetIndiFirstDate();
    EXPECT_EQ(chart.IndiFirstDate, -1);
    EXPECT_EQ(Window().Parts().TechVcl1->IndiFirstDate, -1);
}

// Ctrl+1 to Ctrl+5 choose the moving-average group: each group a new user
// starts with gives the K-line chart other averages.
TEST_F(WindowAsCommandsTest, EachMovingAverageGroupGivesTheChartOtherAverages)
{
    ZorControl::TKLineVcl& chart = *Window().Parts().KLineOne;
    // The user's parameters, as the K-line state hands them to the chart.
    chart.Data.SetTechParamName(GraphKit::ChartParamSet(GraphKit::CreateTechParam().GetParamSet()));
    // Holds the lengths of each group as one entry; two groups with equal lengths would fall
    // together and bring the count below five.
    std::set<std::vector<int>> groups;
    for (int group = 1; group <= 5; ++group) {
        Commands().ChangePMAGroup(group);
        std::vector<int> lengths;
        // A slot without an average gives null and is skipped, so groups with different numbers of
        // averages also count as different.
        for (int slot = 0; slot < chart.Data.GetMAX_MA_IN_GROUP(); ++slot)
            if (const auto* average = chart.Data.GetMA(slot))
                lengths.push_back(average->N);
        groups.insert(lengths);
    }
    EXPECT_EQ(groups.size(), 5u);
}

TEST_F(WindowAsCommandsTest, TheOuterPanelTabsAreAppendedOnce)
{
    ICommandWindow& commands = Commands();
    GraphKit::TCompositeTabs& tabs = *Window().Parts().FCompositeTabs;
    GraphKit::TTabParam& indicators = *tabs.GetTabParam(0);
    // Starts from a list without the outer tabs, so that their appending can be seen.
    indicators.SetTabList({QStringLiteral("MACD"), QStringLiteral("KDJ")});
    // Asking for one outer tab appends both, 联动系数 before ICI, and then activates the one asked
    // for. The second request finds them present and just moves the active tab, so the list stays
    // at four.
    commands.ShowOuterPanelTab(QStringLiteral("ICI"));
    EXPECT_FALSE(tabs.isHidden());
    EXPECT_TRUE(indicators.GetActive());
    EXPECT_EQ(indicators.Tabs().Strings(), (QStringList{"MACD", "KDJ", "联动系数", "ICI"}));
    EXPECT_EQ(indicators.GetActiveTab(), "ICI");
    commands.ShowOuterPanelTab(QStringLiteral("联动系数"));
    EXPECT_EQ(indicators.Tabs().Strings(), (QStringList{"MACD", "KDJ", "联动系数", "ICI"}));
    EXPECT_EQ(indicators.GetActiveTab(), "联动系数");
}

// The outer-panel entries click a period item of the chart menu, whose handler
// ticks it and ends a range selection before it enters the period command.
TEST_F(WindowAsCommandsTest, ThePeriodItemsClickIsTheChartMenus)
{
    ICommandWindow& commands = Commands();
    TChartMenu& menu = Window().Menu();
    commands.ClickPeriodItem(3);
    // Period 3 is ticked at N6 and period 1 at N4. The unknown period 8 must leave the tick at N4,
    // which shows that it clicks no neighbouring item.
    EXPECT_TRUE(menu.Item(QStringLiteral("N6"))->isChecked());
    commands.ClickPeriodItem(1);
    EXPECT_TRUE(menu.Item(QStringLiteral("N4"))->isChecked());
    commands.ClickPeriodItem(8);
    EXPECT_TRUE(menu.Item(QStringLiteral("N4"))->isChecked()) << "a period the menu lacks clicks nothing";
}

// The display-mode item follows the chart when the indicator strip changes the mode.
TEST_F(WindowAsCommandsTest, TheDisplayModeItemFollowsTheChart)
{
    TIntradayChartL2WL& window = Window();
    // The mode is set on the chart itself, as the strip does, and not through the command
    // interface; TickDisplayModeItem then has to take it from the chart and tick K4.
    window.Parts().KLineOne->Data.SetKLineDisplayMode(ZorControl::kdmKT);
    window.TickDisplayModeItem();
    EXPECT_TRUE(window.Menu().Item(QStringLiteral("K4"))->isChecked());
}

TEST_F(WindowAsCommandsTest, TheOverlayChooserItemIsAMenuItem)
{
    ICommandWindow& commands = Commands();
    EXPECT_TRUE(commands.MenuEnabled(TChartMenuItem::N40));
    // Written through the interface and read back, and the text below confirms that the enumerator
    // leads to the intended entry of the real menu.
    commands.SetMenuEnabled(TChartMenuItem::N40, false);
    EXPECT_FALSE(commands.MenuEnabled(TChartMenuItem::N40));
    EXPECT_EQ(Window().MenuItem(TChartMenuItem::N40).text(), "叠加指定证券");
}

TEST_F(WindowAsCommandsTest, ThePackagesWindowIsTheCommandsWindow)
{
    // The factory is global, so it is set back to null at the end and later tests do not create
    // windows through it.
    SetChartWindowFactory([] { return std::make_unique<TIntradayChartL2WL>(); });
    IChartWindow* window = CreateChartWindow();
    // The two interfaces may lie at different addresses within one object, so the chart window is
    // cast to the command interface before the pointers are compared.
    EXPECT_EQ(CommandWindow(), dynamic_cast<ICommandWindow*>(window));
    EXPECT_NE(CommandWindow(), nullptr);
    // Freeing the window also has to end what CommandWindow returns, since the commands would
    // otherwise work on a destroyed object.
    FreeChartWindow();
    SetChartWindowFactory(nullptr);
    EXPECT_EQ(CommandWindow(), nullptr);
}

}  // namespace
