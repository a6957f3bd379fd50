/*
 * Works out a starting selection from the visible bars and price scale, and puts two dates in
 * order; both functions are pure and keep no state.
 */
#include "IntradayChartL2/rangestat/ScopeSelection.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>
#include <limits>

namespace IntradayChartL2 {

TInitialScope InitialScope(const ZorControl::THisData& bars, const TScopeView& view)
{
    TInitialScope scope;
    scope.Last = view.ViewEndPos;
    // With Last at 119 this gives 100, so 20 bars, or fewer if the view starts later.
    scope.First = std::max(scope.Last - 19, view.ViewStartPos);
    if (view.MaxPrice == view.MinPrice)
        return scope;
    // The bars after the first one; a one-bar selection takes its own bar.
    const int from = scope.Last > scope.First ? scope.First + 1 : scope.First;
    float high = std::numeric_limits<float>::lowest();
    float low = std::numeric_limits<float>::max();
    for (int i = std::max(from, 0); i <= scope.Last && i < int(bars.size()); ++i) {
        high = std::max(high, bars[std::size_t(i)].High);
        low = std::min(low, bars[std::size_t(i)].Low);
    }
    // Still crossed when no bar lay in range; the indexes are then returned without a top and
    // bottom.
    if (high < low)
        return scope;
    const double span = double(view.PriceBottom) - view.PriceTop;
    const auto y = [&](float price) {
        const double share = (double(price) - view.MinPrice) / (double(view.MaxPrice) - view.MinPrice);
        return int(view.PriceBottom - ZorControl::RoundReal(share * span));
    };
    // For prices 10 to 20 over pixels 200 to 0, a high of 15 lies at 100 and gives top 102; a low
    // of 12 lies at 160 and gives bottom 158.
    scope.TopBottom = std::pair{std::max(y(high) + 2, view.PriceTop), std::min(y(low) - 2, view.PriceBottom)};
    return scope;
}

std::pair<std::int32_t, std::int32_t> ScopeDates(std::uint32_t firstDate, std::uint32_t lastDate)
{
    const auto [from, to] = std::minmax(firstDate, lastDate);
    return {std::int32_t(from), std::int32_t(to)};
}

}  // namespace IntradayChartL2
