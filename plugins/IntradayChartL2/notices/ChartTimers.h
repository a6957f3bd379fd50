#pragma once

#include "IntradayChartL2/notices/CoalescingTimer.h"

#include <QTimer>

#include <functional>

namespace IntradayChartL2 {

// The chart window's timers, named as its form names them, with their
// intervals; only the chart redraw runs from the start. The one-shot ones
// stop after one tick; the others run until their handler or the window
// stops them.
class TChartTimers {
public:
    // onMainGraph is the redraw, run on the clock; the clock must outlive the timers.
    TChartTimers(ICoalesceClock& clock, std::function<void()> onMainGraph);

    // Starts a stopped timer; a running one keeps its due time.
    static void Enable(QTimer& timer);
    // Stops the timer when the sender is one; a direct call of a handler
    // passes another sender and changes no timer.
    static void DisableSender(QObject* sender);

    TCoalescingTimer tmrMainGraph;
    QTimer tmrDelay;
    QTimer tmrminute;
    QTimer tmrCKOREDERSTATL2;
    QTimer tmrDelayIndustIdx;
    QTimer TmrIndustRelation;
    QTimer TmrIndustIdxRelaBid;
    QTimer tmrRequestMult;
    QTimer tmrIsPersonHold;
    QTimer tmrCKDDEL2;
    QTimer tmrCKMAINHOLDSTATL2;
    QTimer tmrCKDISPERSEHOLDSTATL2;
    QTimer Timer2;
    QTimer tmrShortTrv;
};

}  // namespace IntradayChartL2
