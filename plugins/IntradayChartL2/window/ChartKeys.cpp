/*
 * Turns key presses, key releases and wheel turns over the chart page into cursor moves, zooming,
 * page switches, code paging and ex-rights changes. The constructor hooks the callbacks; each one
 * runs through RunFormGuarded into KeyDown, KeyUp or the wheel router, and a helper is then picked
 * by key, by the page shown and by whether several K-line charts are laid out. Chart data stays in
 * the parts and the window passed in. What is carried from one event to the next is paging_: a
 * Page Up or Page Down press leaves the notice bus paused, and the release must reach EndPaging,
 * or AbandonPaging must be called, for the bus to run again.
 */
#include "IntradayChartL2/window/ChartKeys.h"

#include "IntradayChartL2/parts/detail/FormGuard.h"

#include "IntradayChartL2/parts/ChartKeysWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/Shown.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/window/CurrentCodeCharts.h"
#include "IntradayChartL2/window/NoticeBusPause.h"
#include "IntradayChartL2/window/WheelCatcher.h"
#include "IntradayChartL2/window/WheelRouter.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/address/ZorKeyPress.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include <QLineEdit>

#include <cstdlib>

namespace IntradayChartL2 {

namespace {

using ZorPlugInterface::ssAlt;
using ZorPlugInterface::ssCtrl;
using ZorPlugInterface::ssShift;

// Virtual-key codes of the keys handled here.
enum : std::uint16_t {
    VkTab = 9,
    VkEnter = 13,
    VkAlt = 18,
    VkEsc = 27,
    VkSpace = 32,
    VkPageUp = 33,
    VkPageDown = 34,
    VkEnd = 35,
    VkHome = 36,
    VkLeft = 37,
    VkUp = 38,
    VkRight = 39,
    VkDown = 40,
    VkDelete = 46,
    VkB = 66,
    VkN = 78,
    VkV = 86,
    VkZ = 90,
};


// Older bars are asked for when the cursor comes this close to the first bar.
constexpr int OlderHistoryMargin = 50;
// Passed to SetUseQuanDate together with the backward mode, where the forward mode passes the
// record date of the code service.
constexpr int BackwardQuanBaseDate = 19910101;
// The two index codes RequestIndexHistory chooses between, by the IsSHCode flag of KLineOne.
constexpr int ShanghaiIndex = 1;
constexpr int ShenzhenIndex = 1399001;

// Gives an empty string when there is no address service or no current address. An empty name
// differs from both chart page names, so ToggleChartPage then enters the intraday page and
// EnterPageUnlessInFront enters the page it is given.
QString PageInFront()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    const auto item = addresses ? addresses->GetCurrentAddress() : nullptr;
    return item ? item->GetAddressName() : QString();
}

}  // namespace

// Both arguments are kept as references, and the callbacks capture this, so parts, window and this
// object must all stay alive for as long as zorkyprs1 or the wheel catcher can call back.
TChartKeys::TChartKeys(const TChartParts& parts, IChartKeysWindow& window) : parts_(parts), window_(window)
{
    parts_.zorkyprs1->SetOnKeyDown([this](QObject* sender, std::uint16_t& key, TShiftState shift) {
        zorkyprs1KeyDown(sender, key, shift);
    });
    parts_.zorkyprs1->SetOnKeyup([this](QObject* sender, std::uint16_t& key, TShiftState shift) {
        zorkyprs1Keyup(sender, key, shift);
    });
    wheelCatcher_ = std::make_unique<TWheelCatcher>(
        *parts_.Panel1, [this](QObject* sender, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos,
                               bool& handled) { FormMouseWheel(sender, shift, wheelDelta, mousePos, handled); });
}

// Defined here and not in the header because the unique_ptr members need the full types of
// TWheelCatcher and TNoticeBusPause to delete them, and the header only declares those two.
TChartKeys::~TChartKeys() = default;

void TChartKeys::zorkyprs1KeyDown(QObject*, std::uint16_t& key, TShiftState shift)
{
    // KeyDown takes the key by value, so the caller's key comes back unchanged whatever was done
    // with it.
    detail::RunFormGuarded("zorkyprs1KeyDown", [&] { KeyDown(key, shift); });
}

