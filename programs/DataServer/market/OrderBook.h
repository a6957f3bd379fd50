#pragma once

#include "dataserver_export.h"

#include "DataServer/market/QuoteSnapshot.h"

#include <QDate>

#include <optional>

namespace dataserver {

class DayPath;
struct Security;

// The five-level book of a security around its last price, on the security's
// price step: the best bid at the last price, the best ask one step above.
// No level lies above the limit-up price or below the limit-down price, so a
// security at its limit up has no asks and one at its limit down no bids (its
// asks start at the last price). Sizes are drawn in lots of 100 from the
// security's key of the day and the minute, so the same moment shows the same
// book.
struct DATASERVER_EXPORT OrderBook {
    std::array<BookLevel, bookDepth> bids{};
    std::array<BookLevel, bookDepth> asks{};
    qint64 totalBidVolume = 0;
    qint64 totalAskVolume = 0;

    // The key of one security's books of one day, from the seed, the
    // security and the day.
    static quint64 dayKey(const Security& security, QDate date, quint64 seed);
    // minuteKey tells the moments of a day apart: a minute slot, or a value
    // below 0 for the moments before the first slot.
    static OrderBook make(const Security& security, const DayPath& path, double last, quint64 dayKey, int minuteKey);
};

}  // namespace dataserver
