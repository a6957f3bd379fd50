#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <span>

// Price adjustment for ex-rights events: bonus and transfer shares, rights
// issues and cash dividends. Forward adjustment re-prices the bars before an
// event, backward adjustment the bars from it on; entries compound, each one
// working on the bars the entries before it have adjusted.
namespace ZorControl::ExRights {

// What becomes of a bar whose adjusted open is 0. The K-line control keeps
// the old bar; GraphKit's K-line model writes every adjusted bar back.
enum class TZeroOpenBar { KeepOld, Adjust };

// Applies one entry to bars (sorted by date). Nothing changes when no bar after
// the first is the first one on or after the entry's date; a step whose divisor
// would be 0 is skipped.
ZORCONTROL_EXPORT void UseOneQuan(const TQuanDataItem& entry, bool backward, std::span<THisDataItem> bars,
                                  TZeroOpenBar zeroOpen = TZeroOpenBar::KeepOld);
// Applies the entries relevant to base date useQuanDate in method order:
// backward methods from the last entry, taking those dated on or after the base
// date; forward methods from the first entry, taking those dated on or before it.
// False (and nothing changed) when useQuanDate is 0 or the method is none or
// no method at all.
ZORCONTROL_EXPORT bool UseQuans(std::span<const TQuanDataItem> entries, int method, std::int32_t useQuanDate,
                                std::span<THisDataItem> bars, TZeroOpenBar zeroOpen = TZeroOpenBar::KeepOld);
// The day of a marker's date-time stamp, yyyymmddhhnn or yyyymmddhhnnss.
ZORCONTROL_EXPORT std::int64_t StampDay(std::int64_t stamp);
// A red-green marker's price at stamp, re-priced by the entries as the bars are;
// basePrice unchanged for method none (or no method) or base date 0.
ZORCONTROL_EXPORT double RedGreenQuanPrice(std::int64_t stamp, double basePrice, std::span<const TQuanDataItem> entries,
                                           int method, std::int32_t useQuanDate);

}  // namespace ZorControl::ExRights