void TChartKeys::zorkyprs1Keyup(QObject*, std::uint16_t& key, TShiftState shift)
{
    detail::RunFormGuarded("zorkyprs1Keyup", [&] { KeyUp(key, shift); });
}

void TChartKeys::FormMouseWheel(QObject*, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos,
                                bool& handled)
{
    // Set before the guarded part, so a wheel turn whose handling fails still counts as handled
    // and is not passed on.
    handled = true;
    detail::RunFormGuarded("FormMouseWheel", [&] {
        // The code changes only when the router found no taker for the turn; one turn never does
        // both.
        if (!TWheelRouter(wheelDelta, mousePos, shift).OfferTo(*parts_.Panel1))
            window_.WheelChangeCodeNum(wheelDelta);
    });
}

// --- Key down ---

void TChartKeys::KeyDown(std::uint16_t key, TShiftState shift)
{
    const Qt::KeyboardModifiers modifiers = ZorPlugInterface::ModifiersOfShiftState(shift);
    // Ctrl makes Left and Right move five positions instead of one; the other keys ignore the
    // step.
    const int step = (shift & ssCtrl) ? 5 : 1;
    switch (key) {
    case VkEnter:
        ToggleChartPage();
        break;
    case VkEsc:
        window_.BeforeESC();
        break;
    case VkPageUp:
    case VkPageDown:
        // With several K-line charts laid out the paging keys do nothing. KeyUp makes the same
        // test, so a press that was ignored here has its release ignored as well.
        if (!window_.IsMultKLine())
            PageCode(key == VkPageDown);
        break;
    case VkLeft:
        MoveLeft(modifiers, step);
        break;
    case VkRight:
        MoveRight(modifiers, step);
        break;
    case VkUp:
        if (KLineDisplay())
            KLineZoomIn();
        else
            ChangeIntradayDays(false, modifiers);
        break;
    case VkDown:
        if (KLineDisplay())
            KLineZoomOut();
        else
            ChangeIntradayDays(true, modifiers);
        break;
    default:
        // Only keys without a case above get here, so Ctrl+Left stays a cursor move of five and is
        // not looked up as a letter.
        if (shift & ssCtrl)
            CtrlLetterDown(key);
    }
}

void TChartKeys::CtrlLetterDown(std::uint16_t key)
{
    switch (key) {
    case VkZ:
        EnterPage(QStringLiteral("自定义板块"));
        break;
    case VkV:
        // The three ex-rights keys change KLineOne, so they act only while it is shown; Ctrl+Z
        // above works on either chart page.
        if (IsShown(parts_.KLineOne))
            SwitchToForwardQuan();
        break;
    case VkB:
        if (IsShown(parts_.KLineOne))
            SwitchToBackwardQuan();
        break;
    case VkN:
        if (IsShown(parts_.KLineOne))
            SwitchToFixedQuan();
        break;
    default:
        break;
    }
}

void TChartKeys::ToggleChartPage()
{
    // Enter typed into a text drawing belongs to the text and must not switch the page.
    if (window_.IsMultKLine() || EditingText())
        return;
    EnterPage(PageInFront() != IntradayPageName ? IntradayPageName : KLinePageName);
}

// The bus stays paused until the key is released, so that no notice of the
// codes skipped over is handled while the key repeats; a step that fails
// resumes it at once.
void TChartKeys::PageCode(bool next)
{
    // Local guard for this one step: if anything below throws, its destructor resumes the bus,
    // since Keep has not been reached.
    TNoticeBusPause pause;
    if (const auto codes = ZorPlugInterface::CodeNumServices.get())
        next ? codes->NextCodeNum() : codes->PriorCodeNum();
    // The delay timers are stopped while the new code is being shown and started again afterwards,
    // so each repeat of the key starts their wait anew.
    window_.StopDelayTimers();
    ShowCurrentCode(parts_);
    window_.ReflushRight();
    window_.StartDelayTimers();
    // Page Down alone clears the flag; EndPaging sets it again after either key.
    if (next)
        window_.SetL2FlagUpdate(false);
    // Made on the first press only. It adopts the pause already in force instead of making
    // another, and repeats of the key find it in place.
    if (!paging_)
        paging_ = std::make_unique<TNoticeBusPause>(TNoticeBusPause::TAdopt());
    // The last step on purpose: from here on the pause is no longer ended by the local guard but
    // by paging_ or EndPaging.
    pause.Keep();
}

