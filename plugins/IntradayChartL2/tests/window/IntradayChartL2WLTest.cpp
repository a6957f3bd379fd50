// The chart window itself: which panel counts as level 2, the dock buttons
// that follow the lower areas and reach the docks, and the hint style of each part.
#include "RealWindow.h"
#include "WindowFixture.h"
#include "DataCentreFixture.h"

#include "IntradayChartL2/kshape/KShapeOper.h"
#include "IntradayChartL2/window/IndicatorTabs.h"
#include "IntradayChartL2/window/InfoStrip.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/hintwindow/ZorHintWindow.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "IntradayChartL2/window/ChartDocks.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace IntradayChartL2;

using IntradayChartL2WLTest = realwindow::RealWindowTest;

struct TLevelCase {
    bool level1Shown;
    bool level1ShowsLevel2;
    bool level2Shown;
    bool isL2;
    bool isL2HQ;
};

TEST_F(IntradayChartL2WLTest, ALevel2PanelIsInUseWhenTheLevel2PanelOrLevel2ContentIsShown)
{
    const TLevelCase cases[] = {
        {true, false, false, false, false},
        {true, true, false, true, false},
        {false, true, false, false, false},
        {false, false, true, true, true},
        {false, false, false, false, false},
    };
    TIntradayChartL2WL& window = Window();  // never shown: a part's own flag decides
    auto& parts = window.Parts();
    for (const auto& c : cases) {
        parts.L1VclLOne->setVisible(c.level1Shown);
        parts.L1VclLOne->SetIsL2(c.level1ShowsLevel2);
        parts.L2Vcl1->setVisible(c.level2Shown);
        EXPECT_EQ(window.GetIsL2(), c.isL2) << c.level1Shown << c.level1ShowsLevel2 << c.level2Shown;
        EXPECT_EQ(window.GetIsL2HQ(), c.isL2HQ);
    }
}

// A new period takes the cursor off: its bar and the data window showing it
// belong to the old bars.
TEST_F(IntradayChartL2WLTest, ANewPeriodTakesTheKLineCursorOff)
{
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    THisData bars(10, THisDataItem{});
    for (int i = 0; i < 10; ++i)
        bars[std::size_t(i)].Date = std::uint32_t(20240101 + i);
    parts.KLineOne->SetHisData(bars);
    parts.KLineOne->SetShowCursor(true);
    parts.TechVcl1->SetShowCursor(true);
    window.SetChartPeriod(ZorControl::hpDay);
    EXPECT_TRUE(parts.KLineOne->Cursor.ShowCursor) << "the same period keeps it";
    window.SetChartPeriod(ZorControl::hpWeek);
    EXPECT_FALSE(parts.KLineOne->Cursor.ShowCursor);
    EXPECT_FALSE(parts.TechVcl1->GetShowCursor());
}

// With the cursor on, the K-line data window sits over the price axis and
// ends where the plot begins, so the captions the panes write at their left
// edge (MA5, DIF, K, ...) stay in view. With the chart window at the screen's
// left edge it stays on the screen, so its own text stays whole, at the cost
// of a few pixels of the plot.
TEST_F(IntradayChartL2WLTest, TheKLineDataWindowLeavesThePlotsLeftEdgeInView)
{
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    window.resize(1024, 720);
    window.show();
    THisData bars(10, THisDataItem{});
    for (int i = 0; i < 10; ++i)
        bars[std::size_t(i)].Date = std::uint32_t(20240101 + i);
    parts.KLineOne->SetHisData(bars);
    parts.KLineOne->SetShowCursor(true);
    for (const int windowLeft : {200, 0}) {
        SCOPED_TRACE(windowLeft);
        window.move(windowLeft, 0);
        QCoreApplication::processEvents();
        window.ShowKLineFly(true, 5);
        window.ShowKLineFly(true, 5);
        QWidget* fly = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("fmFlyWindow") && top->isVisible())
                fly = top;
        ASSERT_NE(fly, nullptr);
        ASSERT_GT(parts.KLineOne->Geometry.KLineRect.Left, 0) << "the chart is laid out";
        const int plotLeft = parts.KLineOne->mapToGlobal(QPoint(parts.KLineOne->Geometry.KLineRect.Left, 0)).x();
        const int screenLeft = window.screen()->availableGeometry().left();
        EXPECT_GE(fly->frameGeometry().left(), screenLeft) << "the data window leaves the screen";
        EXPECT_LE(fly->frameGeometry().right(), std::max(plotLeft, screenLeft + fly->frameGeometry().width()))
            << "the data window reaches further into the plot than the screen's edge asks";
        if (windowLeft > 0) {
            EXPECT_LE(fly->frameGeometry().right(), plotLeft) << "the data window reaches into the plot";
        }
        EXPECT_EQ(fly->y(), 70);
        window.FreeKLineFlyWindows();
    }
}

