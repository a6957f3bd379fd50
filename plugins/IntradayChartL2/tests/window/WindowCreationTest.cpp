// What the chart window's creation wires: the composite strip's tab groups,
// the price panels' related lists and the charts' hint panels, the hint
// handler, the key-press component and the layout on resize.
#include "RealWindow.h"
#include "theme/TestPalette.h"
#include "package/ChartFakes.h"

#include "IntradayChartL2/control/ControlCenter.h"

#include "GraphKit/hintwindow/ZorHintWindow.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"

#include "ZorControl/general/address/ZorKeyPress.h"
#include "ZorControl/kline/tech/vcl/ExPanel.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>

namespace {

using namespace IntradayChartL2;

class WindowCreationTest : public realwindow::RealWindowTest {
protected:
    void SetUp() override
    {
        RealWindowTest::SetUp();
        // Of the names asked for, the fake host knows these two, so the indicator group is
        // expected to offer them and to lack others such as 大单买入.
        addresses->known = {QStringLiteral("大单卖出"), QStringLiteral("操盘线")};
    }
    // Group 0 holds the indicators and group 1 the templates. The pointer is dereferenced
    // unchecked, so the index must name an existing group.
    GraphKit::TTabParam& Group(int index) { return *Window().Parts().FCompositeTabs->GetTabParam(index); }

    std::shared_ptr<chartfakes::FakeAddresses> addresses = std::make_shared<chartfakes::FakeAddresses>();
    // Declared after addresses because its initialiser uses that object. Swapping the two would
    // hand over a pointer not yet constructed.
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned{ZorPlugInterface::AddressServices, addresses};
};

TEST_F(WindowCreationTest, TheIndicatorGroupIsActiveOnMacdWithTheOfferedLevel2IndicatorsFirst)
{
    GraphKit::TTabParam& indicators = Group(0);
    EXPECT_EQ(indicators.Title, QStringLiteral("指标"));
    EXPECT_TRUE(indicators.AutoWidth);
    EXPECT_TRUE(indicators.GetActive());
    EXPECT_EQ(indicators.GetActiveTab(), QStringLiteral("MACD"));
    const QStringList& tabs = indicators.Tabs().Strings();
    // Position matters here: the two known names must be the first two tabs, and the check below
    // pins the last two. The tabs between them are left open, apart from the names that must be
    // absent.
    EXPECT_EQ(tabs.mid(0, 2), (QStringList{QStringLiteral("大单卖出"), QStringLiteral("操盘线")}));
    EXPECT_EQ(tabs.mid(tabs.size() - 2), (QStringList{QStringLiteral("联动系数"), QStringLiteral("ICI")}));
    for (const char* absent : {"大单买入", "当日增量", "主力持仓", "DDX", "VOLMA"})
        EXPECT_FALSE(tabs.contains(QString::fromUtf8(absent))) << absent;

    GraphKit::TTabParam& templates = Group(1);
    EXPECT_EQ(templates.Title, QStringLiteral("模板"));
    EXPECT_FALSE(templates.AutoWidth);
    EXPECT_EQ(templates.ExtraMargin, 82);
    EXPECT_FALSE(templates.GetActive());
    EXPECT_FALSE(Window().GetRedGreenState());
}

TEST_F(WindowCreationTest, BothPricePanelsHaveAHiddenRelatedListAndTheChartsHintPanels)
{
    const TChartParts& parts = Window().Parts();
    for (ZorControl::TL1Vcl* panel : {parts.L1VclLOne, parts.L2Vcl1}) {
        // An assertion rather than an expectation, since the next line dereferences the list. The
        // object name tells which of the two panels failed.
        ASSERT_NE(panel->PricePanRela, nullptr) << panel->objectName().toStdString();
        EXPECT_TRUE(panel->PricePanRela->isHidden());
    }
    // Each panel needs a list of its own; one list shared by both would pass the loop above. The
    // second level-1 panel has none, which is why code walking the panels has to allow for a null
    // list.
    EXPECT_NE(parts.L1VclLOne->PricePanRela, parts.L2Vcl1->PricePanRela);
    EXPECT_EQ(parts.L1VclLTwo->PricePanRela, nullptr);
    EXPECT_NE(parts.MinuteVcl1->FPricePanHint, nullptr);
    EXPECT_NE(parts.KLineOne->PricePanHint, nullptr);
    EXPECT_NE(parts.KLineTwo->PricePanHint, nullptr);
}

TEST_F(WindowCreationTest, TheHintOfAChartIsShownInTheMineStyle)
{
    const TChartParts& parts = Window().Parts();
    // The style is a global that an earlier test may have left at hwtMine. Setting it to hwtNormal
    // first makes the final check prove that this hint changed it.
    GraphKit::G_ZorHintWinType = GraphKit::hwtNormal;
    parts.MinuteVcl1->setToolTip(QStringLiteral("提示"));
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), parts.MinuteVcl1->mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the style can be read on the next line.
    QApplication::sendEvent(parts.MinuteVcl1, &hint);
    EXPECT_EQ(GraphKit::G_ZorHintWinType, GraphKit::hwtMine);
}