void TChartKeys::AbandonPaging()
{
    // Destroying the adopted pause resumes the bus. Unlike EndPaging this makes no ChangeCurCode
    // call; with no paging under way it does nothing.
    paging_.reset();
}

// Near the first bar the older bars are asked for; the market index's bars
// follow every move.
void TChartKeys::MoveLeft(Qt::KeyboardModifiers shift, int step)
{
    if (!KLineDisplay()) {
        MoveIntradayCursor(shift, -step);
        return;
    }
    // A single chart asks for older bars with count flag 1, the multiple layout with 0.
    if (!window_.IsMultKLine()) {
        ZorControl::TKLineVcl& chart = *parts_.KLineOne;
        chart.MoveLeft(shift, step);
        AlignTechPane();
        // Tested after the move, on the new position: at 49 the request goes out, at 50 it does
        // not.
        if (chart.Cursor.CursorPos < OlderHistoryMargin)
            RequestOlderHistory(chart, 1);
    } else {
        ZorControl::TKLineVcl& chart = ActiveKLine();
        chart.MoveLeft(shift, step);
        // TechVcl1 follows KLineOne only, so moves of KLineTwo neither align it nor ask for its L2
        // data.
        const bool first = &chart == parts_.KLineOne;
        if (first)
            AlignTechPane();
        if (chart.Cursor.CursorPos < OlderHistoryMargin) {
            RequestOlderHistory(chart, 0);
            if (first)
                window_.ReqParaL2Data(parts_.TechVcl1->GetTechName());
        }
    }
    RequestIndexHistory();
}

void TChartKeys::MoveRight(Qt::KeyboardModifiers shift, int step)
{
    if (!KLineDisplay())
        MoveIntradayCursor(shift, step);
    else if (window_.IsMultKLine())
        ActiveKLine().MoveRight(shift, step);
    else
        parts_.KLineOne->MoveRight(shift, step);
}

// The intraday chart moves its cursor one slot a call, whatever step it is given.
void TChartKeys::MoveIntradayCursor(Qt::KeyboardModifiers shift, int distance)
{
    ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    // The sign gives the direction and the size the number of calls: -5 makes five calls of
    // MoveLeft, 0 makes none.
    for (int moved = 0; moved < std::abs(distance); ++moved)
        distance < 0 ? minute.MoveLeft(shift, 1) : minute.MoveRight(shift, 1);
}

void TChartKeys::ChangeIntradayDays(bool more, Qt::KeyboardModifiers shift)
{
    // The day count is not changed while several intraday charts are shown.
    if (window_.HaveMultMin())
        return;
    ZorControl::TMinuteVcl& minute = *parts_.MinuteVcl1;
    more ? minute.MoveUp(shift, 1) : minute.MoveDown(shift, 1);
    window_.ChangeToMinuteDisplay(minute.GetCodeNum().toInt());
    // The count is read after the move above, so the parameter names the new range: three days
    // give "D3". The data update comes last, once display and toolbar have changed.
    EnterPage(QStringLiteral("工具条"), QStringLiteral("D%1").arg(minute.GetMinuteGraphDays()));
    window_.UpdateData();
}

void TChartKeys::KLineZoomIn()
{
    parts_.KLineOne->ZoomIn();
    // In the multiple layout both charts zoom together and the indicator update is left out; a
    // single chart needs it, because its indicator pane has to follow the new range.
    if (window_.IsMultKLine())
        parts_.KLineTwo->ZoomIn();
    else
        window_.TechUpdateData();
}

