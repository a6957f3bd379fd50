/*
 * Ranks an exchange's A shares by each level-2 figure for every minute slot of a day. For each
 * share a table of figures by slot is filled from its ticks, its minute books and, where a ranking
 * needs them, its cancelled orders. Worker threads fill these tables independently, then offer
 * each value to the shared rankings under one lock. The finished day is kept by exchange and date,
 * so at() afterwards only picks the slot.
 */
#include "DataServer/market/level2/Level2Rankings.h"

#include "DataServer/market/DayPathCache.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/OnThreads.h"
#include "DataServer/market/OrderBook.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace dataserver {
namespace {

// Taken from the last enumerator, so a figure added after LargestCancelledSell would fall outside
// the table unless this changes too.
constexpr std::size_t figureCount = std::size_t(RankingFigure::LargestCancelledSell) + 1;
constexpr std::size_t slotCount = minuteSlotCount;

// One share's figures at the end of each minute slot.
class ShareFigures {
public:
    double operator()(int slot, RankingFigure figure) const { return figures_[std::size_t(slot)][std::size_t(figure)]; }

    // Tallies the trades by slot first, then carries a running total forward, so a slot without
    // trades repeats the figures before it. Trades of 300 shares in slot 0 and of 500 and 200 in
    // slot 2 give deal counts 1, 1, 3, largest volumes 300, 300, 500 and averages 300, 300, 333.3.
    void addTrades(const Level2Ticks& ticks)
    {
        std::array<Trades, slotCount> ofSlot{};
        for (const Level2Tick& tick : ticks.all())
            ofSlot[slotIndex(tick.slot)].add(tick.volume, tick.amount());
        Trades sofar;
        for (std::size_t slot = 0; slot < slotCount; ++slot) {
            sofar.add(ofSlot[slot]);
            set(slot, RankingFigure::DealCount, double(sofar.count));
            set(slot, RankingFigure::LargestDealVolume, double(sofar.largestVolume));
            set(slot, RankingFigure::LargestDealAmount, sofar.largestAmount);
            // Avoids dividing by zero; until the first trade the averages stay 0, which offer()
            // leaves out.
            if (sofar.count > 0) {
                set(slot, RankingFigure::AverageDealVolume, double(sofar.volume) / double(sofar.count));
                set(slot, RankingFigure::AverageDealAmount, sofar.amount / double(sofar.count));
            }
        }
    }

    // Accumulates over the slots as addTrades does, but by side and from the cancel records alone.
    void addCancellations(const DayOrders& orders)
    {
        std::array<Cancels, slotCount> ofSlot{};
        for (const OrderRecord& record : orders.all())
            if (record.cancel)
                ofSlot[slotIndex(record.slot)].add(record.side, record.volume);
        Cancels sofar;
        for (std::size_t slot = 0; slot < slotCount; ++slot) {
            sofar.add(ofSlot[slot]);
            set(slot, RankingFigure::CancelledBuyVolume, double(sofar.buys.volume));
            set(slot, RankingFigure::CancelledSellVolume, double(sofar.sells.volume));
            set(slot, RankingFigure::LargestCancelledBuy, double(sofar.buys.largest));
            set(slot, RankingFigure::LargestCancelledSell, double(sofar.sells.largest));
        }
    }

    void addBooks(const MarketQuotes& quotes, const Security& share, QDate date)
    {
        // Book volumes are the standing at each slot's end, so unlike trades and cancellations
        // they are not summed over the slots.
        for (std::size_t slot = 0; slot < slotCount; ++slot) {
            const OrderBook book = quotes.minuteBook(share, date, int(slot));
            set(slot, RankingFigure::BidVolume, double(book.totalBidVolume));
            set(slot, RankingFigure::AskVolume, double(book.totalAskVolume));
        }
    }

private:
    // Serves both as one slot's tally and as the day's running total; a single trade is added as a
    // tally of one.
    struct Trades {
        qint64 count = 0;
        qint64 volume = 0;
        double amount = 0;
        qint64 largestVolume = 0;
        double largestAmount = 0;

        void add(qint64 tradeVolume, double tradeAmount) { add(Trades{1, tradeVolume, tradeAmount, tradeVolume, tradeAmount}); }
        void add(const Trades& other)
        {
            count += other.count;
            volume += other.volume;
            amount += other.amount;
            largestVolume = std::max(largestVolume, other.largestVolume);
            largestAmount = std::max(largestAmount, other.largestAmount);
        }
    };
    struct Side {
        qint64 volume = 0;
        qint64 largest = 0;
        // Takes the volume and the largest order apart so that one order, which passes its volume
        // twice, and a whole tally can share it.
        void add(qint64 orderVolume, qint64 largestOrder)
        {
            volume += orderVolume;
            largest = std::max(largest, largestOrder);
        }
    };
    struct Cancels {
        Side buys;
        Side sells;
        void add(OrderSide side, qint64 volume) { (side == OrderSide::Buy ? buys : sells).add(volume, volume); }
        void add(const Cancels& other)
        {
            buys.add(other.buys.volume, other.buys.largest);
            sells.add(other.sells.volume, other.sells.largest);
        }
    };

