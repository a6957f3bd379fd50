#pragma once

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace IntradayChartL2 {

// Where a big-order statistic starts when the chart has no selection yet: the
// last visible bars, at most 20.
struct TInitialScope {
    int First = 0;
    int Last = 0;
    // The selection's new top and bottom around the bars' prices; none while
    // the chart's price range is flat.
    std::optional<std::pair<int, int>> TopBottom;
};

// The chart's window and price scale, and the top and bottom of its price area.
struct TScopeView {
    int ViewStartPos = 0;
    int ViewEndPos = 0;
    float MaxPrice = 0;
    float MinPrice = 0;
    int PriceTop = 0;
    int PriceBottom = 0;
};

TInitialScope InitialScope(const ZorControl::THisData& bars, const TScopeView& view);

// The dates of a selection's first and last bar, earlier first, whichever
// way the selection was made.
std::pair<std::int32_t, std::int32_t> ScopeDates(std::uint32_t firstDate,
                                                                        std::uint32_t lastDate);

}  // namespace IntradayChartL2
