/*
 * Ties the K-line state to one chart, whose name gives the data slot, and picks the next state
 * after a release.
 */
#include "IntradayChartL2/states/KLineControl.h"

#include "IntradayChartL2/parts/ChartParts.h"

#include "ZorControl/kline/vcl/KLineVcl.h"

namespace IntradayChartL2 {

TKLineControl::TKLineControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

ZorControl::TKLineVcl& TKLineControl::Chart() const
{
    return chart_ ? *chart_ : *context_.Parts.KLineOne;
}

int TKLineControl::Slot() const
{
    return Chart().objectName() == QLatin1String("KLineOne") ? 0 : 1;
}

void TKLineControl::Dispense()
{
    centre_.ReleaseControl();
    // Read after the release: a count of 0 stays on the K-line, 1 goes to minutes.
    if (centre_.GetCount() <= 0)
        centre_.UseKLineControl();
    else
        centre_.UseMinuteControl();
}

}  // namespace IntradayChartL2
