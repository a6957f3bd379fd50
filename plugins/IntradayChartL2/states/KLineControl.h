#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

namespace ZorControl {
class TKLineVcl;
}

namespace IntradayChartL2 {

// The K-line state of one K-line chart: KLineOne (the current security, data
// module slot 0) or KLineTwo (the second security of the two-chart layout, slot 1).
class INTRADAYCHARTL2_EXPORT TKLineControl : public TState {
public:
    TKLineControl(TMControlCenter& centre, TStateContext context);

    void Dispense() override;

    void Bind(ZorControl::TKLineVcl* chart) { chart_ = chart; }
    ZorControl::TKLineVcl* BoundChart() const { return chart_; }

private:
    TMControlCenter& centre_;
    TStateContext context_;
    ZorControl::TKLineVcl* chart_ = nullptr;
};

}  // namespace IntradayChartL2
