#pragma once

#include "dataserver_export.h"

#include "DataServer/market/QuoteSnapshot.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/level2/Level2Book.h"

#include <QDate>
#include <QHash>
#include <QTime>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct MarketMoment;
struct Security;

// Which way a figure went since the minute before.
enum class Direction : std::uint32_t { Same = 0, Up = 1, Down = 2 };

// A stock as its level-2 figures show it at one moment: the level-1 snapshot
// of the moment, its ten-level book, the trades of the day so far and which
// way the book's weighted prices of its ten levels and the volumes of its
// whole sides went since the minute before.
struct DATASERVER_EXPORT Level2Quote {
    QuoteSnapshot quote;
    Level2Book book;
    quint64 tradeCount = 0;  // level-2 ticks of the day as far as the moment shows them (minuteReached)
    Direction shownBidMove = Direction::Same;
    Direction shownAskMove = Direction::Same;
    Direction wholeBidMove = Direction::Same;
    Direction wholeAskMove = Direction::Same;

    bool operator==(const Level2Quote&) const = default;
};

// The level-2 figures of the market's stocks at any moment, from the live
// quotes (MarketQuotes) and the day's level-2 ticks (Level2Ticks); the ticks of
// each stock's day are counted once and kept for the day on show. Safe to use from
// any thread.
class DATASERVER_EXPORT Level2Quotes {
public:
    // The quotes must outlive this.
    explicit Level2Quotes(const MarketQuotes& quotes);

    // The figures of a stock at a moment of the calendar, quote being its
    // snapshot of that moment (MarketQuotes::snapshot).
    Level2Quote at(const Security& stock, const QuoteSnapshot& quote, const MarketMoment& moment) const;
    // Makes ahead what at() makes once for a stock's day: its trades.
    void warm(const Security& stock, QDate date) const { tradeCounts(stock, date); }

private:
    // The ticks of a day up to each of its deals, by the deals' times.
    struct TradeCounts {
        std::vector<QTime> times;
        std::vector<quint64> upTo;
    };

    Level2Book bookOf(const Security& stock, const QuoteSnapshot& quote, QDate date) const;
    quint64 tradesAt(const Security& stock, const MarketMoment& moment) const;
    std::shared_ptr<const TradeCounts> tradeCounts(const Security& stock, QDate date) const;

    const MarketQuotes& quotes_;
    mutable std::mutex mutex_;
    mutable QDate countedDay_;
    mutable QHash<qint32, std::shared_ptr<const TradeCounts>> counts_;  // by code number
};

}  // namespace dataserver
