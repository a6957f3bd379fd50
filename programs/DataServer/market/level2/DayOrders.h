#pragma once

#include "dataserver_export.h"

#include "DataServer/market/level2/Level2Orders.h"

#include <QDate>
#include <QTime>

#include <span>
#include <vector>

namespace dataserver {

class DayPath;
struct Security;

// One record of a security's order-by-order flow: an order coming in, or the
// cancellation of one that came earlier.
struct OrderRecord {
    qint64 recNo = 0;  // from 1, rising by one a record within the security's day
    int slot = 0;      // the minute slot it came in
    QTime time;        // to the second
    OrderSide side = OrderSide::Buy;
    double price = 0;
    qint64 volume = 0;  // shares
    Level2OrderType type = Level2OrderType::Ordinary;
    char kind = '2';       // '1' at market, '2' limit, 'U' at the best price of its own side
    bool cancel = false;   // the cancellation of the order that came at orderTime
    QTime orderTime;       // when the order came; time itself for an order
    bool operator==(const OrderRecord&) const = default;
};

// A tractor run: at least minimumRun orders of one side and size in one
// security, each within a minute of the one before. Planted in the order flow
// from the seed, the security and the date.
struct TractorRun {
    static constexpr int minimumRun = 5;

    std::vector<QTime> times;  // of its orders, rising
    OrderSide side = OrderSide::Buy;
    qint64 volume = 0;  // shares of each order
    double price = 0;   // of its first order; 0 in a plan

    int count() const { return int(times.size()); }
    qint64 totalVolume() const { return volume * count(); }
    bool operator==(const TractorRun&) const = default;
};

// The tractor runs planted in a security's orders of date, whatever its day:
// cheap, for rankings over a whole market, without prices. A suspended day
// or one without trades plants none of them.
DATASERVER_EXPORT std::vector<TractorRun> plannedTractorRuns(const Security& security, QDate date, quint64 seed);

// The orders of one security's trading day and their cancellations, in time
// order (that of their record numbers). Every minute slot with trades gets
// orders on both sides, the more the more the slot trades, priced at and
// around the slot's price, within the daily limits; a share of the orders
// drawn for the day (8 % to 25 %) is cancelled a few seconds to an hour after
// it came, on the same trading day. The planned tractor runs come on top,
// each order at its minute's price. A suspended day, or one without trades,
// has none. Drawn from the seed, the security and the date.
class DATASERVER_EXPORT DayOrders {
public:
    // At most this many orders of one side come in one minute slot.
    static constexpr int mostPerMinute = 10;

    // path is the security's day path of date.
    static DayOrders make(const Security& security, const DayPath& path, QDate date, quint64 seed);

    const std::vector<OrderRecord>& all() const& { return records_; }
    // Taken out of a day made for them alone.
    std::vector<OrderRecord> all() && { return std::move(records_); }
    // The records of the minute slots up to and including slot.
    std::span<const OrderRecord> upTo(int slot) const;
    // The tractor runs among the orders, with their prices.
    const std::vector<TractorRun>& tractorRuns() const { return tractorRuns_; }

    bool operator==(const DayOrders&) const = default;

private:
    DayOrders() = default;

    std::vector<OrderRecord> records_;
    std::vector<TractorRun> tractorRuns_;

    friend class DayOrdersBuilder;
};

}  // namespace dataserver