    // A slot outside the day counts in the nearest one, -1 in slot 0 for instance, which keeps the
    // array access in range.
    static std::size_t slotIndex(int slot) { return std::size_t(std::clamp(slot, 0, int(slotCount) - 1)); }
    void set(std::size_t slot, RankingFigure figure, double value) { figures_[slot][std::size_t(figure)] = value; }

    std::array<std::array<double, figureCount>, slotCount> figures_{};
};

// Breaking ties by code number makes the order independent of which thread offers its share first.
bool ranksBefore(const RankingRow& a, const RankingRow& b)
{
    if (a.value != b.value)
        return a.value > b.value;
    return a.security->codeNumber() < b.security->codeNumber();
}

// Keeps the ranking sorted and at most rowCount long. When ten rows end with a value of 400, a row
// of 500 is inserted and the last drops out, while a row of 400 with a higher code number is
// turned away.
void offer(Ranking& ranking, const RankingRow& row)
{
    if (row.value <= 0)
        return;
    if (ranking.size() == Level2Rankings::rowCount && !ranksBefore(row, ranking.back()))
        return;
    ranking.insert(std::upper_bound(ranking.begin(), ranking.end(), row, ranksBefore), row);
    if (ranking.size() > Level2Rankings::rowCount)
        ranking.pop_back();
}

// Relies on the four cancellation figures standing together in the enum, from CancelledBuyVolume
// to LargestCancelledSell.
bool countsCancellations(std::span<const RankingFigure> figures)
{
    return std::ranges::any_of(figures, [](RankingFigure figure) {
        return figure >= RankingFigure::CancelledBuyVolume && figure <= RankingFigure::LargestCancelledSell;
    });
}

}  // namespace

std::span<const RankingFigure> Level2Rankings::figuresOf(Exchange exchange)
{
    using enum RankingFigure;
    // A figure's position is its sort type, so reordering changes which ranking a sort type gets.
    // The arrays are static because the returned span only points into them.
    static constexpr std::array shanghai{LargestDealVolume, BidVolume,           CancelledSellVolume,
                                         LargestDealAmount, AskVolume,           LargestCancelledBuy,
                                         DealCount,         CancelledBuyVolume, LargestCancelledSell};
    static constexpr std::array shenzhen{LargestDealVolume, BidVolume, AverageDealVolume, LargestDealAmount,
                                         AskVolume,         AverageDealAmount, DealCount};
    if (exchange == Exchange::Shanghai)
        return shanghai;
    return shenzhen;
}

Level2Rankings::Level2Rankings(const MarketQuotes& quotes) : quotes_(quotes) {}

std::vector<Ranking> Level2Rankings::at(Exchange exchange, const MarketMoment& moment) const
{
    // Still returns one empty ranking for each figure, so callers can index by sort type before
    // the open.
    if (!moment.tradingDay.isValid() || !moment.minuteSlot)
        return std::vector<Ranking>(figuresOf(exchange).size());
    const auto day = days_.get(std::make_tuple(exchange, moment.tradingDay), [&] {
        return std::make_shared<const SlotRankings>(make(exchange, moment.tradingDay));
    });
    return (*day)[std::size_t(std::clamp(*moment.minuteSlot, 0, int(slotCount) - 1))];
}

Level2Rankings::SlotRankings Level2Rankings::make(Exchange exchange, QDate date) const
{
    const std::span<const RankingFigure> figures = figuresOf(exchange);
    // Shenzhen's figures include no cancellations, so the day's orders are not made for it at all.
    const bool cancellations = countsCancellations(figures);
    const std::vector<const Security*> shares = aSharesOf(quotes_.market().universe(), exchange);
    const quint64 seed = quotes_.market().seed();
    SlotRankings rankings(slotCount, std::vector<Ranking>(figures.size()));
    std::mutex rankingsMutex;
    onThreads(shares.size(), [&](std::size_t i) {
        const Security& share = *shares[i];
        // On the heap, as a table of eleven doubles for every minute slot would weigh on a
        // worker's stack.
        auto shareFigures = std::make_unique<ShareFigures>();
        shareFigures->addTrades(Level2Ticks::make(share, date, seed));
        shareFigures->addBooks(quotes_, share, date);
        if (cancellations)
            shareFigures->addCancellations(DayOrders::make(share, quotes_.securityDay(share, date)->path, date, seed));
        // Taken only after the share's figures are done: the costly part runs in parallel and just
        // the merging waits.
        std::lock_guard lock(rankingsMutex);
        for (std::size_t slot = 0; slot < slotCount; ++slot)
            for (std::size_t sortType = 0; sortType < figures.size(); ++sortType)
                offer(rankings[slot][sortType], {&share, (*shareFigures)(int(slot), figures[sortType])});
    });
    return rankings;
}

}  // namespace dataserver
