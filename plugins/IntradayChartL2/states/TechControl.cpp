#include "IntradayChartL2/states/TechControl.h"

namespace IntradayChartL2 {

TTechControl::TTechControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

}  // namespace IntradayChartL2
