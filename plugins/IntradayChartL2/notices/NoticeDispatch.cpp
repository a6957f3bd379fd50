/*
 * Change notices become a seven-bit kind, are collected in a 128-bit set and lead to window,
 * centre, panel or timer calls through a table built at compile time. Receive unpacks the Qt event
 * and calls NoticeUpdate under the form guard. The first caller turns into the handler and empties
 * the set in rounds, while a caller that comes in meanwhile just leaves its bit. Repeats of one
 * kind that wait together therefore cost a single action, and the kinds of a round run in
 * ascending number, not in order of arrival.
 */
#include "IntradayChartL2/notices/NoticeDispatch.h"

#include "IntradayChartL2/notices/ChartSecurity.h"
#include "IntradayChartL2/notices/ChartTimers.h"
#include "IntradayChartL2/notices/NoticeCentre.h"
#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"

#include "GraphKit/datamodule/DefineManager.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <array>

namespace IntradayChartL2 {

namespace {

using enum TNoticeAction;

constexpr std::array<TNoticeAction, 128> ActionTable()
{
    // Value-initialised entries are zero, which is None, so a kind not listed below, such as 1 or
    // 127, leads to nothing.
    std::array<TNoticeAction, 128> table{};
    for (int kind : {0, 10, 23})  // minutes, history, level-2 minute statistics
        table[kind] = RedrawCharts;
    for (int kind : {3, 5, 9, 26, 28})  // quotes, deals, statistics, now data
        table[kind] = RefreshPanels;
    table[8] = ReflushLeaveOrderBill;
    table[12] = RefreshIndustIdx;
    table[13] = RefreshIndustIdxDetail;
    table[14] = RefreshIndustRelat;
    table[15] = RefreshIndustDetRelaUpRate;
    for (int kind : {16, 17, 19})  // DDE, main hold, disperse hold
        table[kind] = UpdateDDEOrMajorHoldIndicator;
    table[18] = ReflushDDE;
    for (int kind : {20, 21})  // holding statistics
        table[kind] = UpdateHoldIndicator;
    table[27] = ClearShortLines;  // the servers' re-initialisation
    return table;
}

constexpr std::array<TNoticeAction, 128> Actions = ActionTable();

// The region of the level-2 panel that shows the short-line list.
constexpr int ShortLineRegion = 128;

}  // namespace

TNoticeAction NoticeActionOf(int wParam)
{
    // The mask keeps the index within 0 to 127 for negative values too: 131 (0x83) gives 3 and so
    // RefreshPanels, -1 gives 127 and so None.
    return Actions[std::size_t(wParam & 0x7F)];
}

TNoticeDispatch::TNoticeDispatch(const TChartParts& parts, IChartSecurity& security, INoticeWindow& window,
                                 INoticeCentre& centre, TChartTimers& timers)
    : parts_(parts), security_(security), window_(window), centre_(centre), timers_(timers)
{
}

void TNoticeDispatch::NoticeUpdate(int wParam)
{
    // A notice that comes while the page lock is not held is dropped here, not kept for later.
    if (!security_.GetPageLock())
        return;
    {
        std::lock_guard lock(FNoticeLock);
        // Recorded before handling_ is tested, so that the first caller and a nested one alike
        // leave their kind for the loop below.
        waiting_.set(std::size_t(wParam & 0x7F));
        if (handling_)
            return;
        handling_ = true;
    }
    // Ends the handling on every path, a failing refresh included; what still
    // waits then is dropped with it.
    struct THandling {
        TNoticeDispatch& dispatch;
        ~THandling()
        {
            // std::mutex is not recursive, so this destructor must run with the lock free; the
            // locks in this method therefore sit in inner blocks.
            std::lock_guard lock(dispatch.FNoticeLock);
            dispatch.waiting_.reset();
            dispatch.handling_ = false;
        }
    } handling{*this};
    for (;;) {
        std::bitset<Kinds> kinds;
        {
            std::lock_guard lock(FNoticeLock);
            // Copied and cleared under one hold of the lock: if kind 0 arrives again while this
            // round acts, its bit is set afresh and the next round redraws once more.
            kinds = waiting_;
            waiting_.reset();
        }
        // A page left while a refresh processed events drops what waits.
        if (kinds.none() || !security_.GetPageLock())
            return;
        for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
            if (kinds.test(kind))
                Act(Actions[kind]);
        }
    }
}

bool TNoticeDispatch::Receive(QEvent& event)
{
    // Tested first because the static_cast below is valid for this event type alone.
    if (event.type() != GraphKit::ChartModuleChangeEventType)
        return false;
    const int wParam = int(static_cast<GraphKit::TChartModuleChangeEvent&>(event).wParam());
    detail::RunFormGuarded("NoticeUpdate", [&] { NoticeUpdate(wParam); });
    return true;
}

void TNoticeDispatch::Act(TNoticeAction action)
{
    switch (action) {
    case None:
        return;
    case RedrawCharts:
        // Notices at 0, 10 and 20 ms move the redraw to 35 ms, whereas the panel timer below keeps
        // the due time it got from its first notice.
        timers_.tmrMainGraph.Restart();
        return;
    case RefreshPanels:
        TChartTimers::Enable(timers_.tmrDelay);
        return;
    case ReflushLeaveOrderBill:
        window_.ReflushL2BuySelLeaveOrderBill();
        return;
    case RefreshIndustIdx:
        window_.RefreshIndustIdxData();
        return;
    case RefreshIndustIdxDetail:
        window_.RefreshIndustIdxDetailData();
        return;
    case RefreshIndustRelat:
        window_.RefreshIndustRelatData();
        return;
    case RefreshIndustDetRelaUpRate:
        window_.RefreshIndustDetRelaUpRate();
        return;
    case UpdateDDEOrMajorHoldIndicator:
        // Kinds 16, 17 and 19 share this action, so a hold notice also updates a DDE indicator and
        // the reverse.
        if (window_.IsDDETechIndex() || window_.IsMajorHoldTechIndex())
            centre_.GetTechControlState().UpdateData();
        return;
    case ReflushDDE:
        window_.ReflushL2DDEData();
        return;
    case UpdateHoldIndicator:
        if (window_.IsHoldTechIndex())
            centre_.GetTechControlState().UpdateData();
        return;
    case ClearShortLines:
        EmptyShortLineList();
        return;
    }
}

void TNoticeDispatch::EmptyShortLineList()
{
    // The waiting signals are emptied under their own lock; the panel is
    // cleared and redrawn after it is left.
    window_.EmptyL2ShortTrvItem();
    parts_.L2Vcl1->ClearShortLine();
    parts_.L2Vcl1->RefreshInterface(ShortLineRegion);
}

}  // namespace IntradayChartL2
