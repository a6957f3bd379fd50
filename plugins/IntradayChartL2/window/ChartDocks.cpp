/*
 * Handles the clicks that open, fold and rearrange the areas of the chart window: the lower area,
 * the information strip, the price panel beside the charts, the intraday sub-chart, the two-chart
 * K-line mode and the translucent panel. Handlers change the parts directly and leave the rest to
 * the window interface. Those that change the layout call Panel1Resize after showing, hiding or
 * resizing parts, so the layout works from the new state. DoVisibleChanged then brings the dock
 * buttons into line with what is shown.
 */
#include "IntradayChartL2/window/ChartDocks.h"

#include "IntradayChartL2/parts/ChartDocksWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/Shown.h"
#include "IntradayChartL2/window/detail/TechModules.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {

using ZorControl::TKLineVcl;
using ZorControl::TL1Vcl;

namespace {

// The code the second chart starts with when none was chosen yet.
constexpr int DocksDefaultSecondCode = 600000;
// Values of GHideTradeAnaly; a dock click turns the first into the second.
constexpr int DocksUserDockedLowerArea = 1;
constexpr int DocksLowerAreaShown = 2;
// Extra room under the intraday chart's sub-chart for its title.
constexpr int DocksSubChartTitleHeight = 14;

}  // namespace

TChartDocks::TChartDocks(TChartParts& parts, IChartDocksWindow& window) : parts_(parts), window_(window) {}

// --- Dock buttons ---

void TChartDocks::FOnTeckMinuteDockClick()
{
    // This strip keeps its state as an int, the composite strip as a bool, hence the comparison
    // with 0.
    const GraphKit::TTechIndexTabs& tabs = *parts_.FTechIndexTabs;
    openLowerArea(tabs.GetIsIndex(), tabs.Dock1State != 0, false);
}

void TChartDocks::FOnTeckModuleDockClick()
{
    const GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    openLowerArea(tabs.GetIsIndex(), tabs.DockState1, true);
}

// Common path of both strips' first dock button. dockState1 is the state before the click: true
// sends the click to the window's closing handler, false opens the area. isIndex chooses between
// the index grids and the level-2 grid.
void TChartDocks::openLowerArea(bool isIndex, bool dockState1, bool composite)
{
    if (GraphKit::GHideTradeAnaly == DocksUserDockedLowerArea)
        GraphKit::GHideTradeAnaly = DocksLowerAreaShown;
    if (dockState1) {
        if (isIndex)
            window_.FOnIndustBidDockClicked();
        else
            window_.FOnHideBotClick();
    } else if (isIndex) {
        parts_.FSGridIndustIdx->CheckScrollBarVisible();
        parts_.FSGridIndustBid->CheckScrollBarVisible();
        parts_.FTechIndexTabs->SetDocked(true);
        parts_.FCompositeTabs->DockClicked = true;
        // The last field is the grid's sort direction, so a direction of 1 gives
        // "103|900|905|1|27|1".
        window_.SendIndustrySort(QStringLiteral("%1|900|905|1|27|%2")
                                     .arg(QStringLiteral("103"))
                                     .arg(parts_.FSGridIndustIdx->GetSortDir()));
    } else {
        parts_.FStringgridL2Bot->show();
        // Only a click on the composite strip rechecks the grid's scroll bars, once with each
        // argument.
        if (composite) {
            parts_.FStringgridL2Bot->CheckScrollBarVisible(true);
            parts_.FStringgridL2Bot->CheckScrollBarVisible(false);
        }
    }
    window_.Panel1Resize();
}

void TChartDocks::FOnDock2Click(TDockStrip strip)
{
    // The click is dropped while two K-line charts are on view or the strip cannot be switched,
    // and the flags then stay as they were.
    if ((window_.IsMultKLine() && window_.IsKLineDisplay()) || !window_.InfoStripSwitchable())
        return;
    // Each strip has its own flag. It flips before the window is called, so InfoDockOpen already
    // gives the new answer during that call.
    bool& open = strip == TDockStrip::TechIndexTabs ? techTabsInfoOpen_ : compositeInfoOpen_;
    open = !open;
    window_.lblOpenInfoFormClick();
}

bool TChartDocks::InfoDockOpen(TDockStrip strip) const
{
    return strip == TDockStrip::TechIndexTabs ? techTabsInfoOpen_ : compositeInfoOpen_;
}

