#pragma once

#include "IntradayChartL2/notices/ChartRequests.h"
#include "IntradayChartL2/notices/ChartTimers.h"
#include "IntradayChartL2/notices/NoticeDispatch.h"
#include "IntradayChartL2/notices/NoticeReceivers.h"
#include "IntradayChartL2/notices/TimerHandlers.h"

namespace IntradayChartL2 {

// The chart window's notice handling, timers and data requests, wired: each
// timer's tick runs its handler with the timer as sender, the chart redraw
// timer running from the start. The window makes one and owns it; what is
// handed in must outlive it.
class TChartNotices {
public:
    TChartNotices(const TChartParts& parts, INoticeWindow& window, INoticeCentre& centre, IChartSecurity& security,
                  IQuoteRequests& requests, ICoalesceClock& clock);

    TChartTimers Timers;
    TChartRequests Requests;
    TTimerHandlers Handlers;
    TNoticeDispatch Dispatch;
    TNoticeReceivers Receivers;

private:
    void Wire(INoticeWindow& window);
};

}  // namespace IntradayChartL2