void TChartKeys::KLineZoomOut()
{
    // The index bars are asked for in either layout, so this stands before the early return; the
    // requests further down are for the single chart only.
    RequestIndexHistory();
    parts_.KLineOne->ZoomOut();
    if (window_.IsMultKLine()) {
        parts_.KLineTwo->ZoomOut();
        return;
    }
    RequestOlderHistory(*parts_.KLineOne, 1);
    // Read once, so that both L2 requests are for the same indicator.
    const QString techName = parts_.TechVcl1->GetTechName();
    window_.ReqParaL2Data(techName);
    window_.ReqDDEL2Data(techName);
    window_.tmrMajorHoldReqTimerTimer();
    window_.tmrIsPersonHoldTimerTimer();
    window_.TechUpdateData();
}

// --- Key up ---

void TChartKeys::KeyUp(std::uint16_t key, TShiftState shift)
{
    switch (key) {
    case VkTab:
        // Only a bare Tab counts; a release with Shift, Alt or Ctrl held, as in Alt+Tab, is
        // ignored.
        if (!(shift & (ssShift | ssAlt | ssCtrl)))
            window_.AltRight();
        break;
    case VkAlt:
        // Nothing: the Alt key names no group to add the current code to.
        break;
    case VkEsc:
        window_.AfterESC();
        break;
    case VkSpace:
        SpaceUp();
        break;
    case VkPageUp:
    case VkPageDown:
        if (!window_.IsMultKLine())
            EndPaging();
        break;
    case VkEnd:
    case VkHome:
        EndOrHomeUp(key == VkEnd);
        break;
    case VkDelete:
        if (KLineDisplay())
            DeleteDrawingUp();
        break;
    default:
        break;
    }
}

void TChartKeys::EndPaging()
{
    {
        // Takes the pause over from paging_, which is told to keep it and is then dropped without
        // resuming. ChangeCurCode thus still runs with the bus paused, and the end of this block
        // resumes it even if that call throws.
        TNoticeBusPause pause{TNoticeBusPause::TAdopt()};
        if (paging_)
            paging_->Keep();
        paging_.reset();
        if (const auto addresses = ZorPlugInterface::AddressServices.get())
            addresses->ChangeCurCode(QString(), 1, 0);
    }
    // Stands after the block, so the flag is set only once the bus is running again.
    window_.SetL2FlagUpdate(true);
}

// Space on a day bar other than today's opens that day's intraday chart.
void TChartKeys::SpaceUp()
{
    if (window_.IsMultKLine())
        return;
    if (!KLineDisplay()) {
        EnterPageUnlessInFront(KLinePageName);
        return;
    }
    const ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    // Space does nothing on charts with a mark type of 20 or more, on periods other than the day,
    // and while a text drawing is being typed, where it is part of the text.
    if (chart.Data.MarkType >= 20 || chart.Data.GetPeriod() != ZorControl::hpDay || EditingText())
        return;
    // Both parts are needed: without a visible cursor there is no chosen day, and the record date
    // is the day the ordinary intraday page shows.
    if (chart.Cursor.ShowCursor && chart.Cursor.CursorDate != GraphKit::TMinuteGraphDM::GetRecDate()) {
        // The historical intraday page is a window of its own: this page
        // must not take its keys meanwhile.
        parts_.zorkyprs1->SetActive(false);
        EnterPage(QStringLiteral("历史分时"));
        parts_.zorkyprs1->SetActive(true);
    } else {
        EnterPageUnlessInFront(IntradayPageName);
    }
}

// With the cursor shown End and Home go to the last and first bar; without it
// they walk through the indicators.
void TChartKeys::EndOrHomeUp(bool end)
{
    if (!KLineDisplay()) {
        end ? parts_.MinuteVcl1->EndKey() : parts_.MinuteVcl1->HomeKey();
        return;
    }
    ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    if (chart.Cursor.ShowCursor) {
        end ? chart.EndKey() : chart.HomeKey();
        return;
    }
    end ? window_.NextTech() : window_.PriorTech();
    // Called after the indicator has moved on, so that the handler finds the new one.
    window_.FOnTechChange();
}

void TChartKeys::DeleteDrawingUp()
{
    parts_.KLineOne->DeleteDrawObject();
    parts_.KLineOne->update();
}

// --- Ex-rights ---

