#pragma once

#include "dataserver_export.h"

#include "DataServer/KeptResults.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/level2/Level2OrderType.h"

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct Security;
struct SecurityDay;

// One trade of a level-2 tick list.
struct DATASERVER_EXPORT Level2Tick {
    qint64 index = 0;  // from 1, rising by one within the security's day
    QTime time;        // to the second
    int slot = 0;      // the minute slot whose volume and amount it counts in
    double price = 0;  // yuan
    qint64 volume = 0;  // shares
    DealSide side = DealSide::Buy;
    Level2OrderType orderType = Level2OrderType::Ordinary;

    double amount() const { return price * double(volume); }
    bool isBig() const { return isBigOrder(orderType); }
    bool operator==(const Level2Tick&) const = default;
};

// The ticks of one security's trading day: each level-1 deal (DayDeals) split
// into its trades, at its moment, price and side, its volume shared out in
// whole lots as evenly as they go (the first trades taking a lot more), so
// that a minute's ticks add up to its deals and so to the minute's volume and
// amount. A tick's order type is the class of its deal's order amount (the
// deal's amount over its trades), the same class the money flow counts the
// deal in. No draws of its own: the deals decide everything.
class DATASERVER_EXPORT Level2Ticks {
public:
    static Level2Ticks of(const DayDeals& deals);
    // The ticks of a security's trading day drawn from the seed.
    static Level2Ticks make(const Security& security, QDate date, quint64 seed);
    // The ticks a deal splits into.
    static qint64 tradesOf(const Deal& deal);

    const std::vector<Level2Tick>& all() const& { return ticks_; }
    // Taken out of a day made for them alone.
    std::vector<Level2Tick> all() && { return std::move(ticks_); }
    // The ticks after one time and up to another, in time order.
    std::span<const Level2Tick> between(QTime after, QTime upTo) const;
    // The last count ticks at or before time.
    std::span<const Level2Tick> latest(QTime time, qsizetype count) const;
    // The last count big and extra-big ticks at or before time, oldest first.
    std::vector<Level2Tick> latestBig(QTime time, qsizetype count) const;

    bool operator==(const Level2Ticks&) const = default;

private:
    std::vector<Level2Tick>::const_iterator end(QTime time) const;

    std::vector<Level2Tick> ticks_;
};

// The ticks of one security's trading day as the day goes on: each minute
// slot's deals drawn once (DealStream) and split, numbered on from the ticks
// before, the same ticks Level2Ticks holds. A push of the ticks since the last
// costs the new minute's, not the day's. Use from one thread at a time.
class DATASERVER_EXPORT Level2TickStream {
public:
    // The quotes must outlive the stream.
    Level2TickStream(const MarketQuotes& quotes, const Security& security, QDate date);
    ~Level2TickStream();
    Level2TickStream(const Level2TickStream&) = delete;
    Level2TickStream& operator=(const Level2TickStream&) = delete;

    QDate date() const { return date_; }
    // The time of day the ticks given so far reach.
    QTime reached() const { return reached_; }
    // The ticks after reached() and up to time, in time order; time is not before reached().
    std::vector<Level2Tick> upTo(QTime time);

private:
    QDate date_;
    QTime reached_{0, 0};
    std::shared_ptr<const SecurityDay> day_;  // what the deals are drawn from
    std::unique_ptr<DealStream> deals_;              // none for an index
    std::vector<Level2Tick> drawn_;                  // drawn, not yet reached, in time order
    qint64 nextIndex_ = 1;
};

// The level-2 ticks of the securities asked for, each security's day made
// once and kept while it is asked for, the days asked for last kept (some
// hundreds of kilobytes each). Indexes have no ticks. Safe to use from any
// thread.
class DATASERVER_EXPORT Level2TickDays {
public:
    static constexpr std::size_t keptDays = 256;

    // The quotes must outlive this.
    explicit Level2TickDays(const MarketQuotes& quotes) : quotes_(quotes) {}

    std::shared_ptr<const Level2Ticks> of(const Security& security, QDate date) const;

private:
    std::shared_ptr<const Level2Ticks> make(const Security& security, QDate date) const;

    const MarketQuotes& quotes_;
    mutable KeptResults<std::pair<const Security*, QDate>, std::shared_ptr<const Level2Ticks>> kept_{keptDays};
};

}  // namespace dataserver
