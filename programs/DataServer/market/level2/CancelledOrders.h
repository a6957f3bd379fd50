#pragma once

#include "dataserver_export.h"

#include "DataServer/market/level2/DayOrders.h"

#include <QDate>

#include <memory>
#include <mutex>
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
// (some tenths of a second), and the days asked last are kept. Safe to use
// from any thread.
class DATASERVER_EXPORT CancelledOrders {
public:
    enum class Exchange { Shanghai, Shenzhen };

    // Cancellations of each side a list holds at most.
    static constexpr int mostPerSide = 10;
    static constexpr std::size_t keptDays = 4;

    // The market must outlive the lists.
    explicit CancelledOrders(const Market& market) : market_(market) {}

    // The largest cancellations by volume of the moment's trading day up to
    // the moment's minute slot: of each side at most mostPerSide, buys first,
    // each side's largest first. None before the open.
    std::vector<CancelledOrder> largest(Exchange exchange, const MarketMoment& moment) const;

private:
    struct Day {
        Exchange exchange;
        QDate date;
        std::shared_ptr<const std::vector<CancelledOrder>> cancels;  // in time order
    };

    std::shared_ptr<const std::vector<CancelledOrder>> day(Exchange exchange, QDate date) const;
    std::vector<CancelledOrder> make(Exchange exchange, QDate date) const;

    const Market& market_;
    mutable std::mutex mutex_;
    mutable std::vector<Day> days_;  // asked last at the end
};

}  // namespace dataserver
