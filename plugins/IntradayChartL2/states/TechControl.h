#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

namespace IntradayChartL2 {

// The indicator state: drives the indicator pane TechVcl1 under KLineOne.
class INTRADAYCHARTL2_EXPORT TTechControl : public TState {
public:
    TTechControl(TMControlCenter& centre, TStateContext context);

    void UpdateThemeColor() override;
    // The pane shows the indicator before or after its own in the parameter store's order.
    void PriorTech() override;
    void NextTech() override;
    void SysInitData() override {}
    void Dispense() override {}

private:
    const GraphKit::ITechParamSource& TechParams() const;

    TMControlCenter& centre_;
    TStateContext context_;
};

}  // namespace IntradayChartL2
