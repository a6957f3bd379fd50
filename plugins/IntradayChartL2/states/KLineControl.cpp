#include "IntradayChartL2/states/KLineControl.h"

namespace IntradayChartL2 {

TKLineControl::TKLineControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

void TKLineControl::Dispense()
{
    centre_.ReleaseControl();
    if (centre_.GetCount() <= 0)
        centre_.UseKLineControl();
    else
        centre_.UseMinuteControl();
}

}  // namespace IntradayChartL2