// A lower tab chosen by a command is the strip's: the strip selects it and
// the chart shows the pane of its caption; a tab the strip lacks changes nothing.
TEST_F(IntradayChartL2WLTest, ALowerTabIsSelectedOnTheStripAndShownByTheChart)
{
    TIntradayChartL2WL& window = Window();
    ZorControl::TMinuteVcl& chart = *window.Parts().MinuteVcl1;
    GraphKit::TTechIndexTabs& strip = *window.Parts().FTechIndexTabs;
    strip.Tabs().Clear();
    strip.Tabs().AddStrings({ZorControl::TMinuteVcl::GetTabName(ZorControl::mtVolume),
                             ZorControl::TMinuteVcl::GetTabName(ZorControl::mtUpDownCount),
                             ZorControl::TMinuteVcl::GetTabName(ZorControl::mtBuySaleVol)});
    strip.SetTabIndex(0);
    window.SelectMinuteTab(2);
    EXPECT_EQ(strip.GetTabIndex(), 2);
    EXPECT_EQ(chart.GetTabIndex(), ZorControl::mtBuySaleVol);
    for (const int lacking : {-1, 3}) {
        window.SelectMinuteTab(lacking);
        EXPECT_EQ(strip.GetTabIndex(), 2) << lacking;
        EXPECT_EQ(chart.GetTabIndex(), ZorControl::mtBuySaleVol) << lacking;
    }
}

// The tab strip answers -1 while it has no tab selected: the chart must not
// take that for a pane, which would mark every indicator of a level-1
// security as not available.
TEST_F(IntradayChartL2WLTest, ATabTheIntradayChartLacksSelectsItsVolumePane)
{
    TIntradayChartL2WL& window = Window();
    ZorControl::TMinuteVcl& chart = *window.Parts().MinuteVcl1;
    chart.SetTabIndex(ZorControl::mtBuySaleVol);
    window.Parts().FTechIndexTabs->SetTabIndex(-1);
    window.ApplyMinuteTabs();
    EXPECT_EQ(chart.GetTabIndex(), ZorControl::mtVolume);
}

TEST_F(IntradayChartL2WLTest, TheDockButtonsFollowTheLowerAreaOfTheCodeKindAndTheInformationStrip)
{
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    auto& tabs = *parts.FCompositeTabs;

    parts.FStringgridL2Bot->setVisible(true);
    EXPECT_TRUE(tabs.DockState1) << "a stock's lower area is the level-2 grid";
    EXPECT_FALSE(tabs.DockState2) << "the information strip is closed";
    EXPECT_EQ(parts.FTechIndexTabs->Dock1State, 1);

    parts.FSGridIndustIdx->setVisible(false);
    tabs.SetIsIndex(true);
    parts.FStringgridL2Bot->setVisible(false);
    EXPECT_FALSE(tabs.DockState1) << "an index's lower area is the industry grid, hidden";
    parts.FSGridIndustIdx->setVisible(true);
    EXPECT_TRUE(tabs.DockState1);

    parts.panInfoForm->resize(100, 20);
    window.DoVisibleChanged();
    EXPECT_TRUE(tabs.DockState2);
    EXPECT_EQ(parts.FTechIndexTabs->Dock2State, 1);
}

