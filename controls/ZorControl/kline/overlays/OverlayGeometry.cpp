/*
 * Turns prices and dates into pane positions for the marks drawn over the bars, with
 * KLineBars::TBarScale doing the price conversion. Without prices the results fall back to the
 * pane's top or bottom edge, so a caller that must tell a real position from the fallback asks
 * HasPriceScale first.
 */
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"

#include "ZorControl/kline/bars/detail/BarScale.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/BarSearch.h"

namespace ZorControl::KLineOverlays {

bool HasPriceScale(const TKLineChartState& state)
{
    return KLineBars::TBarScale(state).HasPrices();
}

int PriceY(const TKLineChartState& state, double price)
{
    const KLineBars::TBarScale scale(state);
    return scale.HasPrices() ? scale.PriceY(float(price)) : state.Geometry.KLineRect.Top;
}

int PriceYFromBottom(const TKLineChartState& state, double price)
{
    const KLineBars::TBarScale scale(state);
    return scale.HasPrices() ? scale.PriceYFromBottom(float(price)) : state.Geometry.KLineRect.Bottom;
}

// Only bars inside the view are searched, so a date outside it counts as not found.
int WindowBarOf(const TKLineChartState& state, std::int64_t date)
{
    if (!state.Data.HasWindow())
        return -1;
    return BarSearch::LookForPos(state.Data.HisData, date, state.Data.View.ViewStartPos, state.Data.View.ViewEndPos);
}

}  // namespace ZorControl::KLineOverlays
