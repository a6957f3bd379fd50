/*
 * Builds the notice objects and connects the timers to their handlers. Construction follows the
 * order of declaration in the class, because later members are handed earlier ones. A tick runs
 * inside a guard that is given the routine's name, and from there reaches a TTimerHandlers method
 * or, for tmrShortTrv, the window.
 */
#include "IntradayChartL2/notices/ChartNotices.h"

#include "IntradayChartL2/notices/NoticeWindow.h"
#include "IntradayChartL2/parts/detail/FormGuard.h"

namespace IntradayChartL2 {

namespace {

// The timer is also the connection's context object, so the connection ends with it. The handler
// is kept by value but routine only as a pointer, so the text must last as long as the connection,
// as a string literal does.
template <typename Handler>
void OnTick(QTimer& timer, const char* routine, Handler handler)
{
    QObject::connect(&timer, &QTimer::timeout, &timer,
                     [&timer, routine, handler] { detail::RunFormGuarded(routine, [&] { handler(&timer); }); });
}

}  // namespace

// The redraw callback names Handlers, which is constructed after Timers. It is looked up only when
// the callback runs, so no tick may arrive before construction has finished.
TChartNotices::TChartNotices(const TChartParts& parts, INoticeWindow& window, INoticeCentre& centre,
                             IChartSecurity& security, IQuoteRequests& requests, ICoalesceClock& clock)
    : Timers(clock, [this] { detail::RunFormGuarded("tmrMainGraphTimer", [this] { Handlers.tmrMainGraphTimer(); }); }),
      Requests(parts, security, requests, window, centre),
      Handlers(parts, security, requests, window, centre, Requests, Timers),
      Dispatch(parts, security, window, centre, Timers),
      Receivers(parts, security, window, centre)
{
    Wire(window);
}

void TChartNotices::Wire(INoticeWindow& window)
{
    // tmrMainGraph is not among the timers wired below, since it received its callback in the
    // constructor.
    const auto handle = [this](QTimer& timer, const char* routine, void (TTimerHandlers::*handler)(QObject*)) {
        OnTick(timer, routine, [this, handler](QObject* sender) { (Handlers.*handler)(sender); });
    };
    handle(Timers.tmrDelay, "tmrDelayTimer", &TTimerHandlers::tmrDelayTimer);
    handle(Timers.tmrminute, "tmrminuteTimer", &TTimerHandlers::tmrminuteTimer);
    handle(Timers.tmrCKOREDERSTATL2, "tmrCKOREDERSTATL2Timer", &TTimerHandlers::tmrCKOREDERSTATL2Timer);
    handle(Timers.tmrDelayIndustIdx, "tmrDelayIndustIdxTimer", &TTimerHandlers::tmrDelayIndustIdxTimer);
    handle(Timers.TmrIndustRelation, "TmrIndustRelationTimer", &TTimerHandlers::TmrIndustRelationTimer);
    handle(Timers.TmrIndustIdxRelaBid, "TmrIndustIdxRelaBidTimer", &TTimerHandlers::TmrIndustIdxRelaBidTimer);
    handle(Timers.tmrRequestMult, "tmrRequestMultTimer", &TTimerHandlers::tmrRequestMultTimer);
    handle(Timers.tmrIsPersonHold, "tmrIsPersonHoldTimer", &TTimerHandlers::tmrIsPersonHoldTimer);
    handle(Timers.tmrCKDDEL2, "tmrCKDDEL2Timer", &TTimerHandlers::tmrCKDDEL2Timer);
    handle(Timers.tmrCKMAINHOLDSTATL2, "tmrCKMAINHOLDSTATL2Timer", &TTimerHandlers::tmrCKMAINHOLDSTATL2Timer);
    handle(Timers.tmrCKDISPERSEHOLDSTATL2, "tmrCKDISPERSEHOLDSTATL2Timer",
           &TTimerHandlers::tmrCKDISPERSEHOLDSTATL2Timer);
    handle(Timers.Timer2, "Timer2Timer", &TTimerHandlers::Timer2Timer);
    OnTick(Timers.tmrShortTrv, "tmrShortTrvTimer", [&window](QObject* sender) { window.tmrShortTrvTimer(sender); });
}

}  // namespace IntradayChartL2
