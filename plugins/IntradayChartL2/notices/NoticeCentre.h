#pragma once

#include "sharedtypes/Structure.h"

namespace IntradayChartL2 {

// A state of the control centre, as the notices drive it.
class INoticeState {
public:
    virtual ~INoticeState() = default;
    virtual void RequestData() = 0;
    virtual void UpdateData() = 0;
    virtual void RegHisIndexData(int codeNum, THistoryPeriod period) = 0;
    virtual void RegHisStockData(int codeNum, THistoryPeriod period) = 0;
};

// The right-pane state: all parts, or a set of parts with the call-auction flag.
class INoticeRightState {
public:
    virtual ~INoticeRightState() = default;
    virtual void UpdateData() = 0;
    virtual void UpdateData(unsigned parts, bool callAuction) = 0;
};

// The control centre (MControlCenter) as the notices reach it; the window
// implements it over the centre.
class INoticeCentre {
public:
    static constexpr int KLineDisplay = 1;

    virtual ~INoticeCentre() = default;
    // 0 intraday, 1 K-line.
    virtual int GetDisplayType() = 0;
    virtual bool IsMultKLine() = 0;
    // The current state redraws its charts.
    virtual void UpdateData() = 0;
    virtual INoticeState& GetMinuteControlState() = 0;
    virtual INoticeState& GetKLineControl() = 0;
    virtual INoticeState& GetKLineControlTwo() = 0;
    virtual INoticeState& GetTechControlState() = 0;
    virtual INoticeRightState& GetRightControlState() = 0;
};

}  // namespace IntradayChartL2
