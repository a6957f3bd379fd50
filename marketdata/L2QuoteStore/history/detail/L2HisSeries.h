#pragma once

// What the level-2 history container does with a series of dated records,
// apart from holding it: dates and their flag digits, the day merges, the
// running day and the alignment to the level-1 bars.

#include "L2QuoteStore_export.h"
#include "L2QuoteStore/files/L2Records.h"

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/HistoryMerge.h"

#include "sharedtypes/Structure.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace L2QuoteStore {

using QuoteStore::THisDataInfo;

// A stored date: flag * 100000000 + date, the flag only on a history's first
// record (and, from the server, on a day-increment history's last).
inline constexpr std::int32_t L2FlagUnit = 100000000;
constexpr std::int32_t L2PlainDate(std::int32_t date) { return date % L2FlagUnit; }
constexpr std::int32_t L2FlagOf(std::int32_t date) { return date / L2FlagUnit; }

// Flag digits of a day history.
inline constexpr std::int32_t NoOlderHistoryFlag = 1;   // no older history exists
inline constexpr std::int32_t YearBeforeFlag = 2;       // the oldest year held is the one before the record's
inline constexpr std::int32_t ReachesLatestFlag = 4;    // last record: the history reaches the latest trading day

// The series oldest first: a series whose last record is older than its
// first comes back reversed.
template <typename Item>
std::vector<Item> L2Ascending(std::vector<Item> series)
{
    if (series.size() >= 2 && L2PlainDate(series.back().Date) < L2PlainDate(series.front().Date))
        std::reverse(series.begin(), series.end());
    return series;
}

// The day merge of two ascending series: one record per date, oldest first,
// the held record kept on an equal date; records dated 0 are dropped.
template <typename Item>
std::vector<Item> L2MergeDays(const std::vector<Item>& held, const std::vector<Item>& received)
{
    return QuoteStore::MergeDayRecords(held, received, [](const Item& item) { return L2PlainDate(item.Date); });
}

// Takes the flag digit off the first record; the flag.
template <typename Item>
std::int32_t TakeL2Flag(std::vector<Item>& series)
{
    if (series.empty())
        return 0;
    const std::int32_t flag = L2FlagOf(series.front().Date);
    series.front().Date = L2PlainDate(series.front().Date);
    return flag;
}

// What a day history's flag digit says of the history whose first record is dated firstDate.
L2QUOTESTORE_EXPORT THisDataInfo WithDayFlag(THisDataInfo info, std::int32_t flag, std::int32_t firstDate);
// The flag digit that says what info says of a history whose first record is dated firstDate.
L2QUOTESTORE_EXPORT std::int32_t DayFlagOf(const THisDataInfo& info, std::int32_t firstDate);

// Whether a minute history reaches the latest trading day: its newest day
// before today is the previous trading date.
template <typename Item>
bool MinutesReachLatestDay(const std::vector<Item>& series, std::int32_t today, std::int32_t previousDay)
{
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        const std::int32_t day = L2MinuteStampDay(it->Date, today);
        if (day != today)
            return day == previousDay;
    }
    return false;
}

// The running day as the newest record: a zero record dated today is
// appended when the newest is of an earlier day, then write(record) puts the
// live values in. An empty history stays empty.
template <typename Item, typename Write>
std::vector<Item> WithRunningDay(std::vector<Item> series, std::int32_t today, Write write)
{
    if (series.empty())
        return series;
    if (series.back().Date != today) {
        Item record{};
        record.Date = today;
        series.push_back(record);
    }
    write(series.back());
    return series;
}

// One record per bar: a bar receives the record of its date (minute bars:
// the stamp modulo 100000000), every other bar a zero record.
template <typename Item>
std::vector<Item> AlignToBars(const THisData& bars, const std::vector<Item>& records)
{
    std::vector<Item> aligned(bars.size());
    // The records come oldest first, so a record's bar is most often the one after the last found.
    std::int32_t last = -1;
    for (const Item& record : records) {
        const auto date = static_cast<std::uint32_t>(L2PlainDate(record.Date));
        const std::size_t next = static_cast<std::size_t>(last + 1);
        if (last >= 0 && next >= bars.size())
            break;
        if (last >= 0 && bars[next].Date == date) {
            last = static_cast<std::int32_t>(next);
        } else {
            std::int32_t position = 0;
            last = QuoteStore::THisData2::QuickFind(bars, date, position, static_cast<std::int32_t>(bars.size()) - 1, 0)
                       ? position
                       : -1;
        }
        if (last >= 0)
            aligned[static_cast<std::size_t>(last)] = record;
    }
    return aligned;
}

// The sums of the records dated fromDate..toDate (either order), dated 0.
L2QUOTESTORE_EXPORT TL2ParaItem SumOrders(const std::vector<TL2ParaItem>& records, std::int32_t fromDate, std::int32_t toDate);

}  // namespace L2QuoteStore
