/*
 * Names the window's timers and sets their intervals and modes, and offers the two ways handlers
 * start and stop them. Only the redraw timer runs from construction; the others wait until they
 * are started.
 */
#include "IntradayChartL2/notices/ChartTimers.h"

namespace IntradayChartL2 {

namespace {

void Define(QTimer& timer, const char* name, int interval, bool oneShot)
{
    timer.setObjectName(QLatin1String(name));
    timer.setInterval(interval);
    timer.setSingleShot(oneShot);
}

}  // namespace

TChartTimers::TChartTimers(ICoalesceClock& clock, std::function<void()> onMainGraph)
    : tmrMainGraph(clock, std::move(onMainGraph))
{
    constexpr bool OneShot = true, Repeats = false;
    Define(tmrDelay, "tmrDelay", 5, OneShot);
    Define(tmrminute, "tmrminute", 500, Repeats);
    Define(tmrCKOREDERSTATL2, "tmrCKOREDERSTATL2", 10, OneShot);
    Define(tmrDelayIndustIdx, "tmrDelayIndustIdx", 800, OneShot);
    Define(TmrIndustRelation, "TmrIndustRelation", 6000, OneShot);
    Define(TmrIndustIdxRelaBid, "TmrIndustIdxRelaBid", 6000, Repeats);
    Define(tmrRequestMult, "tmrRequestMult", 3000, OneShot);
    Define(tmrIsPersonHold, "tmrIsPersonHold", 6000, OneShot);
    Define(tmrCKDDEL2, "tmrCKDDEL2", 6000, OneShot);
    Define(tmrCKMAINHOLDSTATL2, "tmrCKMAINHOLDSTATL2", 6000, Repeats);
    Define(tmrCKDISPERSEHOLDSTATL2, "tmrCKDISPERSEHOLDSTATL2", 6000, Repeats);
    Define(Timer2, "Timer2", 100, OneShot);
    Define(tmrShortTrv, "tmrShortTrv", 1, OneShot);
    tmrMainGraph.Restart();
}

void TChartTimers::Enable(QTimer& timer)
{
    // Calling start() on a running QTimer begins its interval again, so frequent calls could put
    // off the tick forever. A timer of 6000 ms enabled again after 4000 ms still fires 2000 ms
    // later.
    if (!timer.isActive())
        timer.start();
}

void TChartTimers::DisableSender(QObject* sender)
{
    // The cast gives null for a null sender or one that is not a timer, and the call then does
    // nothing.
    if (auto* timer = qobject_cast<QTimer*>(sender))
        timer->stop();
}

}  // namespace IntradayChartL2