void TChartDocks::DoVisibleChanged()
{
    // The strip is closed by giving it no height, so the height is tested and not its visibility.
    const bool infoStripOpen = parts_.panInfoForm->height() != 0;
    // isHidden reports an explicit hide, so a grid inside a hidden parent still counts as shown.
    // Each strip passes its own index flag, since the two need not agree.
    const auto lowerAreaShown = [this](bool isIndex) {
        return isIndex ? !parts_.FSGridIndustIdx->isHidden() : !parts_.FStringgridL2Bot->isHidden();
    };
    auto& tabs = *parts_.FCompositeTabs;
    tabs.DockState1 = lowerAreaShown(tabs.GetIsIndex());
    tabs.DockState2 = infoStripOpen;
    auto& minuteTabs = *parts_.FTechIndexTabs;
    minuteTabs.Dock1State = lowerAreaShown(minuteTabs.GetIsIndex()) ? 1 : 0;
    minuteTabs.Dock2State = infoStripOpen ? 1 : 0;
    tabs.update();
    minuteTabs.update();
}

// --- Folding ---

void TChartDocks::FOnGraphDockBtnZoomClick()
{
    // This button only unfolds: if either panel already has width, the widths stay and just the
    // layout and buttons are refreshed.
    if (!IsShownWide(parts_.L2Vcl1) && !IsShownWide(parts_.L1VclLOne))
        unfoldPricePanel(*parts_.MinuteVcl1);
    window_.Panel1Resize();
    parts_.MinuteVcl1->SetShowDockBtn(false);
    parts_.KLineOne->SetShowDockBtn(false);
    parts_.KLineTwo->SetShowDockBtn(false);
    window_.CheckScrollBar();
}

void TChartDocks::FOnKLineDockBtnZoomClick()
{
    // Both K-line charts carry the same flag, though only the first one gives up width here.
    const bool shown = switchFold(parts_.KLineOne->DockPanelShown, *parts_.KLineOne);
    parts_.KLineOne->DockPanelShown = shown;
    parts_.KLineTwo->DockPanelShown = shown;
    relayoutAfterFold(shown);
    parts_.KLineOne->update();
    parts_.KLineTwo->update();
    window_.CheckScrollBar();
}

void TChartDocks::FOnMinuteFoldClick()
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    chart.FDocked = switchFold(chart.FDocked, chart);
    relayoutAfterFold(chart.FDocked);
    window_.CheckScrollBar();
}

// beside tells whether the panel stands next to the chart now. The return value is the new state,
// which the caller must store, or the next click would repeat the same action.
bool TChartDocks::switchFold(bool beside, QWidget& chart)
{
    if (beside)
        foldPricePanel();
    else
        unfoldPricePanel(chart);
    return !beside;
}

void TChartDocks::relayoutAfterFold(bool unfolded)
{
    // The right side is refilled only when it has just come into view, and before the layout is
    // computed.
    if (unfolded)
        window_.ReflushRight();
    window_.Panel1Resize();
    parts_.KLineOne->SetShowDockBtn(false);
    parts_.KLineTwo->SetShowDockBtn(false);
}

bool TChartDocks::someLevel1PanelShown() const
{
    return IsShown(parts_.L1VclLOne) || IsShown(parts_.L1VclLTwo);
}

void TChartDocks::foldPricePanel()
{
    // A shown level-1 panel takes precedence; level 2 is folded only when neither level-1 panel is
    // up.
    if (someLevel1PanelShown())
        window_.FOnHideL1Click();
    else
        window_.FOnHideL2Click();
}

void TChartDocks::unfoldPricePanel(QWidget& chart)
{
    // Width moves from the chart to the panel. If the panel's width were 200, a chart of 1000
    // would shrink to 800.
    const bool level2 = IsShown(parts_.L2Vcl1);
    TL1Vcl* panel = level2 ? parts_.L2Vcl1 : parts_.L1VclLOne;
    const int width = level2 ? TL1Vcl::L2Width : TL1Vcl::L1Width;
    SetPartWidth(panel, width);
    SetPartWidth(&chart, chart.width() - width);
}

// --- Intraday sub-chart tabs ---

