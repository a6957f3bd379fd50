#include "DataServer/market/level2/ShortLineSignals.h"

#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace dataserver;

namespace {

const QDate day(2024, 3, 5);

// The deals of a moment and side as the signals see them: the ticks in a row
// of one price and order type together.
std::vector<std::vector<Level2Tick>> dealsAt(const Level2Ticks& ticks, QTime time, DealSide side)
{
    std::vector<std::vector<Level2Tick>> deals;
    for (const Level2Tick& tick : ticks.all()) {
        if (tick.time != time || tick.side != side)
            continue;
        const bool goesOn = !deals.empty() && deals.back().back().index + 1 == tick.index
                            && deals.back().back().price == tick.price
                            && deals.back().back().orderType == tick.orderType;
        if (!goesOn)
            deals.emplace_back();
        deals.back().push_back(tick);
    }
    return deals;
}

qint64 volumeOf(const std::vector<Level2Tick>& deal)
{
    qint64 volume = 0;
    for (const Level2Tick& tick : deal)
        volume += tick.volume;
    return volume;
}

// Whether a deal makes a signal of the kind with the count (a run's count is
// its trades over several deals: its last deal is big).
bool makesSignal(const std::vector<Level2Tick>& deal, ShortLineKind kind, quint32 count)
{
    switch (kind) {
    case ShortLineKind::BigBuyOrder:
    case ShortLineKind::BigSellOrder:
        return deal.front().orderType == Level2OrderType::ExtraBig && volumeOf(deal) / 100 == qint64(count);
    case ShortLineKind::BigBuyRun:
    case ShortLineKind::BigSellRun:
        return deal.front().isBig() && count >= quint32(ShortLineSignals::runDeals);
    case ShortLineKind::TractorBuy:
    case ShortLineKind::TractorSell:
        return !deal.front().isBig() && deal.size() == count && count >= quint32(ShortLineSignals::tractorTrades)
               && std::all_of(deal.begin(), deal.end(),
                              [&](const Level2Tick& tick) { return tick.volume == deal.front().volume; });
    }
    return false;
}

// Every signal of a security stands for trades of its ticks at its moment:
// extra-big orders of the volume counted, big orders for a run, equal ordinary
// orders for a tractor.
TEST(ShortLineSignalsTest, EachSignalIsAnEventOfTheTicks)
{
    std::set<ShortLineKind> kinds;
    for (const Security& security : test::fullMarket().securities()) {
        if (security.marketType != ShortLineSignals::marketType || security.codeNumber() % 29 != 0)
            continue;
        SCOPED_TRACE(security.code.toStdString());
        const Level2Ticks ticks = Level2Ticks::make(security, day, test::MarketSeed);
        for (const ShortLineSignal& signal : ShortLineSignals::of(security, ticks)) {
            kinds.insert(signal.kind);
            const DealSide side = quint32(signal.kind) % 2 == 1 ? DealSide::Buy : DealSide::Sell;
            const auto deals = dealsAt(ticks, signal.time, side);
            EXPECT_EQ(signal.security, &security);
            EXPECT_TRUE(std::any_of(deals.begin(), deals.end(), [&](const std::vector<Level2Tick>& deal) {
                return makesSignal(deal, signal.kind, signal.count);
            })) << signal.time.toString().toStdString() << " kind " << quint32(signal.kind) << " count " << signal.count;
        }
    }
    EXPECT_EQ(kinds.size(), size_t(shortLineKindCount));
}

// The market's signals are the strongest of each second and kind, of Shanghai
// A shares, in time order.
TEST(ShortLineSignalsTest, TheDayKeepsOneSignalASecondOfEachKind)
{
    const ShortLineSignals market(test::fullMarket(), test::MarketSeed);
    const std::shared_ptr<const std::vector<ShortLineSignal>> found = market.day(day);
    ASSERT_FALSE(found->empty());
    EXPECT_EQ(market.day(day), found);
    std::set<std::pair<QTime, ShortLineKind>> seconds;
    QTime previous(0, 0);
    for (const ShortLineSignal& signal : *found) {
        EXPECT_EQ(signal.security->marketType, ShortLineSignals::marketType);
        EXPECT_TRUE(seconds.insert({signal.time, signal.kind}).second);
        EXPECT_GE(signal.time, previous);
        previous = signal.time;
    }
    // A sample of them, each the largest of its security's at that second and kind.
    for (size_t i = 0; i < found->size(); i += found->size() / 20) {
        const ShortLineSignal& signal = (*found)[i];
        const Level2Ticks ticks = Level2Ticks::make(*signal.security, day, test::MarketSeed);
        double largest = 0;
        for (const ShortLineSignal& own : ShortLineSignals::of(*signal.security, ticks))
            if (own.time == signal.time && own.kind == signal.kind)
                largest = std::max(largest, own.amount);
        EXPECT_EQ(signal.amount, largest);
    }
    const std::span<const ShortLineSignal> morning = signalsBetween(*found, QTime(9, 59, 59), QTime(10, 0, 59));
    ASSERT_FALSE(morning.empty());
    EXPECT_GE(morning.front().time, QTime(10, 0));
    EXPECT_LE(morning.back().time, QTime(10, 0, 59));
    EXPECT_TRUE(signalsBetween(*found, QTime(11, 30, 1), QTime(12, 59, 59)).empty());
}

}  // namespace