TEST_F(IntradayChartL2WLTest, TheMemberGridsDockButtonPutsTheIndustryPanesAway)
{
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    parts.FSGridIndustIdx->setVisible(true);
    parts.FSGridIndustBid->setVisible(true);
    ASSERT_TRUE(parts.FSGridIndustBid->OnDockClicked);
    parts.FSGridIndustBid->OnDockClicked(parts.FSGridIndustBid);
    EXPECT_EQ(GraphKit::GHideTradeAnaly, 1);
    EXPECT_TRUE(parts.FSGridIndustIdx->isHidden());
    EXPECT_TRUE(parts.FSGridIndustBid->isHidden());
    EXPECT_TRUE(parts.FCompositeTabs->DockClicked);
    EXPECT_TRUE(parts.FSGridRelationBid->SendCodeNumNotice);
    EXPECT_TRUE(parts.FSGridIndustBid->SendCodeNumNotice);
}

// Without data centres the code in front is of no exchange: the lower grid
// stays closed and the information strip cannot be switched.
TEST_F(IntradayChartL2WLTest, TheCompositeStripsDockButtonsAndTitleReachTheDocks)
{
    TIntradayChartL2WL& window = Window();
    auto& tabs = *window.Parts().FCompositeTabs;
    tabs.SetIsIndex(false);
    tabs.DockState1 = false;
    GraphKit::GHideTradeAnaly = 1;
    tabs.OnDockClick(&tabs);
    EXPECT_EQ(GraphKit::GHideTradeAnaly, 2) << "the user's docking is undone";

    tabs.OnDock2Click(&tabs);
    EXPECT_FALSE(window.Docks().InfoDockOpen(TDockStrip::CompositeTabs));
    EXPECT_EQ(tabs.property("Tag").toInt(), 99) << "the skin manager's mark stays";

    tabs.SecondGroupEnabled = true;
    EXPECT_FALSE(tabs.TitleCanChange(1)) << "the host offers neither template";
}

TEST_F(IntradayChartL2WLTest, AnIntradayTabChosenShowsItsSubChart)
{
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    parts.FTechIndexTabs->SetTabList(
        {QStringLiteral("成交量"), ZorControl::TMinuteVcl::GetTabName(ZorControl::mtBuySaleVol)});
    parts.FTechIndexTabs->SetTabIndex(1);
    EXPECT_EQ(parts.MinuteVcl1->GetTabIndex(), ZorControl::mtBuySaleVol);
    EXPECT_EQ(parts.MinuteVcl1->GetBotHeightEx(), 14);
}

TEST_F(IntradayChartL2WLTest, TheSecondDockButtonOpensTheInformationStripBelowTheChartsAndClosesIt)
{
    graphkittest::DataCentre data(false);
    data.store->SetCurCodeNum(QString::number(graphkittest::Pufa));
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    window.resize(1000, 700);
    window.show();
    window.Panel1Resize();
    const int chartsHeight = parts.MinuteVcl1->height();

    parts.FCompositeTabs->OnDock2Click(parts.FCompositeTabs);
    EXPECT_EQ(parts.panInfoForm->height(), TInfoStrip::OpenHeight);
    EXPECT_EQ(parts.panInfoForm->geometry().bottom(), parts.panInfoForm->parentWidget()->height() - 1) << "the strip lies at the bottom";
    EXPECT_LT(parts.MinuteVcl1->height(), chartsHeight) << "the charts give the strip its room";
    EXPECT_EQ(window.GetInfoFormCtrlTag(), 1);
    EXPECT_TRUE(parts.FCompositeTabs->DockState2);
    EXPECT_EQ(parts.FPanelRelaInfo->height(), TInfoStrip::OpenHeight);

    parts.FTechIndexTabs->OnDock2Click(parts.FTechIndexTabs);
    EXPECT_EQ(parts.panInfoForm->height(), 0);
    EXPECT_EQ(parts.MinuteVcl1->height(), chartsHeight);
    EXPECT_EQ(window.GetInfoFormCtrlTag(), 0);
    EXPECT_FALSE(parts.FCompositeTabs->DockState2);
}

// The host's page area as the terminal has it: a stack of pages, one of
// them another package's page.
class HostPageArea {
public:
    HostPageArea()
    {
        host.resize(1400, 900);
        area->addWidget(otherPage);
        host.show();
    }
    void Show(QWidget* page)
    {
        if (area->indexOf(page) < 0)
            area->addWidget(page);
        area->setCurrentWidget(page);
        page->show();
        QCoreApplication::processEvents();
    }

