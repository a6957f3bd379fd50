#pragma once

// Merging a downloaded or file series into a held history array. The series
// functions take ascending arrays and give a new one; the container functions
// take the container's lock only inside its setters.

#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/history/detail/HistoryBuckets.h"
#include "QuoteStore_export.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace QuoteStore {

// A series with one item per date, ascending.
struct TOrderedSeries {
    THisData Items;
    bool DroppedRepeats = false;  // the series held a date more than once
};

// Drops every repeat of a date already met and turns a newest-first series
// round. A series of fewer than two items comes back as it is.
QUOTESTORE_EXPORT TOrderedSeries OrderHistorySeries(const THisData& series);

// Takes the no-older-data mark off the series (a reader or server puts it on
// the oldest item); true when an item carried it.
QUOTESTORE_EXPORT bool StripNoOlderDataMark(THisData& series);

// The day merge of two ascending series of any dated record: a date-ordered
// union in which the held record wins on an equal date. dateOf gives a
// record's date; a record dated zero, or not after the last one taken, is
// dropped.
template <typename Item, typename DateOf>
std::vector<Item> MergeDayRecords(const std::vector<Item>& held, const std::vector<Item>& downloaded, DateOf dateOf)
{
    std::vector<Item> result;
    result.reserve(held.size() + downloaded.size());
    std::uint32_t lastDate = 0;
    const auto take = [&](const Item& item) {
        const auto date = static_cast<std::uint32_t>(dateOf(item));
        if (date > lastDate) {
            result.push_back(item);
            lastDate = date;
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < held.size() && j < downloaded.size()) {
        const auto heldDate = dateOf(held[i]);
        const auto downloadedDate = dateOf(downloaded[j]);
        if (downloadedDate < heldDate) {
            take(downloaded[j++]);
        } else {
            if (downloadedDate == heldDate)
                ++j;
            take(held[i++]);
        }
    }
    for (; i < held.size(); ++i)
        take(held[i]);
    for (; j < downloaded.size(); ++j)
        take(downloaded[j]);
    return result;
}

// The day merge of bars.
QUOTESTORE_EXPORT THisData MergeDaySeries(const THisData& held, const THisData& downloaded);

// The week or month merge. A downloaded bar that falls into the bucket of a
// held bar replaces it and keeps the held bar's date; on an equal date the
// held bar wins. Dates come out without the no-older-data mark.
QUOTESTORE_EXPORT THisData MergeBucketSeries(const THisData& held, const THisData& downloaded,
                                             BucketTest sameBucket);

// Called with a series before and after its repeated dates were dropped.
using RepeatReport = std::function<void(const THisData& before, const THisData& after)>;

// The container side of the merges. Each puts the downloaded series in order
// (reporting repeats) and does nothing for an empty series; false then.
//
// Day: the series, its no-older-data mark taken off and recorded in the day
// state, merged into the day array; the day period is selected and loaded.
QUOTESTORE_EXPORT bool MergeDayHistory(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats);
// Week and month: merged by ISO week or calendar month; the period's state
// records that no older data exists and that it is up to date. An empty
// array simply takes the series and the selection stays.
QUOTESTORE_EXPORT bool MergeWeekHistory(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats);
QUOTESTORE_EXPORT bool MergeMonthHistory(IHisData2& his, const THisData& downloaded, const RepeatReport& onRepeats);
// Minute periods: the series replaces the array; the first minute period is
// selected, loaded and up to date.
QUOTESTORE_EXPORT bool MergeMinHistory(IHisData2& his, const THisData& downloaded);

// The debug line for a series that held repeated dates.
QUOTESTORE_EXPORT QString MergeErrorText(const QString& codeText, const THisData& before,
                                         const THisData& after);

}  // namespace QuoteStore
