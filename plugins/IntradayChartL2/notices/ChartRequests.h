#pragma once

#include <QString>

namespace IntradayChartL2 {

struct TChartParts;
class IChartSecurity;
class IQuoteRequests;
class INoticeCentre;
class INoticeWindow;

// The chart window's requests to the data centres for the current security,
// and the cancellation of its subscriptions when a chart page is left.
class TChartRequests {
public:
    // Uses MinuteVcl1, KLineOne and TechVcl1 of the parts; all must outlive it.
    TChartRequests(const TChartParts& parts, IChartSecurity& security, IQuoteRequests& requests,
                   INoticeWindow& window, INoticeCentre& centre);

    // On entering or updating a chart page: the red-green markers cleared
    // unless the page is the same security's sibling, then the data of the
    // K-line or the intraday state asked.
    void RequestHQData();
    // The level-2 minute statistics of the lower intraday pane of the caption.
    void ReqMinuteBotEx(const QString& tabCaption);
    // The history of a big-order or of a DDE indicator; other names ask nothing.
    void ReqParaL2Data(const QString& techName);
    void ReqDDEL2Data(const QString& techName);
    // The rise speed of a comma-separated list of codes.
    void RequestUpSpeed(const QString& codes);
    void RequestUpSpeedINDU(const QString& codes);
    // The past days of the multi-day intraday chart still missing.
    void MultDayMinuteReq(int codeNum);
    // dates: the days as ",d1,d2...", its leading comma dropped here.
    void SendHisRealCommand(int codeNum, const QString& dates);
    void UnsubCommand();

private:
    const TChartParts& parts_;
    IChartSecurity& security_;
    IQuoteRequests& requests_;
    INoticeWindow& window_;
    INoticeCentre& centre_;
};

}  // namespace IntradayChartL2