    QWidget host;
    QStackedWidget* area = new QStackedWidget(&host);
    QWidget* otherPage = new QWidget;
};

// The page items lay the window out before they lend its panel (at the
// window's own 1000 x 700 when the panel was given back), and the area gives
// the panel back its earlier size: the parts still fill the area.
TEST_F(IntradayChartL2WLTest, APanelLentAgainIsLaidOutInTheHostsArea)
{
    graphkittest::DataCentre data(false);
    data.store->SetCurCodeNum(QString::number(graphkittest::Pufa));
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    HostPageArea host;
    host.area->setGeometry(host.host.rect());
    const auto pricePanel = [&]() -> const QWidget& {
        return parts.L2Vcl1->isHidden() ? *parts.L1VclLOne : *parts.L2Vcl1;
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first entry" : "entered again");
        window.Panel1Resize();
        host.Show(window.Panel1());
        ASSERT_EQ(parts.Panel1->size(), QSize(1400, 900));
        EXPECT_EQ(pricePanel().geometry().right(), 1400 - 1) << "the price panel ends at the area's right edge";
        EXPECT_EQ(parts.MinuteVcl1->width(), pricePanel().x()) << "the chart reaches the price panel";
        EXPECT_EQ(parts.panInfoForm->geometry().bottom(), 900 - 1) << "the information strip lies at the bottom";

        window.TakeBackPanel1();
        host.Show(host.otherPage);
    }
}

// An index brings the industry grids: they come in below the charts, not at
// the place they had before they were first shown.
TEST_F(IntradayChartL2WLTest, TheIndustryGridsOfAnIndexComeInBelowTheCharts)
{
    windowtest::DataCentre data;
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    const auto changeTo = [&](int code) {
        data.store->SetCurCodeNum(QString::number(code));
        GraphKit::MinuteGraphDM()->ChangCodeNum(QString::number(code), 0);
        window.CodeNumChangeTo(code);
    };
    changeTo(graphkittest::Pufa);
    HostPageArea host;
    host.area->setGeometry(host.host.rect());
    host.Show(window.Panel1());
    ASSERT_FALSE(parts.FSGridIndustIdx->isVisible());

    changeTo(graphkittest::Composite);
    ASSERT_TRUE(parts.FSGridIndustIdx->isVisible());
    const QRect grid = parts.FSGridIndustIdx->geometry();
    EXPECT_EQ(grid.bottom() + 1, parts.panInfoForm->y()) << "the grid lies on the information strip";
    EXPECT_GE(grid.top(), parts.MinuteVcl1->geometry().bottom()) << "the grid lies below the chart";
    EXPECT_EQ(parts.FSGridIndustBid->geometry().top(), grid.top());
    window.TakeBackPanel1();
}

TEST_F(IntradayChartL2WLTest, ChartsAndPanelsHintInTheMineStyleTheLowerGridInTheOrderStyle)
{
    TIntradayChartL2WL& window = Window();
    auto& parts = window.Parts();
    for (const QWidget* chart : {static_cast<QWidget*>(parts.MinuteVcl1), static_cast<QWidget*>(parts.KLineTwo),
                                 static_cast<QWidget*>(parts.L2Vcl1)}) {
        window.FOnZorShowHint(*chart);
        EXPECT_EQ(GraphKit::G_ZorHintWinType, GraphKit::hwtMine);
    }
    window.FOnZorShowHint(*parts.FStringgridL2Bot);
    EXPECT_EQ(GraphKit::G_ZorHintWinType, GraphKit::hwtSaleBuy);
    window.FOnZorShowHint(*parts.FCompositeTabs);
    EXPECT_EQ(GraphKit::G_ZorHintWinType, GraphKit::hwtNormal);
}

}  // namespace

