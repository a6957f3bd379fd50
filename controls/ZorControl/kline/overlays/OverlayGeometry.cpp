#include "ZorControl/kline/overlays/OverlayGeometry.h"

#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/BarSearch.h"
#include "ZorControl/quote/intraday/layout/MinuteLayout.h"

#include <cmath>

namespace ZorControl::KLineOverlays {

namespace {

int paneHeight(const TKLineChartState& state)
{
    return state.Geometry.KLineRect.Bottom - state.Geometry.KLineRect.Top;
}

// The price's share of the range from the lowest price up; NaN stays NaN and rounds to 0.
double shareOfRange(const TKLineChartState& state, double price)
{
    return (price - state.Data.MinPrice) / (double(state.Data.MaxPrice) - state.Data.MinPrice);
}

}  // namespace

bool HasPriceScale(const TKLineChartState& state)
{
    const double range = double(state.Data.MaxPrice) - state.Data.MinPrice;
    return std::isfinite(range) && range > 0 && paneHeight(state) > 0;
}

int PriceY(const TKLineChartState& state, double price)
{
    const int top = state.Geometry.KLineRect.Top;
    if (!HasPriceScale(state))
        return top;
    return top + RoundReal((1.0 - shareOfRange(state, price)) * paneHeight(state));
}

int PriceYFromBottom(const TKLineChartState& state, double price)
{
    const int bottom = state.Geometry.KLineRect.Bottom;
    if (!HasPriceScale(state))
        return bottom;
    return bottom - RoundReal(shareOfRange(state, price) * paneHeight(state));
}

bool HasWindow(const TKLineChartState& state)
{
    const TKLineView& view = state.Data.View;
    const int count = int(state.Data.HisData.size());
    return count > 0 && view.ViewStartPos >= 0 && view.ViewStartPos <= view.ViewEndPos && view.ViewEndPos < count;
}

int WindowBarOf(const TKLineChartState& state, std::int64_t date)
{
    if (!HasWindow(state))
        return -1;
    return BarSearch::LookForPos(state.Data.HisData, date, state.Data.View.ViewStartPos, state.Data.View.ViewEndPos);
}

bool AreaStatShown(const TKLineChartState& state)
{
    return state.Data.AreaStat.Active;
}

}  // namespace ZorControl::KLineOverlays
