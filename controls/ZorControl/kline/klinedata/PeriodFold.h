#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <span>

// Folding bars into longer ones. A folded bar keeps the first bar's open and
// takes the last bar's close, the extreme high and low and the sums of amount
// and volume; it takes the last bar's date unless told otherwise.
namespace ZorControl::PeriodFold {

// The K-line control dates a week bar by its last day; GraphKit's K-line model
// by its first.
enum class TWeekDate { LastDay, FirstDay };
// A day opens a new week when it lies more than 4 calendar days after the
// week's first day or falls earlier in the week (Sunday first) than that day.
ZORCONTROL_EXPORT THisData ChangeDayToWeek(std::span<const THisDataItem> days,
                                           TWeekDate date = TWeekDate::LastDay);
// A day opens a new month when its year or month differs from the day
// before's: two Mays a year apart with no bar between stay two months.
ZORCONTROL_EXPORT THisData ChangeDayToMonth(std::span<const THisDataItem> days);
// Groups of 3, 6 or 12 five-minute bars for periods 5, 6 and 7, counted by array
// position from the first bar; other periods return the bars as they are.
ZORCONTROL_EXPORT THisData Change5MinToMin(THistoryPeriod period, std::span<const THisDataItem> bars);

}  // namespace ZorControl::PeriodFold
