#pragma once

// Merging a downloaded or file series into a held history array. Every
// function takes ascending arrays and gives a new one; none holds a lock.

#include "QuoteStore/history/HistoryBuckets.h"
#include "QuoteStore_export.h"
#include "sharedtypes/Structure.h"

#include <QString>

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

// The day merge: a date-ordered union in which the held item wins on an equal
// date. Zero dates are dropped.
QUOTESTORE_EXPORT THisData MergeDaySeries(const THisData& held, const THisData& downloaded);

// The week or month merge. A downloaded bar that falls into the bucket of a
// held bar replaces it and keeps the held bar's date; on an equal date the
// held bar wins. Dates come out without the no-older-data mark.
QUOTESTORE_EXPORT THisData MergeBucketSeries(const THisData& held, const THisData& downloaded,
                                             BucketTest sameBucket);

// The debug line for a series that held repeated dates.
QUOTESTORE_EXPORT QString MergeErrorText(const QString& codeText, const THisData& before,
                                         const THisData& after);

}  // namespace QuoteStore
