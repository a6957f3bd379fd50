/*
 * Puts the shared chart window into the K-line display and takes it out again. BeginEnterAddress
 * records whether the same code is being carried over from the intraday page, and EnterAddress
 * then takes either the full path or the lighter refresh path through SwitchIn. UpdateAddress
 * loads another code without docking the panel again, and LeaveAddress hands back the data module
 * and the panel. The last entered code and the takeover flag live in PageSwitch.cpp and are shared
 * with the intraday page, so both pages must call those functions in the same order.
 */
#include "IntradayChartL2/package/HistoryGraphL2AddressItem.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/PageSwitch.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/types/ChartGlobals.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {
namespace {

using GraphKit::TGraphDisplayType;
using ZorPlugInterface::CodeNumServices;
using namespace detail;

constexpr int ChartZoom = 12;

// The host's current code for which the ex-rights menu was last reset.
QString FPriorActivNum;

// A new current code starts without ex-rights adjustment.
void ResetExRights(IChartWindow& window, bool resetDate)
{
    // Compares the host's current code, not the page's parameter, so repeated enters and updates
    // for one code leave the user's menu choice alone. The date is set only by the call that first
    // sees the code, and only with resetDate, which SwitchIn passes as true and UpdateAddress as
    // false.
    const QString current = CurCodeNum();
    if (current == FPriorActivNum)
        return;
    FPriorActivNum = current;
    window.SetMenuChecked(TChartMenuItem::N8, false);
    window.SetMenuChecked(TChartMenuItem::N7, false);
    window.SetMenuChecked(TChartMenuItem::N78, false);
    window.SetMenuChecked(TChartMenuItem::N10, true);
    if (resetDate && CodeNumServices)
        window.SetUseQuanDate(CodeNumServices->GetRecDate());
}

// The last tab group holds the templates the account may use.
void FillTemplateGroup(IChartWindow& window)
{
    const bool majorHold = AddressExists(QStringLiteral("主力持仓技术指标"));
    const bool dde = AddressExists(QStringLiteral("DDE技术指标"));
    // SwitchIn has just turned group switching on; without either template address it is turned
    // off again here and group 0 is selected, so this function must run after that step.
    if (!majorHold && !dde) {
        window.SetCompositeGroupSwitching(false);
        window.ActivateCompositeGroup(0);
        return;
    }
    // A group that is already filled is kept, so entering the page again does not replace it.
    if (!window.TemplateGroupIsEmpty())
        return;
    if (majorHold && dde)
        window.SetTemplateGroup({QStringLiteral("主力持仓"), QStringLiteral("DDE＋决策"), QStringLiteral("通用模板")});
    else if (dde)
        window.SetTemplateGroup({QStringLiteral("DDE＋决策")});
    else
        window.SetTemplateGroup({QStringLiteral("主力持仓")});
}

void HideFloatingWindows(IChartWindow& window)
{
    window.HideAreaStat();
    window.HideFlyWin();
}

bool IsIndexCode(const QString& param)
{
    // Without the code service no code counts as an index, and the index tab is then not
    // requested.
    const auto codes = CodeNumServices.get();
    return codes && codes->IsIndex(param);
}

void FocusAndTimers(IChartWindow& window)
{
    window.SetKeyPressActive(true);
    window.FocusEdit();
    window.StopDelayTimers();
}

}  // namespace

THistoryGraphL2AddressItem::THistoryGraphL2AddressItem()
    : TAddressItem(KLinePageName, F5Key, QString(), true, true)
{
}

bool THistoryGraphL2AddressItem::Accepts(const QString& param)
{
    if (IsEmptyCode(param))
        return false;
    // While GOutEnter is set only "000001" passes: "600000" is refused then, but accepted once the
    // flag is clear.
    return !GOutEnter || param == u"000001";
}

bool THistoryGraphL2AddressItem::BeginEnterAddress(const QString& param)
{
    try {
        // The switch can only become true when the intraday page is current and param equals the
        // last entered code. This call also overwrites that last code, so the comparison cannot be
        // repeated later.
        MarkSameCodeSwitch(CurAddressName() == IntradayPageName, param);
        // Keeps a LeaveAddress that runs before the matching EnterAddress from clearing the mark
        // just made. An exception in either step is turned into a false result.
        NoteChartPageTakingOver();
        return true;
    } catch (...) {
        return false;
    }
}

