#pragma once

#include "ZorControl/general/notice/AsynDownDataNoticeRole.h"

namespace IntradayChartL2 {

struct TChartParts;
class IChartSecurity;
class INoticeCentre;
class INoticeWindow;

// The chart window's own receivers of the data centres' notices: the
// servers' re-initialisation, the red-green markers and the index data
// (for the forecast marker after the close), and the K-line information
// mines, whose handler is the window's. All are active from creation.
class TNoticeReceivers {
public:
    // Uses the charts, price panels, FStringgridL2Bot and FSGridIndustIdx of the parts.
    TNoticeReceivers(const TChartParts& parts, IChartSecurity& security, INoticeWindow& window, INoticeCentre& centre);

    // value 0: the servers finished re-initialising; every pane is emptied.
    void CSHDataChange(QObject* sender, int value);
    // value: the code number whose markers changed.
    void AddnrRedGreenDataChange(QObject* sender, int value);
    void AddnrHideRedGreenForeDataChange(QObject* sender, int value);

    ZorControl::TAsynDownDataNoticeRole CSH;
    ZorControl::TAsynDownDataNoticeRole asyndwndtntcrlDataDownCKKLineMine;
    ZorControl::TAsynDownDataNoticeRole AddnrRedGreen;
    ZorControl::TAsynDownDataNoticeRole AddnrHideRedGreenFore;

private:
    const TChartParts& parts_;
    IChartSecurity& security_;
    INoticeCentre& centre_;
};

}  // namespace IntradayChartL2
