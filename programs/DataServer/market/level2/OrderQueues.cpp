/*
 * Cuts the first level of a level-1 book into single waiting orders, keeping no state between
 * calls. at() reads the quote snapshot of the moment, builds a seed key for it and has split()
 * share the level's volume out. bigOrders() calls at() again for each minute slot of the day so
 * far and gathers the big orders it sees.
 */
#include "DataServer/market/level2/OrderQueues.h"

#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {
namespace {

// Bounds a queue's orders however deep the level: the last takes the rest.
constexpr std::size_t mostOrders = 5000;
// The moments before the first minute slot, as the books tell them apart.
constexpr int auctionMinuteKey = -2;
constexpr int preOpenMinuteKey = -1;

// Minute slots count from 0, so the negative keys keep the moments before the open apart from them
// and give them draws of their own.
int minuteKeyOf(const MarketMoment& moment)
{
    if (moment.minuteSlot)
        return *moment.minuteSlot;
    return moment.phase == SessionPhase::CallAuction ? auctionMinuteKey : preOpenMinuteKey;
}

std::vector<QueuedOrder> split(qint64 volume, double price, quint64 key)
{
    KeyedDraws draws(key);
    std::vector<QueuedOrder> orders;
    for (qint64 lots = volume / 100; lots > 0;) {
        const qint64 drawn = drawOrderLots(draws);
        // The last order is cut to what is left: 10 lots with draws of 3, 5 and 4 become 300, 500
        // and 200 shares. Once one short of mostOrders are queued, the next takes all remaining
        // lots, which also ends the loop.
        const qint64 taken = orders.size() + 1 == mostOrders ? lots : std::min(lots, drawn);
        lots -= taken;
        orders.push_back({taken * 100, level2OrderTypeOf(price * double(taken * 100))});
    }
    return orders;
}

}  // namespace

qint64 OrderQueue::volume() const
{
    qint64 sum = 0;
    for (const QueuedOrder& order : orders)
        sum += order.volume;
    return sum;
}

std::optional<OrderQueue> OrderQueues::at(const Security& security, const MarketMoment& moment, OrderSide side) const
{
    const std::optional<QuoteSnapshot> quote = quotes_.snapshot(security, moment);
    if (!quote)
        return std::nullopt;
    const int minuteKey = minuteKeyOf(moment);
    OrderQueue queue;
    queue.side = side;
    queue.time = moment.minuteSlot ? momentNumber(minuteSlotTime(minuteKey)) : quoteMoment(moment);
    const BookLevel& first = side == OrderSide::Buy ? quote->bids.front() : quote->asks.front();
    // An empty level still answers with its time and side set, which callers can tell from the
    // nullopt of a moment without a quote.
    if (first.volume <= 0)
        return queue;
    queue.price = first.price;
    // The key holds the minute and not the second, so a queue changes within a minute only if its
    // level does. The side is part of it so that bids and asks are drawn independently.
    const quint64 key = drawSeed(quotes_.market().seed(), DrawPurpose::Level2Orders, security.codeNumber(),
                                 moment.tradingDay.toJulianDay(), minuteKey, quint32(side));
    queue.orders = split(first.volume, first.price, key);
    return queue;
}

std::vector<BigQueuedOrder> OrderQueues::bigOrders(const Security& security, const MarketMoment& moment,
                                                   OrderSide side) const
{
    std::vector<BigQueuedOrder> big;
    if (!moment.minuteSlot || !moment.tradingDay.isValid())
        return big;
    for (int slot = 0; slot <= *moment.minuteSlot; ++slot) {
        const std::optional<OrderQueue> queue = at(security, slotMoment(moment.tradingDay, slot), side);
        for (const QueuedOrder& order : queue->orders)
            if (isBigOrder(order.type))
                big.push_back({queue->time, queue->price, order.volume, side, order.type});
    }
    // The slots were walked in time order, so the oldest are at the front: of 130 found, the first
    // 30 go.
    if (big.size() > std::size_t(mostBigOrders))
        big.erase(big.begin(), big.end() - mostBigOrders);
    return big;
}

}  // namespace dataserver
