/*
 * Finds the cancelled big orders of an exchange's A shares for a day and picks the largest of each
 * side up to a given moment. make builds the orders of each share on several threads and merges
 * the cancellations into one list by time; day keeps such lists by exchange and date. largest
 * splits a day's list into buys and sells and lets addLargest rank each.
 */
#include "DataServer/market/level2/CancelledOrders.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/OnThreads.h"

#include <algorithm>

namespace dataserver {
namespace {

// The largest of one side, largest first; the earlier first among equals.
void addLargest(std::vector<CancelledOrder>& list, std::vector<CancelledOrder> side)
{
    const auto larger = [](const CancelledOrder& a, const CancelledOrder& b) {
        return a.record.volume > b.record.volume;
    };
    // The side arrives in time order, and only a stable sort keeps the earlier of two equal
    // volumes in front.
    std::stable_sort(side.begin(), side.end(), larger);
    // A side may have fewer entries than the limit, or none.
    const std::size_t kept = std::min<std::size_t>(side.size(), CancelledOrders::mostPerSide);
    list.insert(list.end(), side.begin(), side.begin() + std::ptrdiff_t(kept));
}

}  // namespace

std::vector<CancelledOrder> CancelledOrders::largest(Exchange exchange, const MarketMoment& moment) const
{
    std::vector<CancelledOrder> list;
    if (!moment.minuteSlot || !moment.tradingDay.isValid())
        return list;
    std::vector<CancelledOrder> buys;
    std::vector<CancelledOrder> sells;
    for (const CancelledOrder& cancel : *day(exchange, moment.tradingDay)) {
        // Stopping here relies on the list's time order: once one slot is too late, the rest are
        // too.
        if (cancel.record.slot > *moment.minuteSlot)
            break;
        (cancel.record.side == OrderSide::Buy ? buys : sells).push_back(cancel);
    }
    addLargest(list, std::move(buys));
    addLargest(list, std::move(sells));
    return list;
}

std::shared_ptr<const std::vector<CancelledOrder>> CancelledOrders::day(Exchange exchange, QDate date) const
{
    return days_.get({exchange, date},
                     [&] { return std::make_shared<const std::vector<CancelledOrder>>(make(exchange, date)); });
}

std::vector<CancelledOrder> CancelledOrders::make(Exchange exchange, QDate date) const
{
    const std::vector<const Security*> shares = aSharesOf(market_.universe(), exchange);
    // Sized before the threads start and not resized by them; each call appends only to the
    // element of its own share, so no lock is needed.
    std::vector<std::vector<CancelledOrder>> ofShares(shares.size());
    onThreads(shares.size(), [&](std::size_t i) {
        const Security& security = *shares[i];
        const DayOrders day = DayOrders::make(security, DayPath::make(security, date, market_.seed()), date, market_.seed());
        for (const OrderRecord& record : day.all())
            if (record.cancel && isBigOrder(record.type))
                ofShares[i].push_back({&security, record});
    });
    std::vector<CancelledOrder> cancels;
    // Joined in the order of the shares, not in the order the threads finish. With the stable sort
    // below, cancellations of equal time keep that order, so the list comes out the same on each
    // run.
    for (const std::vector<CancelledOrder>& ofShare : ofShares)
        cancels.insert(cancels.end(), ofShare.begin(), ofShare.end());
    std::stable_sort(cancels.begin(), cancels.end(), [](const CancelledOrder& a, const CancelledOrder& b) {
        return a.record.time < b.record.time;
    });
    return cancels;
}

}  // namespace dataserver
