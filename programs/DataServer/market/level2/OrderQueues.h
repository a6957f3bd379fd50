#pragma once

#include "dataserver_export.h"

#include "DataServer/market/level2/Level2Orders.h"

#include <optional>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct MarketMoment;
struct Security;

// One order waiting at a price.
struct QueuedOrder {
    qint64 volume = 0;  // shares
    Level2OrderType type = Level2OrderType::Ordinary;
    bool operator==(const QueuedOrder&) const = default;
};

// The orders at a security's best bid or best ask at one moment, in time
// priority. They add up to the first level of the level-1 book of the same
// moment; a side without a first level (the asks at limit up, the bids at
// limit down, a suspended security, a moment before the call auction) has
// price 0 and no orders.
struct DATASERVER_EXPORT OrderQueue {
    quint32 time = 0;  // hhmmss: the minute the book stands for, the clock's moment before the open
    OrderSide side = OrderSide::Buy;
    double price = 0;
    std::vector<QueuedOrder> orders;

    qint64 volume() const;
    bool operator==(const OrderQueue&) const = default;
};

// A big or extra-big order seen at the head of a side's queue.
struct BigQueuedOrder {
    quint32 time = 0;  // hhmmss of the minute it was seen in
    double price = 0;
    qint64 volume = 0;
    OrderSide side = OrderSide::Buy;
    Level2OrderType type = Level2OrderType::Big;
    bool operator==(const BigQueuedOrder&) const = default;
};

// The order queues at the best prices, split from the level-1 books of the
// live quotes: a level's volume is split into orders of the sizes
// drawOrderLots gives, drawn from the seed, the security, the day, the minute
// and the side, so that the same moment always shows the same queue. Safe to
// use from any thread.
class DATASERVER_EXPORT OrderQueues {
public:
    // The big orders a day's queue list keeps, the latest ones.
    static constexpr int mostBigOrders = 100;

    // The quotes must outlive the queues.
    explicit OrderQueues(const MarketQuotes& quotes) : quotes_(quotes) {}

    // Nothing for a moment whose day the calendar does not cover.
    std::optional<OrderQueue> at(const Security& security, const MarketMoment& moment, OrderSide side) const;
    // The big and extra-big orders of the side's queue in each minute of the
    // moment's trading day up to the moment's minute, oldest first: the last
    // mostBigOrders of them.
    std::vector<BigQueuedOrder> bigOrders(const Security& security, const MarketMoment& moment, OrderSide side) const;

private:
    const MarketQuotes& quotes_;
};

}  // namespace dataserver
