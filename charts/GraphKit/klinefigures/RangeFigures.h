#pragma once

#include "GraphKit_export.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace GraphKit {

class TBaseKLine;

// The figures of a run of bars that the range-statistics box shows.
struct TRangeFigures {
    float PrevClose = 0;
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Close = 0;
    std::int32_t HighPos = 0;
    std::int32_t LowPos = 0;
    double Volume = 0;
    double Amount = 0;
    float Change = 0;
    float ChangePercent = 0;
    float AmplitudePercent = 0;
    float Mean = 0;
    float Turnover = 0;  // volume over circulating shares
    int UpCount = 0;
    int DownCount = 0;
};

// The same change figures of the reference index over the range's dates.
struct TIndexRangeFigures {
    float Change = 0;
    float ChangePercent = 0;
    float AmplitudePercent = 0;
};

// Where the range lies: bars first..last of the series; startIndex is the
// selection's start, which decides the previous close (bar 0 has none, so its
// open stands in).
struct TRangeSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    std::int32_t StartIndex = 0;
};

// All zeros for a span outside the bars. circulation is the circulating
// shares of a stock, 0 for an index (no turnover).
GRAPHKIT_EXPORT TRangeFigures RangeFigures(const TBaseKLine& kline, TRangeSpan span, float circulation);
// The same over any chart's bars: isUpAt(i) tells whether a flat bar i counts
// as rising, and useQuanDate is the chart's fixed ex-rights date (0 for none).
GRAPHKIT_EXPORT TRangeFigures RangeFigures(const THisData& bars, std::int32_t useQuanDate,
                                           const std::function<bool(std::int32_t)>& isUpAt, TRangeSpan span,
                                           float circulation);

// The index bars that cover the stock bars' first and last dates; all zeros
// when the index does not cover them or a price the figures divide by is 0.
// Minute bars are matched by day: currentYear stands in for the year their
// stamps lack.
GRAPHKIT_EXPORT TIndexRangeFigures IndexRangeFigures(const THisData& stockBars, TRangeSpan span,
                                                     const THisData& indexBars, THistoryPeriod period,
                                                     float stockPrevClose, int currentYear);

// A range's first or last date: "yyyy.MM.dd" for day, week and month bars,
// "M月d日 hh:mm" for minute bars, empty for other periods.
GRAPHKIT_EXPORT QString RangeDateText(std::int32_t date, THistoryPeriod period);

// Decimals of the range box's prices.
GRAPHKIT_EXPORT int RangePriceDecimals(bool isIndex, int marketType);

// Volume in shares as lots: "亿", "万" and "手" units in the fly-data box,
// "亿手", "万手" and "手" in the range box.
enum class TVolumeUnits { FlyData, RangeBox };
GRAPHKIT_EXPORT QString VolumeText(double volume, TVolumeUnits units);
// Amount in yuan: "亿", "万", or hundreds with no unit.
GRAPHKIT_EXPORT QString AmountText(double amount);

}  // namespace GraphKit