void TChartDocks::FMinuteTabsOnChange(int newTab, bool& /*allowChange*/)
{
    ZorControl::TMinuteVcl& chart = *parts_.MinuteVcl1;
    const QString caption = parts_.FTechIndexTabs->Tabs().Get(newTab);
    const ZorControl::TMinuteTab tab = ZorControl::TMinuteVcl::GetTabIndexOf(caption);
    // This tab works on a single day, so the chart is cut to one day first; the window then gets
    // the command "D" plus the day count, and its one-day menu entry is set.
    if (tab == ZorControl::mtGatherCompetePrice) {
        chart.SetMinuteGraphDays(1);
        window_.EnterAddressByName(QStringLiteral("工具条"), u'D' + QString::number(chart.GetMinuteGraphDays()));
        window_.SetMenuMinuteOneDay();
    }
    // TechNA is off for level-2 codes, warrants and level-2 indexes. For other codes it is on,
    // except on the volume, volume-percent and up-down-count tabs.
    const bool level2 = window_.IsLevel2Code();
    if (level2 || window_.IsWarrantCode() || window_.IsLevel2IndexCode())
        chart.SetTechNA(false);
    else
        chart.SetTechNA(tab != ZorControl::mtVolume && tab != ZorControl::mtVolPercent &&
                        tab != ZorControl::mtUpDownCount);
    // Depends on TechNA as just set. Volume needs neither title room nor a request. The
    // average-price tab at level 2 needs no room but does request data; other tabs get the room
    // and request data only with TechNA off.
    if (tab == ZorControl::mtVolume || (level2 && tab == ZorControl::mtBuySaleAvgPrice && !chart.TechNA)) {
        chart.SetBotHeightEx(0);
        if (tab == ZorControl::mtBuySaleAvgPrice)
            window_.ReqMinuteBotEx(caption);
    } else {
        chart.SetBotHeightEx(DocksSubChartTitleHeight);
        if (!chart.TechNA)
            window_.ReqMinuteBotEx(caption);
    }
    // The tab index is remembered separately for indexes, level-2 and level-1 codes. The index
    // test comes first, so a level-2 index goes to FMinTabIndex.
    chart.SetTabIndex(tab);
    (chart.IsIndex ? FMinTabIndex : level2 ? FMinTabL2 : FMinTabL1) = newTab;
    // Asks the chart which tab it took, so the data request goes out only if the change really
    // happened.
    if (chart.GetTabIndex() == ZorControl::mtGatherCompetePrice) {
        chart.SetMinuteGraphDays(1);
        window_.SendJHJJData();
    }
    window_.StartTimer(TWindowTimer::tmrminute);
}

// --- Two-chart K-line mode ---

void TChartDocks::FOnChangeToMultK()
{
    const bool wasOn = window_.IsMultKLine();
    window_.SetMultKLine(!wasOn);
    // The second chart may have made its own code the current one; leaving the mode returns to the
    // first chart's code.
    if (wasOn)
        window_.SetCurCodeNum(parts_.KLineOne->GetCodeNum());
    const bool on = !wasOn;
    TKLineVcl& one = *parts_.KLineOne;
    TKLineVcl& two = *parts_.KLineTwo;
    one.SetMiniFlyData(on);
    two.SetMiniFlyData(one.GetMiniFlyData());
    two.setVisible(on);
    parts_.TechVcl1->setVisible(!on);
    parts_.TechVcl1->SetShowRectDate(!on);
    // Runs last, so what these two set for the technical pane overrides the plain on/off choice
    // above.
    if (wasOn)
        leaveMultKLine();
    else
        enterMultKLine();
}

void TChartDocks::leaveMultKLine()
{
    // Counterpart of the StartTimer at the end of enterMultKLine.
    window_.StopTimer(TWindowTimer::tmrRequestMult);
    GraphKit::GHistKMult = 0;
    TKLineVcl& one = *parts_.KLineOne;
    TKLineVcl& two = *parts_.KLineTwo;
    two.Active = false;
    two.SetShowCursor(false);
    one.Data.SetKLineDisplayMode(ZorControl::kdmKVT);
    two.ShowRectDate = false;
    for (TL1Vcl* panel : {parts_.L1VclLOne, parts_.L1VclLTwo})
        panel->SetHistMultState(false);
    one.Data.NowIsMult = false;
    two.Data.NowIsMult = false;
    parts_.L1VclLTwo->hide();
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    tabs.DockClicked = true;
    tabs.setVisible(window_.IsKLineDisplay());
    // The technical pane follows the tab strip, so it is hidden again when the K-line chart is not
    // on view.
    parts_.TechVcl1->setVisible(!tabs.isHidden());
    window_.HideFlyWindowTwo();
    if (window_.IsKLineDisplay())
        window_.TechStateRefresh();
    window_.Panel1Resize();
}

