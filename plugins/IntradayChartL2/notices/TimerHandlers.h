#pragma once

class QObject;

namespace IntradayChartL2 {

struct TChartParts;
class IChartSecurity;
class IQuoteRequests;
class INoticeCentre;
class INoticeWindow;
class TChartRequests;
class TChartTimers;

// What one tick of each of the chart window's timers does. The sender is the
// timer, or the window for a direct call; only a timer sender is stopped.
class TTimerHandlers {
public:
    // Uses MinuteVcl1, KLineOne, KLineTwo, TechVcl1, L2Vcl1, FTechIndexTabs,
    // FSGridIndustIdx, FSGridIndustBid and FSGridRelationBid of the parts.
    TTimerHandlers(const TChartParts& parts, IChartSecurity& security, IQuoteRequests& requests,
                   INoticeWindow& window, INoticeCentre& centre, TChartRequests& chartRequests,
                   TChartTimers& timers);

    // The current state redraws its charts.
    void tmrMainGraphTimer();
    // The price panels and floating windows refresh.
    void tmrDelayTimer(QObject* sender);
    // The lower intraday pane's level-2 statistics, while the page is intraday.
    void tmrminuteTimer(QObject* sender);
    void tmrCKOREDERSTATL2Timer(QObject* sender);
    void tmrIsPersonHoldTimer(QObject* sender);
    void tmrMajorHoldReqTimer(QObject* sender);
    void tmrCKMAINHOLDSTATL2Timer(QObject* sender);
    void tmrCKDISPERSEHOLDSTATL2Timer(QObject* sender);
    void tmrCKDDEL2Timer(QObject* sender);
    void tmrDelayIndustIdxTimer(QObject* sender);
    void TmrIndustRelationTimer(QObject* sender);
    void TmrIndustIdxRelaBidTimer(QObject* sender);
    void tmrRequestMultTimer(QObject* sender);
    void Timer2Timer(QObject* sender);

private:
    const TChartParts& parts_;
    IChartSecurity& security_;
    IQuoteRequests& requests_;
    INoticeWindow& window_;
    INoticeCentre& centre_;
    TChartRequests& chartRequests_;
    TChartTimers& timers_;
};

}  // namespace IntradayChartL2
