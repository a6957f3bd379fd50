#pragma once

#include "dataserver_export.h"

#include "DataServer/KeptResults.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/Exchange.h"

#include <QDate>

#include <memory>
#include <utility>
#include <vector>

namespace dataserver {

class Market;
struct MarketMoment;
struct Security;

// One cancellation of an exchange's list.
struct CancelledOrder {
    const Security* security = nullptr;
    OrderRecord record;  // the cancellation: its time, and the order's time, price, volume and side
    bool operator==(const CancelledOrder&) const = default;
};

// The largest cancellations of big and extra-big orders (DayOrders) of an
// exchange's A shares. An exchange's day is drawn once, on several threads
// (some tenths of a second), while callers that want it meanwhile wait for
// it, and the days asked last are kept. Safe to use from any thread.
class DATASERVER_EXPORT CancelledOrders {
public:
    // Cancellations of each side a list holds at most.
    static constexpr int mostPerSide = 10;
    static constexpr std::size_t keptDays = 4;

    // The market must outlive the lists.
    explicit CancelledOrders(const Market& market) : market_(market) {}

    // The largest cancellations by volume of the moment's trading day up to
    // the moment's minute slot: of each side at most mostPerSide, buys first,
    // each side's largest first. None before the open.
    std::vector<CancelledOrder> largest(Exchange exchange, const MarketMoment& moment) const;
    // Every such cancellation of the exchange's day, in time order.
    std::shared_ptr<const std::vector<CancelledOrder>> day(Exchange exchange, QDate date) const;

private:
    std::vector<CancelledOrder> make(Exchange exchange, QDate date) const;

    const Market& market_;
    mutable KeptResults<std::pair<Exchange, QDate>, std::shared_ptr<const std::vector<CancelledOrder>>> days_{keptDays};
};

}  // namespace dataserver