void TChartKeys::SwitchToForwardQuan()
{
    ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    // The key is a switch: pressed while its own mode is in force it turns the adjustment off,
    // otherwise it replaces whatever mode was set.
    if (chart.Data.GetUseQuanMethod() == ZorControl::quanForward) {
        SetQuan(ZorControl::quanNone);
        return;
    }
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    chart.Data.SetUseQuanMethod(ZorControl::quanForward);
    // Without the code service the date is set to 0.
    chart.Data.SetUseQuanDate(codes ? codes->GetRecDate() : 0);
    window_.SetFQCheck(QString::number(ZorControl::quanForward));
}

void TChartKeys::SwitchToBackwardQuan()
{
    ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    if (chart.Data.GetUseQuanMethod() == ZorControl::quanBackward) {
        SetQuan(ZorControl::quanNone);
        return;
    }
    chart.Data.SetUseQuanMethod(ZorControl::quanBackward);
    chart.Data.SetUseQuanDate(BackwardQuanBaseDate);
    window_.SetFQCheck(QString::number(ZorControl::quanBackward));
}

void TChartKeys::SwitchToFixedQuan()
{
    const int method = parts_.KLineOne->Data.GetUseQuanMethod();
    // Either fixed mode counts as on, so one press turns it off; from any other mode the window's
    // own routine is run to choose one.
    if (method == ZorControl::quanFixedForward || method == ZorControl::quanFixedBackward)
        SetQuan(ZorControl::quanNone);
    else
        window_.FixedQuanClick();
}

void TChartKeys::SetQuan(int method)
{
    // Changes the mode and the check mark only; the date set earlier stays in the chart data.
    parts_.KLineOne->Data.SetUseQuanMethod(method);
    window_.SetFQCheck(QString::number(method));
}

// --- Helpers ---

bool TChartKeys::KLineDisplay() const
{
    return window_.GetDisplayType() == 1;
}

ZorControl::TKLineVcl& TChartKeys::ActiveKLine() const
{
    // KLineOne is the fallback, so there is a chart to act on even when neither is active.
    return parts_.KLineTwo->Active ? *parts_.KLineTwo : *parts_.KLineOne;
}

// A text drawing of KLineOne is being typed.
bool TChartKeys::EditingText() const
{
    const QLineEdit* edit = parts_.KLineOne->TextEdit();
    // The edit may not exist yet, hence the null test. isHidden looks at the edit's own state, so
    // an edit whose parent happens to be invisible still counts as open.
    return edit && !edit->isHidden();
}

// Copies cursor and visible range from KLineOne to the indicator pane, so that both mark the same
// bar and draw the same stretch. It must run after the chart has moved, and the update at the end
// repaints the pane with all values in place.
void TChartKeys::AlignTechPane()
{
    const ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    ZorControl::TTechVcl& pane = *parts_.TechVcl1;
    pane.SetShowCursor(chart.Cursor.ShowCursor);
    pane.CursorX = chart.Cursor.CursorX;
    pane.SetCursorPos(chart.Cursor.CursorPos);
    pane.ViewStartPos = chart.Data.View.ViewStartPos;
    pane.ViewEndPos = chart.Data.View.ViewEndPos;
    pane.update();
}

// Asks for the chart's own code and period; without a quote store the request is dropped silently.
void TChartKeys::RequestOlderHistory(const ZorControl::TKLineVcl& chart, int countFlag)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->SendHistoryData(chart.GetCodeNum(), ::THistoryPeriod(chart.Data.GetPeriod()), countFlag, false, true);
}

void TChartKeys::RequestIndexHistory()
{
    // Market and period are taken from KLineOne even when KLineTwo is the active chart.
    const ZorControl::TKLineVcl& chart = *parts_.KLineOne;
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->SendHistoryData(chart.IsSHCode ? ShanghaiIndex : ShenzhenIndex,
                               ::THistoryPeriod(chart.Data.GetPeriod()), 1, false, true);
}

void TChartKeys::EnterPage(const QString& name, const QString& param)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(name, param);
}

void TChartKeys::EnterPageUnlessInFront(const QString& name)
{
    if (PageInFront() != name)
        EnterPage(name);
}

}  // namespace IntradayChartL2
