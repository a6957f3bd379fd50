/*
 * Brings the shared chart window into the intraday display, loads a code and adjusts tabs, menus
 * and overlays to it. EnterAddress either creates and lays out the window or, for a same-code
 * switch, goes through RefreshMinAdress; both end in SwitchIn. UpdateAddress runs much the same
 * steps on the existing window. Once ChangeCode has run, the later steps ask the data module for
 * the code instead of using the parameter, so they also work when no new code was given.
 * LeaveAddress releases the data module and takes the panel back.
 */
#include "IntradayChartL2/package/IntradayChartL2AddressItem.h"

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
using namespace detail;

// Codes are compared as numbers, so the text "000001" corresponds to 1 here.
constexpr int ShanghaiComposite = 1;
constexpr int ShenzhenComponent = 1399001;

int PageCode()
{
    // Slot 0 holds the page's code. Before ChangCodeNum has run this is still the previous one, so
    // the order of the callers' steps matters.
    return DataModule().GetCodeNum(0);
}

QString PageCodeText()
{
    return QString::number(PageCode());
}

// S1: tool bars and floating windows out of the way.
void HideTools(IChartWindow& window)
{
    window.HideDrawLineTool();
    window.FreeAreaStat();
    window.HideKLineFlyWindows();
}

// S7
void BuildMinuteTabs(IChartWindow& window)
{
    // The tab set depends on the code in slot 0, so this must follow ChangeCode or the tabs of the
    // previous code would be built.
    if (DataModule().GetIsIndex(0))
        window.AddMinuteTabsIndex();
    else
        window.AddMinuteTabsStock();
    window.ApplyMinuteTabs();
}

// S9
void ApplyOverlayMenu(IChartWindow& window)
{
    const int code = PageCode();
    const bool overlays = !DataModule().GetIsAHCode(0);
    window.SetMenuVisible(TChartMenuItem::N1, true);
    window.SetMenuVisible(TChartMenuItem::N39, overlays);
    window.SetMenuEnabled(TChartMenuItem::N43, window.CheckIsMultStockMultDays());
    // The warrant and index entries are left untouched here, since N39 has just been hidden for
    // such a code.
    if (!overlays)
        return;
    window.SetMenuEnabled(TChartMenuItem::AddWarrant, window.CheckHaveWarrant(PageCodeText()));
    window.SetMenuCaption(TChartMenuItem::AddIndex, DataModule().GetIsSZ(0) ? QStringLiteral("叠加深证成指")
                                                                         : QStringLiteral("叠加上证指数"));
    // An index cannot be laid over itself: with page code 1 or 1399001 the entry is disabled, with
    // any other code it is enabled.
    window.SetMenuEnabled(TChartMenuItem::AddIndex, code != ShanghaiComposite && code != ShenzhenComponent);
}

// S10
void ClearMines(IChartWindow& window)
{
    if (window.HasMineRect())
        window.DelMineRect();
}

// S11
void ShowMultiDays(IChartWindow& window)
{
    // A single day needs none of this. With 5 days the toolbar command receives "D5", and the
    // multi-day data is prepared before the display is changed.
    const int days = window.MinuteDays();
    if (days <= 1)
        return;
    EnterAddressByName(QStringLiteral("工具条"), u'D' + QString::number(days));
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->InitMultMinuteData();
    if (window.CheckIsMultStockMultDays())
        window.UpdateCurrMultStock(PageCodeText());
    window.ChangeToMinuteDisplay(PageCode());
}

// S12
void ShowOverlays(IChartWindow& window)
{
    if (DataModule().GetIsAHCode(0) || !window.CheckIsMultStockMultDays())
        return;
    const int code = PageCode();
    int slot = 0;
    if (window.CheckExistMultStock(code, slot))
        window.SetMultStock(slot, code);
    // The second argument follows the caption in ApplyOverlayMenu: 1399001 for a Shenzhen page,
    // 000001 for the rest. The update is skipped when the page itself shows that index.
    if (window.IsMultIndex()) {
        if (DataModule().GetIsSZ(0)) {
            if (code != ShenzhenComponent)
                window.UpdateMultStockIndex(QStringLiteral("000001"), QStringLiteral("1399001"));
        } else if (code != ShanghaiComposite) {
            window.UpdateMultStockIndex(QStringLiteral("1399001"), QStringLiteral("000001"));
        }
    }
    // Requested last, after the slot and index changes above; it is reached even when neither of
    // them applied.
    window.ReqMultStock();
}

