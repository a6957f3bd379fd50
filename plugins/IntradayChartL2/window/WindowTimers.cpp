// The chart window's timers, as its collaborators start, stop and fire them.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/notices/ChartNotices.h"

namespace IntradayChartL2 {

namespace {

// The timer of the name; the main-hold request runs only when called.
QTimer* TimerOf(TChartTimers& timers, TWindowTimer timer)
{
    // Each enumerator has its own case and there is no default, which lets the compiler warn when
    // a new timer name is added but not mapped here. RunTimer needs the same addition.
    switch (timer) {
    case TWindowTimer::Timer2: return &timers.Timer2;
    case TWindowTimer::tmrDelayIndustIdx: return &timers.tmrDelayIndustIdx;
    case TWindowTimer::tmrCKOREDERSTATL2: return &timers.tmrCKOREDERSTATL2;
    case TWindowTimer::tmrCKMAINHOLDSTATL2: return &timers.tmrCKMAINHOLDSTATL2;
    case TWindowTimer::tmrCKDISPERSEHOLDSTATL2: return &timers.tmrCKDISPERSEHOLDSTATL2;
    case TWindowTimer::TmrIndustIdxRelaBid: return &timers.TmrIndustIdxRelaBid;
    case TWindowTimer::tmrIsPersonHold: return &timers.tmrIsPersonHold;
    case TWindowTimer::tmrCKDDEL2: return &timers.tmrCKDDEL2;
    // This name has no QTimer behind it. StartTimer and StopTimer therefore do nothing for it and
    // TimerActive answers false, while RunTimer still reaches its handler.
    case TWindowTimer::tmrMajorHoldReqTimer: return nullptr;
    case TWindowTimer::TmrIndustRelation: return &timers.TmrIndustRelation;
    case TWindowTimer::tmrminute: return &timers.tmrminute;
    case TWindowTimer::tmrRequestMult: return &timers.tmrRequestMult;
    }
    // Reached just for a value outside the enumeration; callers treat it like a name without a
    // timer.
    return nullptr;
}

}  // namespace

void TIntradayChartL2WL::StartTimer(TWindowTimer timer)
{
    // The null test is what lets callers pass any TWindowTimer, including the one without a
    // QTimer.
    if (QTimer* running = TimerOf(notices_->Timers, timer))
        TChartTimers::Enable(*running);
}

void TIntradayChartL2WL::StopTimer(TWindowTimer timer)
{
    if (QTimer* running = TimerOf(notices_->Timers, timer))
        running->stop();
}

bool TIntradayChartL2WL::TimerActive(TWindowTimer timer)
{
    const QTimer* running = TimerOf(notices_->Timers, timer);
    // False means either stopped or without a QTimer, so it is no proof that StartTimer would have
    // an effect.
    return running && running->isActive();
}

// Calls the timer's handler at once, in the caller's own turn, whether or not the timer is
// running. The QTimer itself is not touched here: a running one keeps its schedule and may fire
// again shortly after, unless the handler stops it.
void TIntradayChartL2WL::RunTimer(TWindowTimer timer)
{
    TTimerHandlers& handlers = notices_->Handlers;
    switch (timer) {
    case TWindowTimer::Timer2: handlers.Timer2Timer(this); break;
    case TWindowTimer::tmrDelayIndustIdx: handlers.tmrDelayIndustIdxTimer(this); break;
    case TWindowTimer::tmrCKOREDERSTATL2: handlers.tmrCKOREDERSTATL2Timer(this); break;
    case TWindowTimer::tmrCKMAINHOLDSTATL2: handlers.tmrCKMAINHOLDSTATL2Timer(this); break;
    case TWindowTimer::tmrCKDISPERSEHOLDSTATL2: handlers.tmrCKDISPERSEHOLDSTATL2Timer(this); break;
    case TWindowTimer::TmrIndustIdxRelaBid: handlers.TmrIndustIdxRelaBidTimer(this); break;
    case TWindowTimer::tmrIsPersonHold: handlers.tmrIsPersonHoldTimer(this); break;
    case TWindowTimer::tmrCKDDEL2: handlers.tmrCKDDEL2Timer(this); break;
    case TWindowTimer::tmrMajorHoldReqTimer: handlers.tmrMajorHoldReqTimer(this); break;
    case TWindowTimer::TmrIndustRelation: handlers.TmrIndustRelationTimer(this); break;
    case TWindowTimer::tmrminute: handlers.tmrminuteTimer(this); break;
    case TWindowTimer::tmrRequestMult: handlers.tmrRequestMultTimer(this); break;
    }
}

void TIntradayChartL2WL::tmrMajorHoldReqTimerTimer()
{
    // The same handler that RunTimer calls for tmrMajorHoldReqTimer; as that name has no QTimer,
    // direct calls like these are how it is run from this window.
    notices_->Handlers.tmrMajorHoldReqTimer(this);
}

void TIntradayChartL2WL::tmrIsPersonHoldTimerTimer()
{
    notices_->Handlers.tmrIsPersonHoldTimer(this);
}

// Stops the pair that StartDelayTimers starts. Neither has a TWindowTimer name, so StopTimer
// cannot reach them.
void TIntradayChartL2WL::StopDelayTimers()
{
    notices_->Timers.tmrDelay.stop();
    notices_->Timers.tmrMainGraph.Stop();
}

void TIntradayChartL2WL::StartDelayTimers()
{
    // Starting a QTimer that already runs begins its interval anew, so repeated calls put the tick
    // off until they cease.
    notices_->Timers.tmrDelay.start();
    notices_->Timers.tmrMainGraph.Restart();
}

void TIntradayChartL2WL::SetMainGraphInterval(int)
{
}

// Covers two of the industry timers; tmrDelayIndustIdx is not among them and goes on running
// unless it is stopped by name.
void TIntradayChartL2WL::StopIndustTimers()
{
    notices_->Timers.TmrIndustRelation.stop();
    notices_->Timers.TmrIndustIdxRelaBid.stop();
}

}  // namespace IntradayChartL2
