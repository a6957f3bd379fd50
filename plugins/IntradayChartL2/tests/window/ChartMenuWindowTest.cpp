// The chart window with its context menu and the level switch key.
#include "RealWindow.h"
#include "WindowFixture.h"

#include "IntradayChartL2/window/ChartMenu.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

using realwindow::RealWindowTest;

// centre is a member, so it exists before a test body first calls Window() and lasts until that
// body has ended.
class ChartMenuWindowTest : public RealWindowTest {
protected:
    windowtest::DataCentre centre;
};

TEST_F(ChartMenuWindowTest, ARightClickOnTheChartsOpensTheChartMenu)
{
    auto& window = Window();
    QWidget& chart = *window.Parts().KLineOne;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), chart.mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once, so the menu is already open when it returns. It is hidden at the
    // end so that no popup stays open.
    QApplication::sendEvent(&chart, &click);
    QMenu& menu = window.Menu().HistoryPM();
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

TEST_F(ChartMenuWindowTest, TheLevelSwitchMarksLevel2NotAvailableForACodeWithoutBigOrders)
{
    auto& window = Window();
    auto& parts = window.Parts();
    window.show();
    // Both panels are given the code before the switch, whichever of them is in front. Pufa comes
    // first, so the marks for HangSeng have to be set anew and cannot be left over.
    for (const auto& [code, notAvailable] : {std::pair{windowtest::Pufa, false}, std::pair{windowtest::HangSeng, true}}) {
        for (ZorControl::TL1Vcl* panel : {parts.L1VclLOne, parts.L2Vcl1})
            panel->SetStockInfo(QString::number(code), QString(), false);
        window.AltL1L2();
        EXPECT_EQ(parts.L2Vcl1->GetNA(), notAvailable) << code;
        EXPECT_EQ(parts.MinuteVcl1->TechNA, notAvailable) << code;
        EXPECT_EQ(parts.FStringgridL2Bot->GetNumOneHugeActive(), !notAvailable) << code;
    }
}

TEST_F(ChartMenuWindowTest, TheRangeMenuStartsTheRangeStatisticsAndTheToolBarShowsOverTheChart)
{
    auto& window = Window();
    QMenu& range = window.Menu().HistoryStat();
    // Asserted because the action is then taken by its position.
    ASSERT_EQ(range.actions().size(), 5);
    range.actions()[2]->trigger();  // 区域统计
    EXPECT_EQ(window.Parts().KLineOne->ScopeStatType, ZorControl::sstStockInfo);

    window.ShowDrawLineToolAt(QPoint(40, 20));
    auto* bar = window.Parts().Panel1->findChild<QWidget*>(QStringLiteral("DrawLineTool"));
    ASSERT_NE(bar, nullptr);
    // isHidden() reads the bar's own state, so it works although this test never shows the window.
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->pos(), QPoint(40, 20));
    EXPECT_EQ(window.DrawLineToolWidth(), bar->width());
    window.HideDrawLineTool();
    EXPECT_TRUE(bar->isHidden());
}

}  // namespace