void FocusWhenShowing(IChartWindow& window)
{
    if (window.IsShowing())
        window.FocusEdit();
}

}  // namespace

TIntradayChartL2AddressItem::TIntradayChartL2AddressItem()
    : TAddressItem(IntradayPageName, F5Key, QString(), true, true)
{
}

bool TIntradayChartL2AddressItem::BeginEnterAddress(const QString& param)
{
    try {
        // Mirror of the K-line page: the switch can only become true when that page is current and
        // param equals the last entered code. The takeover note that follows preserves the mark
        // while the old page is left.
        MarkSameCodeSwitch(CurAddressName() == KLinePageName, param);
        NoteChartPageTakingOver();
        return true;
    } catch (...) {
        return false;
    }
}

void TIntradayChartL2AddressItem::EnterAddress(const QString& param)
{
    // Cleared first, so no early return below can leave the takeover flag set.
    EndChartPageTakeOver();
    // Decided before the empty-code check, so a same-code switch does not depend on that check.
    if (IsSameCodeSwitch()) {
        RefreshMinAdress(param);
        return;
    }
    if (IsEmptyCode(param))
        return;
    try {
        if (IChartWindow* existing = IntradayChartL2WL())
            existing->HideCompositeTabs();
        IChartWindow* window = CreateChartWindow();
        if (!window)
            return;
        window->Panel1Resize();
        SwitchIn(*window, param, TPath::Enter);
    } catch (...) {
        // An error on the way in is logged and goes no further; steps already done are not undone,
        // and the hint handler is not installed.
        ZorPlugInterface::WriteDebug(QStringLiteral("IntradayChartL2AddressItem.EnterAddress 错误"));
        return;
    }
    IntradayChartL2WL()->InstallHintHandler();
}

void TIntradayChartL2AddressItem::RefreshMinAdress(const QString& param)
{
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    SwitchIn(*window, param, TPath::Refresh);
    window->InstallHintHandler();
}

// S1 to S16.
void TIntradayChartL2AddressItem::SwitchIn(IChartWindow& window, const QString& param, TPath path)
{
    // The order matters: the display is selected before the code is loaded, and the tabs, menus
    // and overlays come after it because they read the code from the data module. The panel is
    // docked near the end, when the content has been prepared, and focus follows because it is
    // taken only by a showing window.
    HideTools(window);
    window.ShowMinuteChart();
    LeaveMultKLine(window);
    SelectIntraday(window, true);
    if (!param.isEmpty())
        ChangeCode(window, param, path == TPath::Enter, false);
    HandNoticesTo(window);
    BuildMinuteTabs(window);
    window.RequestHQData();
    ApplyOverlayMenu(window);
    ClearMines(window);
    ShowMultiDays(window);
    ShowOverlays(window);
    ApplyMyFocusItem(window, DataModule().GetMarkType(0));
    window.SetKeyPressActive(true);
    window.StopDelayTimers();
    if (path == TPath::Enter)
        window.SetMainGraphInterval(5);
    ShowPanelPage(window);
    FocusWhenShowing(window);
}

// S4: from now on the window, not the graphs, changes the data module's code.
void TIntradayChartL2AddressItem::SelectIntraday(IChartWindow& window, bool withTheme)
{
    window.SetCurAddressNo(GetAddressNo());
    window.SetDisplayType(0);
    LendDataModule(window);
    DataModule().SetDisplayType(TGraphDisplayType::gdtMinute);
    if (withTheme)
        window.UpdateThemeColor();
}

