#pragma once

#include <QtGlobal>

#include <array>

namespace dataserver {

// One level of an order book; price 0 and volume 0 where the book has no
// order on that level.
struct BookLevel {
    double price = 0;
    qint64 volume = 0;
    bool operator==(const BookLevel&) const = default;
};

inline constexpr int bookDepth = 5;

// A security as the market shows it at one moment. Prices in yuan (points for
// an index), volumes in shares, amounts in yuan; volume and amount count from
// the start of the day. Fields that mean nothing for the security (the book of
// an index, the member counts of a stock) stay 0.
struct QuoteSnapshot {
    quint32 moment = 0;  // hhmmss
    double previousClose = 0;
    double last = 0;
    double open = 0;  // open, high and low stay 0 until the first trade
    double high = 0;
    double low = 0;
    qint64 volume = 0;
    double amount = 0;
    qint64 lastVolume = 0;  // the cumulative volume a minute before
    std::array<BookLevel, bookDepth> bids{};
    std::array<BookLevel, bookDepth> asks{};
    qint64 totalBidVolume = 0;  // of the whole book, beyond its five levels
    qint64 totalAskVolume = 0;
    // The day's deals so far that the buyer made (outside) and the seller made
    // (inside); together the volume once the opening match has traded.
    qint64 outsideVolume = 0;
    qint64 insideVolume = 0;
    double riseSpeed = 0;    // percent change over the last five minutes
    double volumeRatio = 0;  // volume against the usual volume of the time traded
    // Indexes only.
    int upCount = 0;
    int downCount = 0;
    int sameCount = 0;
    double equalWeighted = 0;  // the members' equal-weighted return on the index's previous close

    bool operator==(const QuoteSnapshot&) const = default;
    // The same market figures, whatever the moment.
    bool sameFigures(const QuoteSnapshot& other) const
    {
        QuoteSnapshot timeless = other;
        timeless.moment = moment;
        return *this == timeless;
    }
};

}  // namespace dataserver
