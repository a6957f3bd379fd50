#pragma once

#include "ZorControl_export.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ZorControl {

using THisData = std::vector<THisDataItem>;

// One field of every bar, e.g. BarColumn(bars, &THisDataItem::Close).
inline std::vector<float> BarColumn(std::span<const THisDataItem> bars, float THisDataItem::*field)
{
    std::vector<float> column(bars.size());
    std::ranges::transform(bars, column.begin(), [field](const THisDataItem& bar) { return bar.*field; });
    return column;
}

// An ex-rights entry's date, compared with base dates as the bars' dates are:
// as the unsigned number it is.
inline constexpr std::int64_t QuanDay(const TQuanDataItem& entry) { return std::int64_t(entry.QuanDate); }

// How prices before or after ex-rights dates are adjusted; the control stores
// quanNone when no adjustment is shown.
enum TUseQuanMethod : int {
    quanForward = 0,
    quanBackward = 1,
    quanFixedForward = 2,
    quanFixedBackward = 3,
    quanNone = 4,
};
inline constexpr bool IsBackwardQuan(int method) { return method == quanBackward || method == quanFixedBackward; }
inline constexpr bool IsForwardQuan(int method) { return method == quanForward || method == quanFixedForward; }

// The distribution of traded volume over prices, one bucket per cent.
struct TVolumeChip {
    std::int32_t ChipLow = 0;
    std::int32_t ChipBase = 0;  // price in cents of bucket 0
    std::int32_t ChipHigh = 0;
    float ChipMax = 0;
    std::int32_t ChipCount = 0;
    std::vector<float> ChipBuckets;
};

// 1 day, 2 week, 3 month, 4..7 five, fifteen, thirty and sixty minutes, 8 custom.
using THistoryPeriod = int;
inline constexpr THistoryPeriod hpDay = 1;
inline constexpr THistoryPeriod hpWeek = 2;
inline constexpr THistoryPeriod hpMonth = 3;
inline constexpr THistoryPeriod hpMin5 = 4;
inline constexpr THistoryPeriod hpMin15 = 5;
inline constexpr THistoryPeriod hpMin30 = 6;
inline constexpr THistoryPeriod hpMin60 = 7;
inline constexpr THistoryPeriod hpCustom = 8;
inline constexpr bool IsMinutePeriod(THistoryPeriod period) { return period >= hpMin5 && period <= hpMin60; }
// Day, week and month bars are adjusted for ex-rights events; minute bars never
// (the GraphKit K-line series adjusts the same periods).
inline constexpr bool IsQuanPeriod(THistoryPeriod period) { return period >= hpDay && period <= hpMonth; }

// The period's caption and unit; empty outside 0..8.
ZORCONTROL_EXPORT QString KLinePeriodName(THistoryPeriod period);
ZORCONTROL_EXPORT QString KLinePeriodUnit(THistoryPeriod period);
// Five-minute bars per bar of periods 5..7; 0 for every other period.
ZORCONTROL_EXPORT int KLineFoldFactor(THistoryPeriod period);

struct TKLineZoom {
    int CandleWidth;  // pixels
    int BarSpacing8;  // distance between neighbouring bars, in eighths of a pixel
};
inline constexpr int KLineMaxZoom = 20;
inline constexpr int KLineDefaultZoom = 12;
inline constexpr std::array<TKLineZoom, KLineMaxZoom + 1> KLineZoomTable{{
    {1, 7},  {1, 8},  {1, 9},  {2, 10}, {2, 12}, {2, 14}, {2, 16}, {2, 20},  {2, 24},   {3, 28},   {3, 32},
    {3, 40}, {5, 48}, {5, 56}, {7, 64}, {7, 80}, {11, 112}, {15, 144}, {19, 192}, {25, 280}, {40, 440},
}};

enum TKLineDisplayMode { kdmKVT, kdmKV, kdmK, kdmKT, kdmT, kdmV };
enum TKLineType { ktCandle, ktAmerican, ktSingle };
enum TMouseDragMode { mdmFlyData, mdmAreaStatResult, mdmResize, mdmKLIne, mdmAreaStat, mdmAreaStatResize, mdmNone };
enum TScopeStatType { sstNone, sstStockInfo, sstHugeBill };
enum TKShapeEngineType { KSNone, KSDialyse, KSSearch, KSBlock };

}  // namespace ZorControl
