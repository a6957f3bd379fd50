/*
 * Copies the panes and the price and volume limits out of the chart state, so a scale must be
 * built anew after these change.
 */
#include "ZorControl/kline/bars/detail/BarScale.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"

namespace ZorControl::KLineBars {

TBarScale::TBarScale(const TKLineChartState& chart)
    : kPane_(chart.Geometry.KLineRect),
      volumePane_(chart.Geometry.VolumeRect),
      maxPrice_(chart.Data.MaxPrice),
      minPrice_(chart.Data.MinPrice),
      maxVolume_(chart.Data.MaxVolume)
{
}

}  // namespace ZorControl::KLineBars
