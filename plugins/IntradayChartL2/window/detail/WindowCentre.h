#pragma once

#include "IntradayChartL2/notices/NoticeCentre.h"

#include "GraphKit/types/ChartTypes.h"

namespace IntradayChartL2 {

// A state that has nothing to do.
class TIdleState final : public INoticeState, public INoticeRightState {
public:
    void RequestData() override {}
    void UpdateData() override {}
    void UpdateData(unsigned, bool) override {}
    void RegHisIndexData(int, THistoryPeriod) override {}
    void RegHisStockData(int, THistoryPeriod) override {}
};

// The chart window's control centre: the display type, the two-K-line
// layout, the page last entered and the chart states.
class TWindowCentre {
public:
    GraphKit::TGraphDisplayType DisplayType = GraphKit::TGraphDisplayType::gdtMinute;
    bool MultKLine = false;
    int PageAddressNo = 0;
    TIdleState Idle;
};

}  // namespace IntradayChartL2
