#pragma once

#include "dataserver_export.h"

#include "DataServer/market/QuoteSnapshot.h"

#include <array>

namespace dataserver {

class DayPath;
struct Security;

inline constexpr int level2Depth = 10;

// The ten-level book of a security at one moment. Its first five levels and
// its side totals are those of the level-1 snapshot; the five below them go on
// one price step at a time, never beyond the day's limits, and hold part of
// the orders the totals count beyond the fifth level. A side without a fifth
// level (near a limit, or empty) has nothing deeper.
struct DATASERVER_EXPORT Level2Book {
    std::array<BookLevel, level2Depth> bids{};
    std::array<BookLevel, level2Depth> asks{};
    qint64 totalBidVolume = 0;
    qint64 totalAskVolume = 0;
    // Volume-weighted prices of the ten levels shown of each side; 0 for an empty side.
    double shownBidPrice = 0;
    double shownAskPrice = 0;

    // dayKey is the key of the security's level-1 books of the day
    // (OrderBook::dayKey); the deeper levels are drawn from it and the five
    // levels above, so the same moment shows the same book.
    static Level2Book make(const Security& security, const DayPath& path, const QuoteSnapshot& quote,
                           quint64 dayKey);

    bool operator==(const Level2Book&) const = default;
};

}  // namespace dataserver
