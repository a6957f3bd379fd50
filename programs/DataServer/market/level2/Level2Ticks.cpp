/*
 * Splits a day's deals into numbered level-2 ticks and finds ticks by time. splitDeal does the
 * split both for a whole day at once and for Level2TickStream, which draws slots as the clock
 * reaches them and hands out each tick once. The searches by time are binary and need the ticks in
 * time order. Indexes get no ticks.
 */
#include "DataServer/market/level2/Level2Ticks.h"

#include "DataServer/market/DayPathCache.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingSession.h"

#include <algorithm>

namespace dataserver {

namespace {

// Volumes in whole hundreds split by 100 shares, others by single shares: 1200 is 12 lots, 1250 is
// 1250 lots of one.
qint64 lotOf(const Deal& deal)
{
    return deal.volume % 100 == 0 ? 100 : 1;
}

// Splits one deal into its trades, numbered on from nextIndex.
void splitDeal(const Deal& deal, qint64& nextIndex, std::vector<Level2Tick>& ticks)
{
    const qint64 lot = lotOf(deal);
    const qint64 lots = deal.volume / lot;
    const qint64 trades = Level2Ticks::tradesOf(deal);
    // Goes by the average amount of a trade at the deal's own count, not the clamped one, so a
    // deal's ticks share one type; the floor of 1 avoids dividing by zero.
    const Level2OrderType type =
        level2OrderTypeOf(deal.price * double(deal.volume) / double(std::max<quint32>(deal.tradeCount, 1)));
    for (qint64 trade = 0; trade < trades; ++trade) {
        // The first trades take the remainder, so the shares add up to the deal: 1000 shares in 3
        // trades become 400, 300 and 300.
        const qint64 tradeLots = lots / trades + (trade < lots % trades ? 1 : 0);
        ticks.push_back({nextIndex++, deal.time, deal.slot, deal.price, tradeLots * lot, deal.side, type});
    }
}

}  // namespace

// Its trade count, but at least one lot each.
qint64 Level2Ticks::tradesOf(const Deal& deal)
{
    // A count of 50 on 300 shares is cut to 3; a count or volume of 0 still gives one trade.
    return std::clamp<qint64>(deal.tradeCount, 1, std::max<qint64>(deal.volume / lotOf(deal), 1));
}

Level2Ticks Level2Ticks::of(const DayDeals& deals)
{
    Level2Ticks ticks;
    qint64 count = 0;
    for (const Deal& deal : deals.all())
        count += tradesOf(deal);
    ticks.ticks_.reserve(size_t(count));
    qint64 nextIndex = 1;
    for (const Deal& deal : deals.all())
        splitDeal(deal, nextIndex, ticks.ticks_);
    return ticks;
}

Level2Ticks Level2Ticks::make(const Security& security, QDate date, quint64 seed)
{
    return of(DayDeals::make(security, date, seed));
}

std::vector<Level2Tick>::const_iterator Level2Ticks::end(QTime time) const
{
    return std::upper_bound(ticks_.begin(), ticks_.end(), time,
                            [](QTime moment, const Level2Tick& tick) { return moment < tick.time; });
}

std::span<const Level2Tick> Level2Ticks::between(QTime after, QTime upTo) const
{
    const auto first = end(after);
    // Holds the ticks later than after and no later than upTo; the max makes the range empty when
    // upTo comes first.
    return {first, std::max(first, end(upTo))};
}

std::span<const Level2Tick> Level2Ticks::latest(QTime time, qsizetype count) const
{
    const auto last = end(time);
    const qsizetype taken = std::clamp<qsizetype>(count, 0, last - ticks_.begin());
    return {last - taken, last};
}

std::vector<Level2Tick> Level2Ticks::latestBig(QTime time, qsizetype count) const
{
    std::vector<Level2Tick> big;
    // Walks back from the moment to stop once count are found, then reverses them to oldest first.
    for (auto tick = std::make_reverse_iterator(end(time)); tick != ticks_.rend() && qsizetype(big.size()) < count;
         ++tick)
        if (tick->isBig())
            big.push_back(*tick);
    std::reverse(big.begin(), big.end());
    return big;
}

Level2TickStream::Level2TickStream(const MarketQuotes& quotes, const Security& security, QDate date) : date_(date)
{
    if (market_type::isIndex(security.marketType))
        return;
    day_ = quotes.securityDay(security, date);
    deals_ = std::make_unique<DealStream>(security, day_->path, day_->auction, date, quotes.market().seed());
}

Level2TickStream::~Level2TickStream() = default;

std::vector<Level2Tick> Level2TickStream::upTo(QTime time)
{
    // An earlier time than before does not turn the stream back.
    reached_ = std::max(reached_, time);
    // A slot's deals are at its minute, the first slot's opening match at 09:25 before it.
    const auto slotBegins = [](int slot) { return slot == 0 ? QTime(9, 25) : minuteSlotTime(slot); };
    // Slots are drawn whole once they begin; ticks later than the time reached wait in drawn_ for
    // a later call.
    while (deals_ && deals_->nextSlot() < minuteSlotCount && slotBegins(deals_->nextSlot()) <= reached_)
        for (const Deal& deal : deals_->upTo(deals_->nextSlot()))
            splitDeal(deal, nextIndex_, drawn_);
    const auto due = std::upper_bound(drawn_.begin(), drawn_.end(), reached_,
                                      [](QTime moment, const Level2Tick& tick) { return moment < tick.time; });
    std::vector<Level2Tick> ticks(drawn_.begin(), due);
    drawn_.erase(drawn_.begin(), due);
    return ticks;
}

std::shared_ptr<const Level2Ticks> Level2TickDays::of(const Security& security, QDate date) const
{
    // Keyed by the security's address, so the same object must be passed for a kept day to be
    // found.
    return kept_.get({&security, date}, [&] { return make(security, date); });
}

std::shared_ptr<const Level2Ticks> Level2TickDays::make(const Security& security, QDate date) const
{
    if (market_type::isIndex(security.marketType))
        return std::make_shared<const Level2Ticks>();
    const std::shared_ptr<const SecurityDay> day = quotes_.securityDay(security, date);
    return std::make_shared<const Level2Ticks>(
        Level2Ticks::of(DayDeals::make(security, day->path, day->auction, date, quotes_.market().seed())));
}

}  // namespace dataserver
