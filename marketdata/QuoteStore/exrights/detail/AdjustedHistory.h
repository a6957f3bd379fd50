#pragma once

// Ex-rights adjustment of bar arrays: the bars on one side of each event's
// date are rescaled so that prices before and after it compare.

#include "QuoteStore_export.h"
#include "QuoteStore/exrights/detail/QuanData.h"

#include "sharedtypes/Structure.h"

namespace QuoteStore {

// Which side of an event is rescaled: forward the bars before its ex-rights
// bar, backward the bars from it on.
enum class QuanDirection { Forward, Backward };

// Rescales bars for one event in place. The ex-rights bar is the first bar
// (not the first of the array) dated on or after the event whose predecessor
// is dated before it; without one nothing changes. A rescaled bar whose open
// comes out as 0 keeps its values, and an event whose share factor or rights
// factor is not positive changes nothing.
QUOTESTORE_EXPORT void ApplyQuanEvent(THisData& bars, const TQuanDataItem& event, QuanDirection direction);

// The copy of bars adjusted by events (in the stored order, newest first)
// relative to date: forward applies every event dated on or before date, from
// the first to the last; backward every event dated on or after it, from the
// last to the first. The fixed-date methods, and any other value, leave the
// copy as it is.
QUOTESTORE_EXPORT THisData AdjustHisData(const THisData& bars, const TQuanData& events, int date,
                                         TUseQuanMethod method);

}  // namespace QuoteStore