void THistoryGraphL2AddressItem::EnterAddress(const QString& param)
{
    // Comes before the code is checked, so that a refused code does not leave the takeover flag
    // set and a later leave can still end the same-code switch.
    EndChartPageTakeOver();
    if (!Accepts(param))
        return;
    if (IsSameCodeSwitch()) {
        RefreshHisAdress(param);
        return;
    }
    IChartWindow* window = CreateChartWindow();
    if (!window)
        return;
    window->Panel1Resize();
    SwitchIn(*window, param, TPath::Enter);
}

void THistoryGraphL2AddressItem::RefreshHisAdress(const QString& param)
{
    if (IChartWindow* window = IntradayChartL2WL())
        SwitchIn(*window, param, TPath::Refresh);
}

// Both ways in share these steps. Only the Enter path fills the right panel, lays out the main
// panel again and sets the main graph interval.
void THistoryGraphL2AddressItem::SwitchIn(IChartWindow& window, const QString& param, TPath path)
{
    const bool entering = path == TPath::Enter;
    ShowPanelPage(window);
    window.SetCurAddressNo(GetAddressNo());
    window.SetCompositeGroupSwitching(true);
    window.SetZoomFactor(ChartZoom);
    ResetExRights(window, true);
    FillTemplateGroup(window);
    if (IsIndexCode(param))
        window.ShowIndexTechTab();
    HideFloatingWindows(window);

    // The data module is lent before its display type, period and code are set below.
    LendDataModule(window);
    window.ShowKLineChart();
    window.SetDisplayType(1);
    window.UpdateThemeColor();
    window.SetTechIndexTabsVisible(false);
    window.SetCompositeTabsVisible(!window.IsMultKLine());
    DataModule().SetDisplayType(TGraphDisplayType::gdtHistory);
    DataModule().SetPeriod(0, THistoryPeriod(window.KLinePeriod()));
    window.SetKLineFlyData(true);

    // The text goes to the data module, the number to the window: "000001" becomes 1, and text
    // that is not a number becomes 0.
    const int code = param.toInt();
    // With the minor chart active the code goes into slot 1 and only the second chart's state is
    // refreshed; otherwise it goes into slot 0 and the window is initialised anew. An empty
    // parameter loads nothing, but the menu and focus steps below still run.
    if (!param.isEmpty() && window.IsMinorKLineChanged()) {
        GraphKit::GCodeNum2 = code;
        DataModule().ChangCodeNum(param, 1);
        if (entering)
            window.RightPanelInitData();
        window.CodeNumChangeTo(code);
        window.KLineTwoStateRefresh();
        window.KLineStateInitData();
        window.KLineTwoClearMine();
        window.RequestHQData();
    } else if (!param.isEmpty()) {
        window.ShowKLineCharts();
        DataModule().ChangCodeNum(param, 0);
        window.InitData();
        GraphKit::GCodeNum2 = code;
        if (entering)
            window.RightPanelInitData();
        window.CodeNumChangeTo(code);
        window.KLineClearMine();
        window.RequestHQData();
    }

    if (!window.IsMultKLine())
        window.HideKLineTwo();
    window.SetMenuVisible(TChartMenuItem::N1, false);
    window.SetMenuVisible(TChartMenuItem::N39, false);
    window.SetMenuChecked(TChartMenuItem::N36, true);
    if (entering)
        window.Panel1Resize();
    // The mark type is read after the code change, so it belongs to the code now in slot 0.
    ApplyMyFocusItem(window, DataModule().GetMarkType(0));
    FocusAndTimers(window);
    if (entering)
        window.SetMainGraphInterval(10);
    window.InstallHintHandler();
}