// S5
void TIntradayChartL2AddressItem::ChangeCode(IChartWindow& window, const QString& param, bool initRightPanel,
                                             bool markOneDay)
{
    // From here on PageCode returns the new code, on which the multi-day check and the calls below
    // rely.
    DataModule().ChangCodeNum(param, 0);
    // A code without multi-day data falls back to one day. ShowMultiDays then returns early and
    // never informs the toolbar, so with markOneDay, which UpdateAddress passes, the menu and
    // toolbar are set here, using the day count read after the fallback.
    if (!window.HaveMultMin(PageCode())) {
        window.SetMinuteOneDay();
        if (markOneDay) {
            window.SetMenuChecked(TChartMenuItem::N36, true);
            EnterAddressByName(QStringLiteral("工具条"), u'D' + QString::number(window.MinuteDays()));
        }
    }
    window.InitData();
    GraphKit::GCodeNum2 = PageCode();
    if (initRightPanel)
        window.RightPanelInitData();
    window.CodeNumChangeTo(PageCode());
    window.MinuteClearMine();
    window.MinuteInitCompetePrice();
    // Stays set until LeaveAddress clears it.
    window.SetMinuteEntered(true);
}

void TIntradayChartL2AddressItem::UpdateAddress(const QString& param)
{
    if (IsEmptyCode(param))
        return;
    // Runs before the window is looked up, so the code is remembered for the next page change even
    // when there is no window.
    MarkSameCodeSwitch(true, param);
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    // The theme is left alone here, as an update only changes the code; ChangeColorTheme handles
    // colour changes.
    SelectIntraday(*window, false);
    window->StopDelayTimers();
    window->FreeAreaStat();
    window->HideKLineFlyWindows();
    // Unlike SwitchIn on the refresh path, an update always fills the right panel when it loads a
    // code.
    if (!param.isEmpty())
        ChangeCode(*window, param, true, true);
    HandNoticesTo(*window);
    BuildMinuteTabs(*window);
    window->RequestHQData();
    window->HideMinuteFlyWindow();
    ApplyOverlayMenu(*window);
    ClearMines(*window);
    ShowMultiDays(*window);
    ShowOverlays(*window);
    ApplyMyFocusItem(*window, DataModule().GetMarkType(0));
    if (MarketTypeChanged())
        window->Panel1Resize();
    FocusWhenShowing(*window);
    EnterAddressByName(QStringLiteral("刷新信息地雷"), PageCodeText());
}

void TIntradayChartL2AddressItem::LeaveAddress()
{
    // Released before the window check, so the data module is given back even without a window.
    ReleaseDataModule();
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    window->SetKeyPressActive(false);
    window->SetMinuteEntered(false);
    window->HideMinuteFlyWindow();
    if (window->Panel1()) {
        window->StopIndustTimers();
        window->TakeBackPanel1();
        window->StopDelayTimers();
    }
    // Must precede UnsubCommand: while the switch is set the code's subscriptions are kept, which
    // is wanted only when the K-line page takes over.
    EndSameCodeSwitchUnlessChartPageTakesOver();
    window->UnsubCommand();
}

bool TIntradayChartL2AddressItem::GetIsWorkState()
{
    IChartWindow* window = IntradayChartL2WL();
    // Display type 0 tells this page from the K-line page, which borrows the same panel with type
    // 1.
    return window && IsPanelLent(*window) && window->GetDisplayType() == 0;
}

void TIntradayChartL2AddressItem::ChangeColorTheme()
{
    TAddressItem::ChangeColorTheme();
    IChartWindow* window = IntradayChartL2WL();
    if (!window)
        return;
    // The window's colours are marked stale and read again before UpdateThemeColor applies them.
    window->MarkPriceColorStale();
    window->ReadColor();
    window->UpdateThemeColor();
    GraphKit::THQDrawColor::SetPriceColor();
    if (window->IsMultKLine())
        window->KLineTwoUpdateThemeColor();
    window->UpdatPanelRelaInfoColor();
    window->L2BotGetCurSkinColor();
}

}  // namespace IntradayChartL2
