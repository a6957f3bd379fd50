#pragma once

#include "GraphKit/klinefigures/RangeFigures.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <cstdint>

namespace ZorControl {
struct TKLineChartState;
}

namespace IntradayChartL2 {

// Where the user's range selection lies on the chart's shown bars.
struct TAreaStatSelection {
    int FirstIndex = 0;  // the selection's first and last bar index
    int LastIndex = 0;
    int LeftBar = 0;  // the bar under the selection's left side
};

// What the figures need of the chart and the security besides the bars.
struct TAreaStatInputs {
    ZorControl::THistoryPeriod Period = ZorControl::hpDay;
    bool IsIndex = false;
    std::int32_t UseQuanDate = 0;  // the fixed ex-rights date, 0 for none
    // As the quote store keeps it: in hands of 100 shares, so that bar volume
    // (shares) over it is the turnover in percent.
    float Circulation = 0;
    int CurrentYear = 0;  // stands in for the year minute bars lack
};

// The range-statistics window's figures of the selected bars and of the
// reference index over the same dates.
struct TAreaStatFigures {
    GraphKit::TRangeSpan Span;
    GraphKit::TRangeFigures Stock;
    GraphKit::TIndexRangeFigures Index;
};

// The bars from the one under the left side on, as many as the selection
// holds. An index has no turnover and shows no average price.
TAreaStatFigures AreaStatFigures(const ZorControl::THisData& bars,
                                                        const ZorControl::THisData& indexBars,
                                                        TAreaStatSelection selection, const TAreaStatInputs& inputs);

// The selection of the chart as it stands.
TAreaStatSelection SelectionOf(const ZorControl::TKLineChartState& chart);

}  // namespace IntradayChartL2
