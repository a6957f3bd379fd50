// The floating data windows, the translucent panel and the range-statistics
// window in their places, and the docks, the fold buttons and the two-chart
// K-line mode as the window serves them. The drawing-tool bar is not carried
// yet, so there is nothing to hide.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/drawtool/DrawLineTool.h"
#include "IntradayChartL2/fly/FloatingWindow.h"
#include "IntradayChartL2/notices/QuoteRequests.h"
#include "IntradayChartL2/package/detail/PageSteps.h"
#include "IntradayChartL2/states/TechControl.h"
#include "IntradayChartL2/window/ChartDocks.h"
#include "IntradayChartL2/window/IndustryPanes.h"
#include "IntradayChartL2/window/InfoStrip.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCursor>
#include <QScreen>

#include <algorithm>

namespace IntradayChartL2 {

using ZorPlugInterface::CodeNumServices;

// Puts the window's floating parts in place and passes dock, fold and code requests to the objects
// that carry them out. The data windows, the range statistics and the translucent panel live in
// floating_; for each data window the show method chooses a first position and frees the window
// when told not to show. Separate methods hide, free or repaint them, some for one window and some
// for both K-line ones. The rest goes to docks_, panels_, the data module or the shared services,
// where slot 0 and slot 1 hold separate codes.
void TIntradayChartL2WL::HideDrawLineTool() { drawLineTool_->hide(); }

namespace {

// Where a data window goes when its top is still 0.
constexpr int FloatingFlyWindowTop = 70;
// Gap added to the second chart's height to get the window's top: a chart 300 high gives 320.
constexpr int FloatingBelowSecondChart = 20;

// The whole screen, including the part a task bar takes; KLineFlyLeft uses the available area
// instead.
QRect FloatingScreenOf(const QWidget& window)
{
    return window.screen()->geometry();
}

// A K-line data window first shows over the chart's price axis, ending where
// the plot begins: the captions the panes write at their left edge stay in
// view. It stays on the chart's screen, so that its own text stays whole,
// though at the screen's left edge that covers a few pixels of the plot.
int KLineFlyLeft(const ZorControl::TKLineVcl& chart)
{
    // Both terms are in screen coordinates, since the data window is placed on the screen and not
    // inside the chart. With the plot beginning at 500 and a data width of 120, the window starts
    // at 380 and ends at 500.
    const int overAxis = chart.mapToGlobal(QPoint(chart.Geometry.KLineRect.Left, 0)).x() - chart.Data.FlyDataWidth;
    // With the plot beginning at 100 and the same width the result would be -20, so a screen whose
    // left edge is 0 gives 0 and the window covers 20 pixels of the plot. On a further screen the
    // left edge need not be 0, so it is asked for.
    return std::max(overAxis, chart.screen()->availableGeometry().left());
}

}  // namespace

void TIntradayChartL2WL::ShowKLineFly(bool show, int x)
{
    // x is passed on for the window to follow, while the last argument is the left edge worked out
    // from the chart. With show false x is not used.
    if (show)
        floating_->fmFlyWindow.ShowFollowing(x, FloatingFlyWindowTop, KLineFlyLeft(*parts_.KLineOne));
    else
        floating_->fmFlyWindow.Free();
}

void TIntradayChartL2WL::ShowKLineFlyTwo(bool show, int x)
{
    // The top depends on the second chart's height at the time of the call, so the chart should
    // have its size by then.
    if (show)
        floating_->fmFlyWindowTwo.ShowFollowing(x, parts_.KLineTwo->height() + FloatingBelowSecondChart,
                                                KLineFlyLeft(*parts_.KLineTwo));
    else
        floating_->fmFlyWindowTwo.Free();
}

void TIntradayChartL2WL::ShowMinuteFly(bool show, int x)
{
    // No left edge is given here, unlike for the K-line windows: the intraday window has no price
    // axis position worked out for it.
    if (show)
        floating_->fmMinFlyWindow.ShowFollowing(x, FloatingFlyWindowTop);
    else
        floating_->fmMinFlyWindow.Free();
}

// The intraday chart's floating data follow the pointer.
void TIntradayChartL2WL::ShowMinuteFly() { ShowMinuteFly(true, QCursor::pos().x()); }

void TIntradayChartL2WL::ShowAreaStatDlg(bool show, int x)
{
    // Centred with the screen this window is on, so on a desk with several screens it opens beside
    // its own chart.
    if (show)
        floating_->fmAreaStat.ShowCentred(x, FloatingScreenOf(*this));
    else
        floating_->fmAreaStat.Free();
}

bool TIntradayChartL2WL::AreaStatShown() { return floating_->fmAreaStat.Visible(); }
void TIntradayChartL2WL::FreeAreaStat() { floating_->fmAreaStat.Free(); }
void TIntradayChartL2WL::HideAreaStat() { floating_->fmAreaStat.Hide(); }
void TIntradayChartL2WL::RepaintAreaStat() { floating_->fmAreaStat.Repaint(); }

void TIntradayChartL2WL::HideKLineFlyWindows()
{
    // Both are hidden whether or not the two-chart mode is on, so no second window is left over
    // when the mode has just ended.
    floating_->fmFlyWindow.Hide();
    floating_->fmFlyWindowTwo.Hide();
}

void TIntradayChartL2WL::HideMinuteFlyWindow() { floating_->fmMinFlyWindow.Hide(); }
void TIntradayChartL2WL::HideFlyWin() { floating_->fmFlyWindow.Hide(); }
void TIntradayChartL2WL::HideFlyWindowTwo() { floating_->fmFlyWindowTwo.Hide(); }
void TIntradayChartL2WL::FreeFlyWindowTwo() { floating_->fmFlyWindowTwo.Free(); }

void TIntradayChartL2WL::FreeKLineFlyWindows()
{
    // Frees both windows, where HideKLineFlyWindows calls Hide on the same two.
    floating_->fmFlyWindow.Free();
    floating_->fmFlyWindowTwo.Free();
}

void TIntradayChartL2WL::FreeMinuteFlyWindow() { floating_->fmMinFlyWindow.Free(); }
void TIntradayChartL2WL::RepaintFlyWindow() { floating_->fmFlyWindow.Repaint(); }
void TIntradayChartL2WL::RepaintFlyWindowTwo() { floating_->fmFlyWindowTwo.Repaint(); }

void TIntradayChartL2WL::ShowTransPanel(TTransPanelType kind, int x)
{
    // One panel object serves all kinds, so a call with another kind reuses it and does not add a
    // second panel.
    floating_->fmTransPanel.ShowKind(kind, x, FloatingScreenOf(*this));
}

void TIntradayChartL2WL::HideTransPanel() { floating_->fmTransPanel.Hide(); }
bool TIntradayChartL2WL::TransPanelVisible() { return floating_->fmTransPanel.Visible(); }
void TIntradayChartL2WL::SetDrawLineToolTheme(const QList<QPixmap>& images, const QImage& background,
                                              ZorControl::TColor border)
{
    drawLineTool_->SetImageList(images);
    drawLineTool_->SetBackground(background);
    drawLineTool_->SetBorderColor(border);
}

// --- Docks ---

void TIntradayChartL2WL::FOnChangeToMultK() { docks_->FOnChangeToMultK(); }
void TIntradayChartL2WL::FOnGraphDockBtnZoomClick() { docks_->FOnGraphDockBtnZoomClick(); }

void TIntradayChartL2WL::FMinuteTabsOnChange(int newTab, bool& allowChange)
{
    docks_->FMinuteTabsOnChange(newTab, allowChange);
}

// Only stores the mode in the shared centre state; showing, hiding and laying out the charts is
// left to the caller.
void TIntradayChartL2WL::SetMultKLine(bool value) { centre_->Centre.MultKLine = value; }
void TIntradayChartL2WL::FOnHideL1Click() { panels_->FOnHideL1Click(); }
void TIntradayChartL2WL::FOnHideL2Click() { panels_->FOnHideL2Click(); }
void TIntradayChartL2WL::FOnHideBotClick() { panels_->FOnHideBotClick(); }
void TIntradayChartL2WL::SetCurPricePanel(ZorControl::TL1Vcl* panel) { panels_->SetCurPricePanel(panel); }

void TIntradayChartL2WL::FOnIndustBidDockClicked() { industry_->FOnIndustBidDockClicked(); }

bool TIntradayChartL2WL::InfoStripSwitchable() { return !infoStrip_->FoldButtonInactive(); }

void TIntradayChartL2WL::SendIndustrySort(const QString& params) { quoteRequests_->SendIndustrySort(params); }

void TIntradayChartL2WL::SendJHJJData()
{
    // Code and market type are read from the same chart, so that they belong together. A code text
    // that is not a number becomes 0.
    QuoteStore::QuoteStore5->SendJHJJData(parts_.MinuteVcl1->GetCodeNum().toInt(), parts_.MinuteVcl1->MarketType);
}

// The services take the code as text. The number is written without leading zeros, so 600 becomes
// "600".
void TIntradayChartL2WL::SetCurCodeNum(int codeNum) { CodeNumServices->SetCurCodeNum(QString::number(codeNum)); }

void TIntradayChartL2WL::EnterAddressByName(const QString& name, const QString& param)
{
    // The detail:: prefix matters: the bare name would find this method again and call it without
    // end.
    detail::EnterAddressByName(name, param);
}

void TIntradayChartL2WL::ShowSecondCodeInfo(int codeNum)
{
    // The second price panel is given the code, name and index mark looked up for the number, so
    // the current code is not changed.
    parts_.L1VclLTwo->SetStockInfo(CodeNumServices->GetCodeCNum(codeNum), CodeNumServices->GetCodeName(codeNum),
                                   CodeNumServices->IsIndex(codeNum));
}

void TIntradayChartL2WL::SetSecondSlotCode(int codeNum)
{
    // The display type goes first, so that history is already set when the code changes. The 1 is
    // the second slot; slot 0 keeps its code.
    dataModule_->SetDisplayType(GraphKit::TGraphDisplayType::gdtHistory);
    dataModule_->ChangCodeNum(QString::number(codeNum), 1);
}

void TIntradayChartL2WL::TechStateRefresh()
{
    // Colours follow InitData, so they are applied to the freshly set up state. The state pointer
    // is dereferenced at once and must exist.
    TTechControl& tech = *centre_->Centre.GetTechControlState();
    tech.InitData();
    tech.UpdateThemeColor();
}

// Only ticks the menu item; the chart's number of days is set by SetMinuteOneDay.
void TIntradayChartL2WL::SetMenuMinuteOneDay() { SetMenuChecked(TChartMenuItem::N36, true); }
// Like the two queries below, asks about slot 0, not the slot that SetSecondSlotCode fills.
bool TIntradayChartL2WL::IsLevel2Code() { return dataModule_->GetIsLevle2(0); }
bool TIntradayChartL2WL::IsWarrantCode() { return dataModule_->GetIsWarrant(0); }
bool TIntradayChartL2WL::IsLevel2IndexCode() { return dataModule_->GetIsLevel2Index(0); }

}  // namespace IntradayChartL2
