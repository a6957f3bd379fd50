#pragma once

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

namespace ZorControl {
class TKLineVcl;
}

namespace IntradayChartL2 {

// The K-line state of one K-line chart: KLineOne (the current security, data
// module slot 0) or KLineTwo (the second security of the two-chart layout, slot 1).
class TKLineControl : public TState {
public:
    TKLineControl(TMControlCenter& centre, TStateContext context);

    void InitData() override;
    void RequestData() override;
    void UpdateData() override;
    void UpdateThemeColor() override;
    void SysInitData() override {}
    void Dispense() override;
    void RegHisIndexData(int codeNum, THistoryPeriod period) override;
    void RegHisStockData(int codeNum, THistoryPeriod period) override;

    void Bind(ZorControl::TKLineVcl* chart) { chart_ = chart; }
    ZorControl::TKLineVcl* BoundChart() const { return chart_; }
    // The data-module slot: 0 for the chart named "KLineOne", 1 for any other.
    int Slot() const;

private:
    // The bound chart, KLineOne while none is bound.
    ZorControl::TKLineVcl& Chart() const;

    TMControlCenter& centre_;
    TStateContext context_;
    ZorControl::TKLineVcl* chart_ = nullptr;
};

}  // namespace IntradayChartL2
