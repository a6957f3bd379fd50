#pragma once

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

#include <memory>

namespace GraphKit {
class ITechCalcEngine;
}

namespace ZorControl {
class TKLineVcl;
class TTechVcl;
}

namespace IntradayChartL2 {

// The indicator state: drives the indicator pane TechVcl1 under KLineOne.
class TTechControl : public TState {
public:
    TTechControl(TMControlCenter& centre, TStateContext context);
    ~TTechControl() override;

    // The pane takes KLineOne's security and view and computes its indicator
    // over the bars the engine holds.
    void InitData() override;
    // The pane takes KLineOne's view and bars and computes its indicator over them.
    void UpdateData() override;
    void UpdateThemeColor() override;
    // The pane shows the indicator before or after its own in the parameter store's order.
    void PriorTech() override;
    void NextTech() override;
    void SysInitData() override {}
    void Dispense() override {}

private:
    const GraphKit::ITechParamSource& TechParams() const;
    // The shared engine, given the parameter store on first use.
    GraphKit::ITechCalcEngine& Engine();
    void CopyView(ZorControl::TTechVcl& pane, const ZorControl::TKLineVcl& chart) const;
    // The multi-line values, then the pane's indicator with its markers;
    // false when the pane's indicator is not computed.
    bool Compute(ZorControl::TTechVcl& pane, ZorControl::TKLineVcl& chart);
    void ComputeMultiLine(ZorControl::TTechVcl& pane);

    TMControlCenter& centre_;
    TStateContext context_;
    std::shared_ptr<GraphKit::ITechCalcEngine> engine_;
    bool engineHasParams_ = false;
};

}  // namespace IntradayChartL2
