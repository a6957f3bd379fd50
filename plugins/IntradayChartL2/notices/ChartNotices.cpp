#include "IntradayChartL2/notices/ChartNotices.h"

#include "IntradayChartL2/notices/NoticeWindow.h"

namespace IntradayChartL2 {

namespace {

template <typename Handler>
void OnTick(QTimer& timer, Handler handler)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [&timer, handler] { handler(&timer); });
}

}  // namespace

TChartNotices::TChartNotices(const TChartParts& parts, INoticeWindow& window, INoticeCentre& centre,
                             IChartSecurity& security, IQuoteRequests& requests, ICoalesceClock& clock)
    : Timers(clock, [this] { Handlers.tmrMainGraphTimer(); }),
      Requests(parts, security, requests, window, centre),
      Handlers(parts, security, requests, window, centre, Requests, Timers),
      Dispatch(parts, security, window, centre, Timers),
      Receivers(parts, security, window, centre)
{
    Wire(window);
}

void TChartNotices::Wire(INoticeWindow& window)
{
    TTimerHandlers& h = Handlers;
    OnTick(Timers.tmrDelay, [&h](QObject* sender) { h.tmrDelayTimer(sender); });
    OnTick(Timers.tmrminute, [&h](QObject* sender) { h.tmrminuteTimer(sender); });
    OnTick(Timers.tmrCKOREDERSTATL2, [&h](QObject* sender) { h.tmrCKOREDERSTATL2Timer(sender); });
    OnTick(Timers.tmrDelayIndustIdx, [&h](QObject* sender) { h.tmrDelayIndustIdxTimer(sender); });
    OnTick(Timers.TmrIndustRelation, [&h](QObject* sender) { h.TmrIndustRelationTimer(sender); });
    OnTick(Timers.TmrIndustIdxRelaBid, [&h](QObject* sender) { h.TmrIndustIdxRelaBidTimer(sender); });
    OnTick(Timers.tmrRequestMult, [&h](QObject* sender) { h.tmrRequestMultTimer(sender); });
    OnTick(Timers.tmrIsPersonHold, [&h](QObject* sender) { h.tmrIsPersonHoldTimer(sender); });
    OnTick(Timers.tmrCKDDEL2, [&h](QObject* sender) { h.tmrCKDDEL2Timer(sender); });
    OnTick(Timers.tmrCKMAINHOLDSTATL2, [&h](QObject* sender) { h.tmrCKMAINHOLDSTATL2Timer(sender); });
    OnTick(Timers.tmrCKDISPERSEHOLDSTATL2, [&h](QObject* sender) { h.tmrCKDISPERSEHOLDSTATL2Timer(sender); });
    OnTick(Timers.Timer2, [&h](QObject* sender) { h.Timer2Timer(sender); });
    OnTick(Timers.tmrShortTrv, [&window](QObject* sender) { window.tmrShortTrvTimer(sender); });
}

}  // namespace IntradayChartL2
