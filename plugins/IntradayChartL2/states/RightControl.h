#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/control/ControlCenter.h"
#include "IntradayChartL2/control/State.h"

namespace IntradayChartL2 {

// The right-pane state: drives the price panels L1VclLOne, L1VclLTwo and L2Vcl1.
class INTRADAYCHARTL2_EXPORT TRightControl : public TState {
public:
    TRightControl(TMControlCenter& centre, TStateContext context);

    void SysInitData() override {}
    void Dispense() override {}

private:
    TMControlCenter& centre_;
    TStateContext context_;
};

}  // namespace IntradayChartL2