TEST_F(WindowCreationTest, TheKeyPressComponentStartsInactiveAndTheLevel2FlagsFollowTheData)
{
    EXPECT_FALSE(Window().Parts().zorkyprs1->GetActive());
    EXPECT_TRUE(Window().GetL2FlagUpdate());
    EXPECT_EQ(GraphKit::GHideTradeAnaly, 2);
}

TEST_F(WindowCreationTest, ResizingThePanelLaysThePartsOut)
{
    const TChartParts& parts = Window().Parts();
    Window().show();  // a hidden widget's resize events wait for its showing
    parts.Panel1->resize(1000, 700);
    EXPECT_EQ(parts.expnl1->size(), QSize(1000, 700)) << "expnl1 fills the main panel";
    const QRect panel = parts.L1VclLOne->geometry();
    // Needed beside the next check: an empty rectangle at x 1000 would also report a right edge of
    // 999.
    EXPECT_GT(panel.width(), 0);
    // QRect::right() is left + width - 1, so a panel that ends flush in a width of 1000 gives 999,
    // and 799 after the resize to 800 below.
    EXPECT_EQ(panel.right(), 999) << "the level-1 panel sits at the right edge";
    EXPECT_EQ(parts.MinuteVcl1->geometry().left(), 0);
    EXPECT_LE(parts.MinuteVcl1->geometry().right(), panel.left());

    // A second, smaller size shows that the layout follows later resizes too, and not just the
    // first one.
    parts.Panel1->resize(800, 600);
    EXPECT_EQ(parts.L1VclLOne->geometry().right(), 799);
}

TEST_F(WindowCreationTest, TheControlCentreAndTheMiniGraphsLiveWithTheWindow)
{
    const TChartParts& parts = Window().Parts();
    ASSERT_NE(MControlCenter, nullptr);
    EXPECT_EQ(MControlCenter->GetCount(), 1);
    EXPECT_EQ(Window().GetDisplayType(), 0);
    // The display type is set on the window but read from the control centre, so this checks that
    // the window passes the change on: KLineDisplay must arrive there as gdtHistory.
    Window().SetDisplayType(INoticeCentre::KLineDisplay);
    EXPECT_EQ(MControlCenter->GetDisplayType(), GraphKit::TGraphDisplayType::gdtHistory);
    for (GraphKit::TGraphMinuteBase* graph : {parts.FL2MiniGraph, parts.FL1MiniGraph, parts.FL1TwoMiniGraph})
        EXPECT_NE(graph, nullptr);
    // Destroying the window must also clear the global control centre pointer. The parts reference
    // was obtained from the window, so do not read it after this line.
    window.reset();
    EXPECT_EQ(MControlCenter, nullptr);
}

TEST_F(WindowCreationTest, TheWindowIsMadeInTheCurrentThemesColours)
{
    // Declared ahead of the Window() call so that the theme is in place for it, and kept to the
    // end of the test because the expected colours are looked up below.
    testpalette::Current theme;
    const TChartParts& parts = Window().Parts();
    // Both panels are expected in the same colour: TChartTheme sets it on L2Vcl1 and then copies
    // it from there to the level-1 panels.
    EXPECT_EQ(parts.L2Vcl1->GetColor(), testpalette::Set1Color("Backgd"));
    EXPECT_EQ(parts.L1VclLOne->GetColor(), testpalette::Set1Color("Backgd"));
    // The inner bar is found by its object name, so renaming that widget breaks the test. Its
    // colour is NormalBK, unlike the Backgd of the panels.
    const auto* child = parts.panInfoForm->findChild<QWidget*>(QStringLiteral("panInfoFormChild"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(ZorControl::tcolorOf(child->palette().color(QPalette::Window)), testpalette::NamedColor("NormalBK"));
}

TEST_F(WindowCreationTest, TheExRightsMarkTicksOneItemAndAnUnknownMethodLeavesTheMarks)
{
    TIntradayChartL2WL& window = Window();
    // The marks behave like a radio group: "1" ticks N7, then "4" ticks N10 and clears N7. "2"
    // matches no item, so N10 has to stay ticked instead of all marks being cleared.
    window.SetFQCheck(QStringLiteral("1"));
    EXPECT_TRUE(window.MenuItem(TChartMenuItem::N7).isChecked());
    window.SetFQCheck(QStringLiteral("4"));
    EXPECT_FALSE(window.MenuItem(TChartMenuItem::N7).isChecked());
    EXPECT_TRUE(window.MenuItem(TChartMenuItem::N10).isChecked());
    window.SetFQCheck(QStringLiteral("2"));
    EXPECT_TRUE(window.MenuItem(TChartMenuItem::N10).isChecked());
}

}  // namespace
