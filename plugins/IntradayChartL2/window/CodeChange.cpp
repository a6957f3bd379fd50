/*
 * Brings the chart window's parts in line with a newly chosen code. CodeNumChangeTo runs the steps
 * in a fixed order: price panels, saved minute tab, industry grids, indicator tabs, information
 * strip, then the level-2 timers and industry relations. The steps share the parts record, the
 * data module and FLastCodeNum, which still holds the former code while the price panels are
 * arranged. Facts about the code come from the data module and CodeNumServices, while most
 * requests for fresh data go out through the window's timers and methods.
 */
#include "IntradayChartL2/window/CodeChange.h"

#include "IntradayChartL2/parts/CodeChangeWindow.h"
#include "IntradayChartL2/parts/CodeHelpers.h"
#include "IntradayChartL2/parts/detail/Shown.h"
#include "IntradayChartL2/window/PricePanels.h"
#include "IntradayChartL2/window/detail/TechModules.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "GraphKit/types/ChartGlobals.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <utility>

namespace IntradayChartL2 {

using GraphKit::GHideTradeAnaly;
using ZorControl::TL1Vcl;
using ZorPlugInterface::AddressServices;
using ZorPlugInterface::CodeNumServices;

namespace {

// These captions also serve as keys: tabs are found by comparing them, and FallbackTab is passed
// to TechVcl1 as the indicator name. A changed text must still match in those places.
const QString LinkageTab = QStringLiteral("联动系数");
const QString ConfidenceTab = QStringLiteral("ICI");
const QString FallbackTab = QStringLiteral("WVAD");
// The level-2 panel's bill-review (order statistics) tab.
constexpr int StatisticsTab = TL1Vcl::L2StatisticsTab;

bool IsLinkageTab(const QString& caption)
{
    return caption == LinkageTab || caption == ConfidenceTab;
}

// Market types whose lower grid shows prices with three decimals.
bool ThreeDecimalMarket(int marketType)
{
    switch (marketType) {
    case 2: case 6: case 8: case 11: case 12: case 16: case 18:
        return true;
    default:
        return false;
    }
}

// Asks CodeNumServices for the current code instead of taking the codeNum its callers were given,
// so the current code must already be set. Text that is no number converts to 0 and counts as not
// composite.
bool CurrentIsComposite()
{
    return CodeNumServices->GetCurCodeNum().toInt() == 1;
}

}  // namespace

// MinuteVcl1 and FTechIndexTabs are dereferenced here for multDays_, so the parts must have been
// made before this object.
TCodeChange::TCodeChange(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, ICodeChangeWindow& window,
                         TPricePanelSwitch& panels)
    : parts_(parts), dm_(dm), window_(window), panels_(panels),
      multDays_(*parts.MinuteVcl1, *parts.FTechIndexTabs, dm, window)
{
}

// ChangeCurCode isn't passed codeNum, so the code has to be stored as the current one before that
// call.
void TCodeChange::ChangeToIndex(int codeNum)
{
    CodeNumServices->SetCurCodeNum(QString::number(codeNum));
    AddressServices->ChangeCurCode(QString(), 1, 0);
}

// tenLevel and the market type are worked out once and passed down, so that the price panel steps
// all decide from the same values.
void TCodeChange::CodeNumChangeTo(int codeNum)
{
    window_.SetCodeNumTradeTime(codeNum, true);
    const bool tenLevel = tenLevelShown();
    const int marketType = CodeNumServices->GetMarketType(codeNum);
    arrangePricePanels(codeNum, marketType, tenLevel);
    restoreMinuteTab(codeNum);
    arrangeIndustryArea(codeNum);
    // Must follow arrangePricePanels, which compares codeNum with the former code to decide
    // whether a panel's data is cleared. Set earlier, the two would be equal and the old code's
    // data would stay.
    FLastCodeNum = codeNum;
    arrangeIndicatorGroup();
    hideTransPanelOffComposite();
    // Mark types above 30 except 33 end the multi-stock multi-day view: 31 and 34 do, 30 and 33
    // don't.
    if (dm_.GetMarkType(0) > 30 && dm_.GetMarkType(0) != 33 && multDays_.CheckIsMultStockMultDays()) {
        multDays_.DelMultStockMultDays();
        window_.SetDelMultStockEnabled(false);
    }
    window_.ResetRelaRect();
    arrangeInformation(codeNum);
    if (IsShown(parts_.FSGridIndustIdx)) {
        // FSkipLocate works once. It is cleared and the method ends here, so the caption, the
        // level-2 timers, the relations and the K-line type are left as they are too. While the
        // grid isn't shown the flag isn't read and stays set.
        if (FSkipLocate) {
            FSkipLocate = false;
            return;
        }
        parts_.FSGridIndustIdx->LocateCode(CodeNumServices->GetCurCodeNum());
    }
    if (parts_.FPanelRelaInfo)
        window_.FPanelRelaInfoCaptionUp();
    startLevel2Timers();
    refreshIndustryRelations();
    hideTransPanelOffComposite();
    if (window_.IsKLineDisplay() && !window_.IsMultKLine())
        window_.ChangKLineType();
}

// Ten levels need all three: the registered address, a level-2 code and the window's own level-2
// display.
bool TCodeChange::tenLevelShown() const
{
    return AddressServices->AddressExists(QStringLiteral("显示十档")) && dm_.GetIsLevle2(0) && window_.IsL2Display();
}

// The price panels, the level-1 or level-2 content and the panels' flags.
void TCodeChange::arrangePricePanels(int codeNum, int marketType, bool tenLevel)
{
    TL1Vcl* l1 = parts_.L1VclLOne;
    TL1Vcl* l2 = parts_.L2Vcl1;
    // L2Vcl1 gets its title and stock info even when it isn't shown, so they are in place if the
    // content switches to level 2 below.
    l2->SetIsMiniTitleFont(l1->GetIsMiniTitleFont());
    l2->SetStockInfo(CodeNumServices->GetCodeCNum(codeNum), dm_.GetCodeName(0), false);
    showPricePanels(codeNum);
    // GetIsL2 is read before setPanelFlags stores the new value, so it tells which content the
    // panel had up to now, while tenLevel tells which one is wanted. Moving setPanelFlags above
    // this branch would lose that difference.
    if (l1->GetIsL2())
        keepLevel2Content(marketType, tenLevel);
    else
        showLevel1Content(marketType, tenLevel);
    setPanelFlags(tenLevel);
    // TechNA has just been set by the branch above, so this test must stay after it.
    if (!parts_.MinuteVcl1->TechNA && !window_.IsKLineDisplay())
        window_.ReqMinuteBotEx(parts_.FTechIndexTabs->GetActiveTab());
}

// A single chart updates L1VclLOne if it is shown. With multiple K-lines the active chart decides:
// KLineTwo feeds L1VclLTwo, KLineOne feeds L1VclLOne, and with neither active no panel changes.
void TCodeChange::showPricePanels(int codeNum)
{
    const QString display = CodeNumServices->GetCodeCNum(codeNum);
    TL1Vcl* one = parts_.L1VclLOne;
    if (!window_.IsMultKLine()) {
        if (IsShown(one)) {
            one->SetCodeTypeKind(CodeHelpers::GetCodeTypeKind(dm_));
            one->SetStockInfo(display, dm_.GetCodeName(0), dm_.GetIsIndex(0));
        }
        TL1Vcl* l2 = parts_.L2Vcl1;
        if (IsShownWide(l2) && l2->GetTabIndex() == StatisticsTab)
            window_.FillPieBillData();
        if (parts_.panInfoForm->height() != 0)
            window_.CheckScrollBar();
    } else if (parts_.KLineTwo->Active) {
        TL1Vcl* two = parts_.L1VclLTwo;
        GraphKit::GCodeNum2 = codeNum;
        // Choosing the same code again keeps the panel's data; only a different code clears it.
        if (codeNum != FLastCodeNum)
            two->ClearData();
        // Index 1 of the data module goes with the second chart, index 0 with the first.
        two->SetIsAbbrTabCap(two->GetIsMiniTitleFont() || dm_.GetIsFuture(1));
        two->SetStockInfo(CodeNumServices->GetCodeCNum(GraphKit::GCodeNum2), dm_.GetCodeName(1), dm_.GetIsIndex(1));
    } else if (parts_.KLineOne->Active) {
        if (codeNum != FLastCodeNum)
            one->ClearData();
        one->SetStockInfo(display, dm_.GetCodeName(0), dm_.GetIsIndex(0));
    }
}

// L1VclLOne shows level-2 content: back to level 1 unless ten levels are shown.
void TCodeChange::keepLevel2Content(int marketType, bool tenLevel)
{
    if (!window_.IsMultKLine()) {
        if (!tenLevel) {
            // A width of 0 means the level-2 panel is collapsed. The width is carried over before
            // the switch, so that L1VclLOne takes its place collapsed as well; switchToLevel2 does
            // the same the other way round.
            if (parts_.L2Vcl1->width() == 0)
                SetPartWidth(parts_.L1VclLOne, 0);
            panels_.FOnChangeToL1Click();
            panels_.SetCurPricePanel(parts_.L1VclLOne);
        }
        GraphKit::TTabParam* group = parts_.FCompositeTabs->GetActiveTabParam();
        // Undoes the -1 that switchToLevel2 gives a group; such a group gets its first tab back.
        if (group && group->GetTabIndex() < 0)
            group->SetTabIndex(0);
    }
    // ApplyLowerGridMarket sets the NumOneHugeActive flag that the next line reads, so it must
    // come first. For a warrant the flag is true, NA is false and the indicators stay available.
    // For a market outside its three kinds NA is true, and an active group at tab 4 makes them
    // unavailable, at tab 12 not.
    ApplyLowerGridMarket(marketType);
    parts_.L2Vcl1->SetNA(!parts_.FStringgridL2Bot->GetNumOneHugeActive());
    const GraphKit::TTabParam* group = parts_.FCompositeTabs->GetActiveTabParam();
    const bool techNA = parts_.L2Vcl1->GetNA() && group && group->GetTabIndex() < 10;
    parts_.MinuteVcl1->SetTechNA(techNA);
    parts_.TechVcl1->SetTechNA(techNA);
}

void TCodeChange::showLevel1Content(int marketType, bool tenLevel)
{
    const int tab = parts_.MinuteVcl1->GetTabIndex();
    const bool level2Security = dm_.GetIsWarrant(0) || dm_.GetIsLevle2(0) || dm_.GetIsLevle2Index(0);
    // Tabs 0, 3 and 4 work for every code, the others only for a warrant, a level-2 code or a
    // level-2 index. An ordinary code on tab 2 gives true, on tab 3 false.
    const bool techNA = !level2Security && tab != 0 && tab != 3 && tab != 4;
    parts_.MinuteVcl1->SetTechNA(techNA);
    parts_.TechVcl1->SetTechNA(techNA);
    parts_.FStringgridL2Bot->SetNumOneHugeActive(true);
    parts_.FTechIndexTabs->SetDocked(true);
    parts_.FCompositeTabs->DockClicked = true;
    // With multiple K-lines the flags above are still set, but the price panels aren't switched.
    if (window_.IsMultKLine())
        return;
    // Without ten levels the first group's active tab is checked by the window. The linkage tabs
    // are left out, as setLinkageTabs looks after them.
    if (tenLevel)
        switchToLevel2(marketType, tenLevel);
    else if (compositeFirstGroupActive()) {
        const QString caption = parts_.FCompositeTabs->GetTabParam(0)->GetActiveTab();
        if (!IsLinkageTab(caption))
            window_.CheckLevel2Tech(caption);
    }
}

void TCodeChange::switchToLevel2(int marketType, bool tenLevel)
{
    if (parts_.L1VclLOne->width() == 0)
        SetPartWidth(parts_.L2Vcl1, 0);
    panels_.FOnChangeToL2Click();
    panels_.SetCurPricePanel(parts_.L2Vcl1);
    ApplyLowerGridMarket(marketType);
    parts_.L2Vcl1->SetNA(!parts_.FStringgridL2Bot->GetNumOneHugeActive());
    parts_.L2Vcl1->SetIsL2(tenLevel);
    // Tabs below 10 are deselected and higher ones kept: 3 becomes -1, 12 stays. keepLevel2Content
    // later turns a negative index back into 0.
    if (compositeFirstGroupActive()) {
        GraphKit::TTabParam* group = parts_.FCompositeTabs->GetTabParam(0);
        if (group->GetTabIndex() < 10)
            group->SetTabIndex(-1);
    }
}

// Both callers read NumOneHugeActive straight after this to set the NA state of L2Vcl1.
void TCodeChange::ApplyLowerGridMarket(int marketType)
{
    const auto codes = CodeNumServices.get();
    GraphKit::TStringgridL2Bot* grid = parts_.FStringgridL2Bot;
    grid->SetNumOneHugeActive(codes->IsWarrantByType(marketType) || codes->IsAStockByType(marketType) ||
                              codes->IsBStockByType(marketType));
    // Market type 8 gives three decimals, type 1 doesn't.
    grid->SetPriceThreeDecimals(ThreeDecimalMarket(marketType));
}

// Stores tenLevel as the panels' IsL2, which the next code change reads as the former state.
// L1VclLTwo copies its IsSZCode from L1VclLOne, so that one has to be set first.
void TCodeChange::setPanelFlags(bool tenLevel)
{
    parts_.KLineOne->SetShowAreaStat(false);
    TL1Vcl* one = parts_.L1VclLOne;
    one->SetIsSZCode(dm_.GetIsSZCode(0));
    one->SetIsBStock(dm_.GetISBStock(0));
    one->SetIsCurFund(dm_.GetIsFund(0));
    one->SetIsCurWarr(dm_.GetIsWarrant(0));
    parts_.L1VclLTwo->SetIsSZCode(one->GetIsSZCode());
    one->SetIsL2(tenLevel);
    parts_.L1VclLTwo->SetIsL2(tenLevel);
    parts_.MinuteVcl1->SetIsSHCode(dm_.GetIsSHCode(0));
    window_.StartTimer(TWindowTimer::Timer2);
}

// Three tab positions are remembered: for indexes, for level-2 codes and for the rest. The index
// test comes first, so an index that also has level 2 uses FMinTabIndex.
void TCodeChange::restoreMinuteTab(int codeNum)
{
    GraphKit::TTechIndexTabs* tabs = parts_.FTechIndexTabs;
    if (!IsShown(tabs))
        return;
    int saved = FMinTabL1;
    if (CodeHelpers::IsNowIndex(codeNum))
        saved = FMinTabIndex;
    else if (dm_.GetIsLevle2(0))
        saved = FMinTabL2;
    // The tab count may differ from when the position was saved. With 5 tabs a saved 4 is kept,
    // while 5 or -1 falls back to 0.
    tabs->SetTabIndex(saved < 0 || saved >= tabs->Tabs().Count() ? 0 : saved);
}

// The industry grids are shown at the place they were last given: when they
// come or go, the window places its parts again.
void TCodeChange::arrangeIndustryArea(int codeNum)
{
    // The state is taken before the change so that only a real switch costs a new layout: shown to
    // shown doesn't call Panel1Resize.
    const bool shownBefore = IsShown(parts_.FSGridIndustIdx);
    showOrHideIndustryArea(codeNum);
    if (IsShown(parts_.FSGridIndustIdx) != shownBefore)
        window_.Panel1Resize();
}

// GHideTradeAnaly: 0 hidden, 1 docked by the user, 2 shown.
void TCodeChange::showOrHideIndustryArea(int codeNum)
{
    QWidget* grids[] = {parts_.FSGridIndustIdx, parts_.FSGridIndustBid};
    if (!CodeHelpers::IsNowIndex(codeNum)) {
        if (GHideTradeAnaly == 2)
            for (QWidget* grid : grids)
                grid->hide();
        // Leaving an index also drops a docking by the user (1 becomes 0), so the next index can
        // show the grids again.
        GHideTradeAnaly = 0;
        return;
    }
    if (GHideTradeAnaly == 1) {
        parts_.FTechIndexTabs->SetDocked(true);
        parts_.FCompositeTabs->DockClicked = true;
        return;
    }
    GHideTradeAnaly = 2;
    // Multiple K-lines leave no place for the grids, so the state goes back to 0 before the timer
    // is started.
    if (window_.IsMultKLine()) {
        GHideTradeAnaly = 0;
        for (QWidget* grid : grids)
            grid->hide();
        return;
    }
    window_.StartTimer(TWindowTimer::tmrDelayIndustIdx);
    if (CodeNumServices->IsSz(codeNum) || CodeNumServices->IsSh(codeNum)) {
        for (QWidget* grid : grids)
            grid->show();
        parts_.FSGridIndustIdx->CheckScrollBarVisible();
        parts_.FSGridIndustBid->CheckScrollBarVisible();
    }
}

// The linkage tabs belong to the composite index alone; the indicator module's data follow.
void TCodeChange::arrangeIndicatorGroup()
{
    // A shown strip must have its first group, as GetTabParam(0) is dereferenced here without a
    // test.
    GraphKit::TCompositeTabs* strip = parts_.FCompositeTabs;
    if (!IsShown(strip))
        return;
    setLinkageTabs(*strip->GetTabParam(0), CurrentIsComposite());
    requestIndicatorModule();
}

// For the composite index the linkage tabs are added if absent, so repeated calls make no
// duplicates. For other codes they are removed and a selection that pointed at one of them moves
// to FallbackTab.
void TCodeChange::setLinkageTabs(GraphKit::TTabParam& group, bool isComposite)
{
    GraphKit::TTabList& tabs = group.Tabs();
    if (isComposite) {
        for (const QString& caption : {LinkageTab, ConfidenceTab})
            if (!tabs.Strings().contains(caption))
                tabs.Add(caption);
        return;
    }
    // Has to be read before the deletions, after which the active tab is no longer the one the
    // user had.
    const bool wasLinkage = IsLinkageTab(group.GetActiveTab());
    // The handler is taken off while tabs are deleted, so that a shifting selection can't run it
    // halfway. It is put back before SetTabIndex, so the move to FallbackTab can still be
    // reported.
    const GraphKit::TTabChangeEvent onChange = std::exchange(group.OnChange, nullptr);
    for (const QString& caption : {LinkageTab, ConfidenceTab}) {
        // Looked up anew for each caption because a deletion shifts the rest: with the two at 5
        // and 6, removing the first leaves the second at 5.
        const int index = tabs.Strings().indexOf(caption);
        if (index >= 0)
            tabs.Delete(index);
    }
    group.OnChange = onChange;
    if (wasLinkage) {
        group.SetTabIndex(tabs.Strings().indexOf(FallbackTab));
        parts_.TechVcl1->SetTechName(FallbackTab);
    } else if (parts_.KLineOne->TechModuleType == 0 && group.OnChange) {
        // The selected tab stays the same, so the handler is called by hand with the current index
        // to bring the indicator to the new code. This is done only while no indicator module is
        // in use.
        bool allow = true;
        group.OnChange(parts_.FCompositeTabs, group.GetTabIndex(), allow);
    }
}

// Uses RunTimer alone, unlike startNow, so these timers aren't started here.
void TCodeChange::requestIndicatorModule()
{
    const int module = parts_.KLineOne->TechModuleType;
    if (module == MainHoldModule) {
        window_.RunTimer(TWindowTimer::tmrMajorHoldReqTimer);
        window_.RunTimer(TWindowTimer::tmrIsPersonHold);
    } else if (module == DDEModule) {
        window_.RunTimer(TWindowTimer::tmrCKDDEL2);
    }
    const GraphKit::TTabParam* second = parts_.FCompositeTabs->GetTabParam(1);
    // A module stays set only while the second group is active, and a missing group counts as
    // inactive. Both charts are reset together so that their module types agree.
    if (module != 0 && !(second && second->GetActive())) {
        parts_.KLineOne->TechModuleType = 0;
        parts_.TechVcl1->TechModuleType = 0;
    }
}

// Does nothing for a closed strip. For a code that is neither Sz nor Sh the strip's own click
// handler is run and nothing is requested.
void TCodeChange::arrangeInformation(int codeNum)
{
    if (parts_.panInfoForm->height() == 0)
        return;
    if (!CodeNumServices->IsSz(codeNum) && !CodeNumServices->IsSh(codeNum)) {
        window_.lblOpenInfoFormClick();
        return;
    }
    // ReqRelaInfo fills this in; if it stays empty there is nothing to download.
    QString serverPath;
    window_.ReqRelaInfo(QString(), serverPath);
    if (!serverPath.isEmpty())
        window_.StartRelaInfoDownload(serverPath);
}

// The order statistics are wanted in two cases: the DDE indicator on a level-2 code, or L2Vcl1
// shown with level-2 content on its statistics tab. The holding timers depend on the indicator
// alone.
void TCodeChange::startLevel2Timers()
{
    const TL1Vcl* l2 = parts_.L2Vcl1;
    if (DDEOnLevel2Code(*parts_.KLineOne, dm_) || (IsShown(l2) && l2->GetIsL2() && l2->GetTabIndex() == StatisticsTab))
        startNow(TWindowTimer::tmrCKOREDERSTATL2);
    if (window_.IsMajorHoldTechIndex()) {
        startNow(TWindowTimer::tmrCKMAINHOLDSTATL2);
        startNow(TWindowTimer::tmrCKDISPERSEHOLDSTATL2);
    }
}

// Works from the code selected in the grid, not from the window's code, which is why
// CodeNumChangeTo calls LocateCode earlier.
void TCodeChange::refreshIndustryRelations()
{
    if (!IsShown(parts_.FSGridIndustIdx))
        return;
    window_.GetInductIndexRela(parts_.FSGridIndustIdx->GetSelectedCodeNum());
    window_.RefreshIndustIdxDetailData();
    startNow(TWindowTimer::TmrIndustIdxRelaBid);
}

// Works one way only: it hides the panel for other codes but doesn't show it for the composite
// index.
void TCodeChange::hideTransPanelOffComposite()
{
    if (!CurrentIsComposite())
        window_.HideTransPanel();
}

// StartTimer is paired with RunTimer so that the new code's data needn't wait for the first
// interval.
void TCodeChange::startNow(TWindowTimer timer)
{
    window_.StartTimer(timer);
    window_.RunTimer(timer);
}

// A true result also means that the first group exists; callers rely on this and use
// GetTabParam(0) without a null test.
bool TCodeChange::compositeFirstGroupActive() const
{
    GraphKit::TCompositeTabs* strip = parts_.FCompositeTabs;
    const GraphKit::TTabParam* first = strip->GetTabParam(0);
    return IsShown(strip) && first && first->GetActive();
}

}  // namespace IntradayChartL2
