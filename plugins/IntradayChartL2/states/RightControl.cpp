#include "IntradayChartL2/states/RightControl.h"

namespace IntradayChartL2 {

TRightControl::TRightControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

}  // namespace IntradayChartL2