namespace {

// Without a level-2 security in front the level-2 copies leave the lower grid
// as it is, and the panel's tab still moves its streams.
TEST_F(IntradayChartL2WLTest, Level2PanesWithoutALevel2SecurityLeaveTheLowerGridAlone)
{
    TIntradayChartL2WL& window = Window();
    GraphKit::TStringgridL2Bot& grid = *window.Parts().FStringgridL2Bot;
    grid.UpdateL2NumOneSale({{5, 10.0F, 1, {30000}}}, 100);
    EXPECT_EQ(window.CurrentL2Stock(), nullptr);
    window.ReflushL2OrderBuyQueue();
    window.ReflushL2OrderSelQueue();
    window.ReflushL2BuySelLeaveOrderBill();
    window.ReflushL2DDEData();
    EXPECT_EQ(grid.SaleQueue().size(), 1U);
    EXPECT_TRUE(window.LeaveOrderList().empty());

    window.Parts().L2Vcl1->SetTabIndex(3);
    window.RTabIndexChange();
    EXPECT_EQ(window.FPriorRightTab(), 3);
}

// A click on the level-2 panel's strip reaches the window once the panel has taken
// the tab, so the window follows the tab clicked and not the one before it.
TEST_F(IntradayChartL2WLTest, ALevel2TabClickedIsTheTabTheWindowFollows)
{
    TIntradayChartL2WL& window = Window();
    ZorControl::TL1Vcl& panel = *window.Parts().L2Vcl1;
    panel.SetIsCurL2Form(true);
    panel.resize(ZorControl::TL1Vcl::L2Width, 700);
    QResizeEvent laidOut(panel.size(), QSize());  // the window is never shown: lay the cells out now
    QCoreApplication::sendEvent(&panel, &laidOut);
    const QRect strip = panel.GetCellRect(ZorControl::TL1Vcl::L2TabStripCell);
    const auto clickTab = [&](int tab) {
        const QPointF at(strip.left() + tab * ZorControl::TL1Vcl::L2TabWidth + 5, strip.center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, panel.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&panel, &event);
        }
    };
    for (int tab : {1, 5, 7}) {
        clickTab(tab);
        EXPECT_EQ(panel.GetTabIndex(), tab);
        EXPECT_EQ(window.FPriorRightTab(), tab);
    }
}

// A template tab just chosen keeps its group in front when the pane's module
// goes back to a plain indicator once; the next time the indicators come back.
TEST_F(IntradayChartL2WLTest, APlainIndicatorModuleKeepsATemplateJustChosenOnce)
{
    TIntradayChartL2WL& window = Window();
    GraphKit::TCompositeTabs& tabs = *window.Parts().FCompositeTabs;
    window.ActivateCompositeGroup(1);
    window.IndicatorTabs().FTechTabChanged = true;

    window.SetTechModuleType(0);
    EXPECT_EQ(tabs.GetActiveTabParam(), tabs.GetTabParam(1));
    EXPECT_FALSE(window.IndicatorTabs().FTechTabChanged);

    window.SetTechModuleType(0);
    EXPECT_EQ(tabs.GetActiveTabParam(), tabs.GetTabParam(0));
}

// The coalesced refresh can fire before any code reaches the chart's data
// module: the intraday chart then shows nothing.
TEST_F(IntradayChartL2WLTest, ARefreshBeforeAnyCodeLeavesTheIntradayChartEmpty)
{
    TIntradayChartL2WL& window = Window();
    window.SetDisplayType(0);
    for (const bool isIndex : {false, true}) {
        window.Parts().MinuteVcl1->SetIsIndex(isIndex);
        window.UpdateData();
        EXPECT_FLOAT_EQ(window.Parts().MinuteVcl1->PreClose, 0);
    }
}

// The shape operations act on the window's own chart and menu; without a
// chart window they do nothing.
TEST_F(IntradayChartL2WLTest, TheShapeOperationsReachTheWindowsChartAndMenu)
{
    TKShapeOper oper(&Window().KShapeFace());
    oper.SetKShapeAlert(true);
    EXPECT_TRUE(Window().Parts().KLineOne->KShapeAlert);
    EXPECT_TRUE(oper.GetKShapeAlert());
    Window().SetNoQuanChecked(true);
    EXPECT_TRUE(Window().MenuItem(TChartMenuItem::N10).isChecked());
    EXPECT_EQ(&Window().KLineOne(), Window().Parts().KLineOne);

    const std::shared_ptr<iKShapeOper> none = MakeKShapeOper();
    none->SetKShapeAlert(true);
    EXPECT_FALSE(none->GetKShapeAlert());
}

}  // namespace
