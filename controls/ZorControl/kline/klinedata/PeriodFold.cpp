/*
 * Folds a run of bars into longer ones in a single pass. Each public function supplies only the
 * test for where a new group opens; Fold starts a bar there and merges the following ones into it.
 * Bars must come in time order, since the tests look back at earlier bars and the close is taken
 * from the last one merged.
 */
#include "ZorControl/kline/klinedata/PeriodFold.h"

#include "ZorControl/kline/klinedata/KLineDates.h"

#include <algorithm>

namespace ZorControl::PeriodFold {

namespace {

void Merge(THisDataItem& into, const THisDataItem& bar, bool takeDate)
{
    if (takeDate)
        into.Date = bar.Date;
    into.High = std::max(into.High, bar.High);
    into.Low = std::min(into.Low, bar.Low);
    into.Close = bar.Close;
    into.Amount += bar.Amount;
    into.Volume += bar.Volume;
}

// opensNew(first bar of the current group, previous bar, position, bar)
template <typename OpensNew>
THisData Fold(std::span<const THisDataItem> bars, OpensNew opensNew, bool takeDate = true)
{
    THisData folded;
    std::size_t groupFirst = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i == 0 || opensNew(bars[groupFirst], bars[i - 1], i, bars[i])) {
            // The group starts as a copy of its first bar, so whatever Merge leaves alone, keeps
            // that bar's value.
            folded.push_back(bars[i]);
            groupFirst = i;
        } else {
            Merge(folded.back(), bars[i], takeDate);
        }
    }
    return folded;
}

}  // namespace

THisData ChangeDayToWeek(std::span<const THisDataItem> days, TWeekDate date)
{
    const auto opensNewWeek = [](const THisDataItem& weekFirst, const THisDataItem&, std::size_t,
                                 const THisDataItem& day) {
        const QDate first = KLineDates::TDateDate(weekFirst.Date);
        const QDate dayDate = KLineDates::TDateDate(day.Date);
        // Both tests are needed: Monday to the next Monday has the same weekday but is 7 days on,
        // while Thursday to the next Monday is only 4 days on but has a lower weekday.
        return first.daysTo(dayDate) > 4 || KLineDates::DayOfWeek(day.Date) < KLineDates::DayOfWeek(weekFirst.Date);
    };
    return Fold(days, opensNewWeek, date == TWeekDate::LastDay);
}

THisData ChangeDayToMonth(std::span<const THisDataItem> days)
{
    return Fold(days, [](const THisDataItem&, const THisDataItem& previous, std::size_t, const THisDataItem& day) {
        return day.Date / 100 != previous.Date / 100;
    });
}

THisData Change5MinToMin(THistoryPeriod period, std::span<const THisDataItem> bars)
{
    const std::size_t factor = KLineFoldFactor(period);
    if (factor == 0)
        return THisData(bars.begin(), bars.end());
    // Groups are counted from the first bar passed in, not by the clock, so the input must begin
    // at a group's start.
    return Fold(bars, [factor](const THisDataItem&, const THisDataItem&, std::size_t position, const THisDataItem&) {
        return position % factor == 0;
    });
}

}  // namespace ZorControl::PeriodFold