void THistoryGraphL2AddressItem::UpdateAddress(const QString& param)
{
    TAddressItem::UpdateAddress(param);
    if (!Accepts(param))
        return;
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    if (MarketTypeChanged())
        window->Panel1Resize();
    // Here the flag is true whatever page is current, so the code alone decides: after "600000",
    // an update with "600000" sets the switch, while one with "000001" clears it and becomes the
    // code the next page change is compared with.
    MarkSameCodeSwitch(true, param);
    window->SetZoomFactor(ChartZoom);
    window->StopDelayTimers();
    ResetExRights(*window, false);
    HideFloatingWindows(*window);
    window->SetKLineFlyData(true);
    HandNoticesTo(*window);

    const int code = param.toInt();
    if (!param.isEmpty() && window->IsMinorKLineChanged()) {
        GraphKit::GCodeNum2 = code;
        DataModule().ChangCodeNum(param, 1);
        window->RightPanelInitData();
        window->CodeNumChangeTo(code);
        window->KLineTwoStateRefresh();
        window->KLineStateInitData();
        window->KLineTwoClearMine();
        window->RequestHQData();
    } else if (!param.isEmpty()) {
        GraphKit::GCodeNum2 = code;
        DataModule().ChangCodeNum(param, 0);
        window->InitData();
        window->KLineClearMine();
        window->RightPanelInitData();
        window->CodeNumChangeTo(code);
        window->RequestHQData();
    }

    if (MarketTypeChanged())
        window->Panel1Resize();
    ApplyMyFocusItem(*window, DataModule().GetMarkType(0));
    if (window->IsShowing())
        window->FocusEdit();
    EnterAddressByName(QStringLiteral("刷新信息地雷"), CurCodeNum());
}

void THistoryGraphL2AddressItem::LeaveAddress()
{
    TAddressItem::LeaveAddress();
    // These two subscriptions are given up before the window is looked up, so they end even when
    // there is no window.
    if (const auto store = QuoteStore::QuoteStore5.get()) {
        store->UnsubHQ_UpSpeedInduData();
        store->UnsubHQ_UpSpeedData();
    }
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    // The charts are hidden and the data module released while the main panel still exists; taking
    // the panel back is the last of these steps.
    if (window->Panel1()) {
        window->ResetCursor();
        window->StopIndustTimers();
        window->StopDelayTimers();
        window->SetKeyPressActive(false);
        window->HideKLineCharts();
        window->SetKLineFlyData(false);
        if (window->IsMultKLine())
            window->miMultKLineClick();
        window->HideTransPanel();
        window->HideKLineFlyWindows();
        window->FreeFlyWindowTwo();
        window->HideAreaStat();
        ReleaseDataModule();
        window->TakeBackPanel1();
    }
    // Settled before UnsubCommand, because a set switch makes the data centres keep the code's
    // subscriptions. It survives only when the other chart page has announced that it takes over.
    EndSameCodeSwitchUnlessChartPageTakesOver();
    window->UnsubCommand();
}

bool THistoryGraphL2AddressItem::GetIsWorkState()
{
    IChartWindow* window = IntradayChartL2WL();
    // Both chart pages use the same window, so a lent panel is not enough: display type 1 means
    // this page and 0 the intraday page. The package's exit relies on this to decide whether to
    // call LeaveAddress.
    return window && IsPanelLent(*window) && window->GetDisplayType() == 1;
}

void THistoryGraphL2AddressItem::ChangeColorTheme()
{
    TAddressItem::ChangeColorTheme();
    // The price colours do not belong to the window and are renewed even when there is none.
    GraphKit::THQDrawColor::SetPriceColor();
    if (IChartWindow* window = IntradayChartL2WL()) {
        window->UpdatPanelRelaInfoColor();
        window->L2BotGetCurSkinColor();
    }
}

TF5AddressItem::TF5AddressItem() : TAddressItem(QStringLiteral("分时线/K线"), 0xFFFF, QStringLiteral("(05)"), false, true)
{
    FAddressType = ZorPlugInterface::AT_NoVisible;
}

void TF5AddressItem::EnterAddress(const QString& /*param*/)
{
    // Any page other than the intraday one leads to the intraday page, and the command's own
    // parameter is not passed on.
    EnterAddressByName(CurAddressName() == IntradayPageName ? KLinePageName : IntradayPageName, QString());
}

}  // namespace IntradayChartL2
