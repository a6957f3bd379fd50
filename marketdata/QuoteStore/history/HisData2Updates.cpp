// The container's operations that fold the live quote into its arrays. Each
// works on a copy of the array and publishes it whole, holding the container's
// lock from the read to the publication so no period switch comes between.

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/detail/HistoryBars.h"

#include "ZorShare100/TimeUtil.h"

namespace QuoteStore {

namespace {

using ZorShare100::TTimeUtil;

// Braces fill TRunningQuote by member order. The six floats look alike to the compiler, so a
// swapped pair would build and be stored in the wrong column.
TRunningQuote runningQuote(std::int32_t date, float open, float high, float low, float close, float amount,
                           float volume)
{
    return {static_cast<std::uint32_t>(date), open, high, low, close, amount, volume};
}

// Serves the stock and the index snapshot alike. A NaN fails the test too, and a positive
// TodayOpen gives the slot builders a usable price when the first minute has none.
template <typename Now>
bool pricesAboveZero(const Now& now)
{
    return now.TodayOpen > 0 && now.NowPrice > 0 && now.TodayHigh > 0 && now.TodayLow > 0 && now.PrevClose > 0;
}

// Gives the mainland table the int(int) shape that rebuildIndexBars takes as slotMoment.
int mainlandSlotMoment(int slot)
{
    return TTimeUtil::OffsetToMoment(slot);
}

}  // namespace

// Folds into whichever array is selected. When FoldRunningDay declines the quote, the copy is
// thrown away and the published array stays as it was.
void THisData2::UpdateNowToHisData(std::int32_t date, float open, float high, float low, float close, float amount,
                                   float volume)
{
    std::lock_guard guard(lock_);
    THisData bars = *arrayOf(current_);
    if (FoldRunningDay(bars, runningQuote(date, open, high, low, close, amount, volume)))
        replaceCurrent(std::move(bars));
}

// base lives on in the container between calls, so it needs the lock as much as the array does.
// FoldRunningBucket may fill it in even when it returns false and nothing is published.
void THisData2::updateRunningBucket(TWMHisDataItem& base, BucketTest sameBucket, const THisDataItem& quote)
{
    std::lock_guard guard(lock_);
    THisData bars = *arrayOf(current_);
    if (FoldRunningBucket(bars, base.Bar, quote, sameBucket))
        replaceCurrent(std::move(bars));
}

// The fold goes to the selected array, so the week period must be current for SameIsoWeek to meet
// week bars.
void THisData2::UpdateNowToWeekHisData(std::int32_t date, float open, float high, float low, float close,
                                       float amount, float volume)
{
    updateRunningBucket(lastWeekData_, SameIsoWeek, runningQuote(date, open, high, low, close, amount, volume));
}

void THisData2::UpdateNowToMonthHisData(std::int32_t date, float open, float high, float low, float close,
                                        float amount, float volume)
{
    updateRunningBucket(lastMonthData_, SameCalendarMonth, runningQuote(date, open, high, low, close, amount, volume));
}

// A moment whose offset is zero or below changes nothing. The bars go to the minute array by name,
// whereas the index variants write to the selected array.
void THisData2::UpdateMinuteToHisData(std::int32_t date, std::int32_t moment, const TLocadStockNowData& now,
                                      std::span<const TStockMinuteDataItem> minutes)
{
    if (TTimeUtil::MomentToOffset(moment) <= 0 || !pricesAboveZero(now) || minutes.empty())
        return;
    std::lock_guard guard(lock_);
    THisData bars = *minHisData_;
    RebuildStockFiveMinuteBars(bars, static_cast<std::uint32_t>(date), now.TodayOpen, minutes);
    replace(ArrayKind::Min, std::move(bars));
}

void THisData2::UpdateMinuteToHisData(std::int32_t date, std::int32_t moment, const TLocadIndexNowData& now,
                                      std::span<const TIndexMinuteDataItem> minutes)
{
    if (TTimeUtil::MomentToOffset(moment) > 0)
        rebuildIndexBars(date, now, minutes, MainlandSlotCount, mainlandSlotMoment);
}

void THisData2::UpdateAHMinuteToHisData(std::int32_t date, std::int32_t moment, const TLocadIndexNowData& now,
                                        std::span<const TIndexMinuteDataItem> minutes)
{
    if (HongKongMomentToSlot(moment) > 0)
        rebuildIndexBars(date, now, minutes, HongKongSlotCount, HongKongSlotMoment);
}

// slotCount and slotMoment must describe the same market: the count decides where the day's last
// bar may open, the function supplies the time stamps.
void THisData2::rebuildIndexBars(std::int32_t date, const TLocadIndexNowData& now,
                                 std::span<const TIndexMinuteDataItem> minutes, std::size_t slotCount,
                                 int (*slotMoment)(int))
{
    if (!pricesAboveZero(now) || minutes.empty())
        return;
    std::lock_guard guard(lock_);
    THisData bars = *arrayOf(current_);
    RebuildIndexFiveMinuteBars(bars, static_cast<std::uint32_t>(date), now.TodayOpen, minutes, slotCount,
                               slotMoment);
    replaceCurrent(std::move(bars));
}

}  // namespace QuoteStore
