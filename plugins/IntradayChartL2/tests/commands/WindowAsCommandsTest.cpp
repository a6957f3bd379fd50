// The real chart window as the command items drive it.
#include "../window/RealWindow.h"

#include "IntradayChartL2/commands/CommandWindow.h"

#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

namespace {

using namespace IntradayChartL2;

class WindowAsCommandsTest : public realwindow::RealWindowTest {
protected:
    ICommandWindow& Commands() { return *dynamic_cast<ICommandWindow*>(static_cast<IChartWindow*>(&Window())); }
};

TEST_F(WindowAsCommandsTest, TheCommandsSetTheKLineChart)
{
    ICommandWindow& commands = Commands();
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

    chart.IndiFirstDate = 20260101;
    Window().Parts().TechVcl1->IndiFirstDate = 20260101;
    commands.ResetIndiFirstDate();
    EXPECT_EQ(chart.IndiFirstDate, -1);
    EXPECT_EQ(Window().Parts().TechVcl1->IndiFirstDate, -1);
}

TEST_F(WindowAsCommandsTest, TheOuterPanelTabsAreAppendedOnce)
{
    ICommandWindow& commands = Commands();
    GraphKit::TCompositeTabs& tabs = *Window().Parts().FCompositeTabs;
    GraphKit::TTabParam& indicators = *tabs.GetTabParam(0);
    indicators.SetTabList({QStringLiteral("MACD"), QStringLiteral("KDJ")});
    commands.ShowOuterPanelTab(QStringLiteral("ICI"));
    EXPECT_FALSE(tabs.isHidden());
    EXPECT_TRUE(indicators.GetActive());
    EXPECT_EQ(indicators.Tabs().Strings(), (QStringList{"MACD", "KDJ", "联动系数", "ICI"}));
    EXPECT_EQ(indicators.GetActiveTab(), "ICI");
    commands.ShowOuterPanelTab(QStringLiteral("联动系数"));
    EXPECT_EQ(indicators.Tabs().Strings(), (QStringList{"MACD", "KDJ", "联动系数", "ICI"}));
    EXPECT_EQ(indicators.GetActiveTab(), "联动系数");
}

TEST_F(WindowAsCommandsTest, TheOverlayChooserItemIsAMenuItem)
{
    ICommandWindow& commands = Commands();
    EXPECT_TRUE(commands.MenuEnabled(TChartMenuItem::N40));
    commands.SetMenuEnabled(TChartMenuItem::N40, false);
    EXPECT_FALSE(commands.MenuEnabled(TChartMenuItem::N40));
    EXPECT_EQ(Window().MenuItem(TChartMenuItem::N40).text(), "叠加指定证券");
}

TEST_F(WindowAsCommandsTest, ThePackagesWindowIsTheCommandsWindow)
{
    SetChartWindowFactory([] { return std::make_unique<TIntradayChartL2WL>(); });
    IChartWindow* window = CreateChartWindow();
    EXPECT_EQ(CommandWindow(), dynamic_cast<ICommandWindow*>(window));
    EXPECT_NE(CommandWindow(), nullptr);
    FreeChartWindow();
    SetChartWindowFactory(nullptr);
    EXPECT_EQ(CommandWindow(), nullptr);
}

}  // namespace