void TChartDocks::enterMultKLine()
{
    // 0 means no second code has been chosen; later entries keep the code in use.
    if (GraphKit::GCodeNum2 == 0)
        GraphKit::GCodeNum2 = DocksDefaultSecondCode;
    parts_.FCompositeTabs->hide();
    parts_.MinuteVcl1->hide();
    window_.FOnIndustBidDockClicked();
    parts_.FTechIndexTabs->SetDocked(true);
    // The mode works with the two level-1 panels, so a shown level-2 panel gives way to the first
    // of them.
    if (IsShown(parts_.L2Vcl1)) {
        parts_.L2Vcl1->hide();
        parts_.L1VclLOne->show();
        parts_.L1VclLOne->update();
    }
    window_.SetCurPricePanel(parts_.L1VclLOne);
    GraphKit::GHistKMult = 1;

    TKLineVcl& one = *parts_.KLineOne;
    TKLineVcl& two = *parts_.KLineTwo;
    // The cursor goes over to the second chart.
    const bool cursorShown = one.Cursor.ShowCursor;
    one.SetShowCursor(false);
    two.SetShowCursor(cursorShown);
    window_.HideKLineFlyWindows();
    one.ShowRectDate = false;
    two.ShowRectDate = true;
    two.Cursor.IsCrossCursor = one.Cursor.IsCrossCursor;
    // Both charts start with the same period and a reset zoom.
    two.Data.SetPeriod(one.Data.GetPeriod());
    for (TKLineVcl* chart : {&one, &two}) {
        chart->Data.NowIsMult = true;
        chart->Data.View.ResetZoom();
    }
    if (parts_.panInfoForm->height() != 0)
        window_.lblOpenInfoFormClick();
    one.Data.SetKLineDisplayMode(ZorControl::kdmKV);
    two.Data.SetKLineDisplayMode(ZorControl::kdmKV);
    // The fixed forward and backward methods are not carried into this mode. The first chart is
    // reset before the second copies from it: quanFixedForward leaves both at quanNone, while
    // other methods are copied unchanged.
    const int method = one.Data.GetUseQuanMethod();
    if (method == ZorControl::quanFixedForward || method == ZorControl::quanFixedBackward)
        one.Data.SetUseQuanMethod(ZorControl::quanNone);
    two.Data.SetUseQuanDate(one.Data.UseQuanDate);
    two.Data.SetUseQuanMethod(one.Data.GetUseQuanMethod());
    for (TL1Vcl* panel : {parts_.L1VclLOne, parts_.L1VclLTwo})
        panel->SetHistMultState(true);
    window_.ShowSecondCodeInfo(GraphKit::GCodeNum2);
    // From here on IsMinorKLineChanged answers true, until the chart is made inactive.
    two.Active = true;
    parts_.FStringgridL2Bot->hide();

    // With the K-line chart on view the second code is loaded at once; otherwise the window is
    // first sent to the K-line page by name.
    if (window_.IsKLineDisplay()) {
        window_.SetSecondSlotCode(GraphKit::GCodeNum2);
        window_.RightPanelInitData();
        window_.CodeNumChangeTo(GraphKit::GCodeNum2);
        window_.KLineTwoStateRefresh();
    } else {
        window_.EnterAddressByName(QStringLiteral("K线走势"), QString());
    }
    window_.Panel1Resize();
    window_.StartTimer(TWindowTimer::tmrRequestMult);
}

bool TChartDocks::IsMinorKLineChanged() const
{
    return window_.IsMultKLine() && parts_.KLineTwo->Active;
}

// --- Translucent panel ---

QString TChartDocks::compositeActiveTab() const
{
    // No active group gives an empty caption, so callers need no null check.
    const GraphKit::TTabParam* group = parts_.FCompositeTabs->GetActiveTabParam();
    return group ? group->GetActiveTab() : QString();
}

void TChartDocks::FOnHistCursorStateChanged(int x)
{
    const TKLineVcl& one = *parts_.KLineOne;
    // In two-chart mode the technical pane is hidden, so there is nothing to keep in step.
    if (!one.Cursor.ShowCursor || window_.IsMultKLine())
        return;
    ZorControl::TTechVcl& pane = *parts_.TechVcl1;
    // The pane takes over the chart's visible range before its cursor position, so the position
    // refers to the same bars in both.
    pane.ViewStartPos = one.Data.View.ViewStartPos;
    pane.ViewEndPos = one.Data.View.ViewEndPos;
    pane.CursorX = one.Cursor.CursorX;
    pane.SetCursorPos(one.Cursor.CursorPos);
    const QString tab = compositeActiveTab();
    if (tab == LinkageTabCaption)
        window_.ShowTransPanel(tptOutMarket, x);
    else if (tab == ConfidenceTabCaption)
        window_.ShowTransPanel(tptInvestIndex, x);
}

void TChartDocks::CheckWWLD()
{
    const TKLineVcl& one = *parts_.KLineOne;
    const bool confidenceTab = compositeActiveTab() == ConfidenceTabCaption;
    // Acts only on the confidence tab: at the monthly period the panel is shown at the cursor, if
    // there is one, and at other periods a visible panel is hidden.
    if (one.Data.GetPeriod() != ZorControl::hpMonth) {
        if (confidenceTab && window_.TransPanelVisible())
            window_.HideTransPanel();
    } else if (one.Cursor.ShowCursor && confidenceTab) {
        window_.ShowTransPanel(tptInvestIndex, one.Cursor.CursorX);
    }
}

}  // namespace IntradayChartL2
