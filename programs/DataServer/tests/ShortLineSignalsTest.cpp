#include "DataServer/market/level2/ShortLineSignals.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/Level2Ticks.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace dataserver;

namespace {

DayOrders ordersOf(const Security& security)
{
    return DayOrders::make(security, DayPath::make(security, test::Tuesday, test::MarketSeed), test::Tuesday,
                           test::MarketSeed);
}

std::vector<ShortLineSignal> signalsOf(const Security& security)
{
    return ShortLineSignals::of(security, ordersOf(security), Level2Ticks::make(security, test::Tuesday, test::MarketSeed));
}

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

// Whether a deal makes a signal of the kind with the count: big orders of
// the volume counted for a big deal, equal ordinary orders for a tractor.
bool makesSignal(const std::vector<Level2Tick>& deal, ShortLineKind kind, quint32 count)
{
    if (kind == ShortLineKind::BigBuyDeal || kind == ShortLineKind::BigSellDeal)
        return deal.front().isBig() && volumeOf(deal) / 100 == qint64(count);
    return !deal.front().isBig() && deal.size() == count && count >= quint32(ShortLineSignals::tractorTrades)
           && std::all_of(deal.begin(), deal.end(),
                          [&](const Level2Tick& tick) { return tick.volume == deal.front().volume; });
}

// Whether an order of the day makes a big-order signal of the side with the count.
bool placesBigOrder(const DayOrders& orders, QTime time, OrderSide side, quint32 count)
{
    return std::any_of(orders.all().begin(), orders.all().end(), [&](const OrderRecord& order) {
        return !order.cancel && order.time == time && order.side == side && isBigOrder(order.type)
               && order.volume / 100 == qint64(count);
    });
}

// Every signal of a security stands for an event at its moment: a big order
// placed of the order flow for kinds 1 and 2, a deal of the ticks for the
// others (big orders of the volume counted, or equal ordinary orders).
TEST(ShortLineSignalsTest, EachSignalIsAnOrderPlacedOrADeal)
{
    std::set<ShortLineKind> kinds;
    for (const Security& security : test::fullMarket().securities()) {
        if (security.marketType != ShortLineSignals::marketType || security.codeNumber() % 29 != 0)
            continue;
        SCOPED_TRACE(security.code.toStdString());
        const DayOrders orders = ordersOf(security);
        const Level2Ticks ticks = Level2Ticks::make(security, test::Tuesday, test::MarketSeed);
        for (const ShortLineSignal& signal : ShortLineSignals::of(security, orders, ticks)) {
            kinds.insert(signal.kind);
            const bool buys = quint32(signal.kind) % 2 == 1;
            EXPECT_EQ(signal.security, &security);
            const auto trace = [&] {
                return signal.time.toString().toStdString() + " kind " + std::to_string(quint32(signal.kind))
                       + " count " + std::to_string(signal.count);
            };
            if (signal.kind == ShortLineKind::BigBuyOrder || signal.kind == ShortLineKind::BigSellOrder) {
                EXPECT_TRUE(placesBigOrder(orders, signal.time, buys ? OrderSide::Buy : OrderSide::Sell, signal.count))
                    << trace();
                continue;
            }
            const auto deals = dealsAt(ticks, signal.time, buys ? DealSide::Buy : DealSide::Sell);
            EXPECT_TRUE(std::any_of(deals.begin(), deals.end(), [&](const std::vector<Level2Tick>& deal) {
                return makesSignal(deal, signal.kind, signal.count);
            })) << trace();
        }
    }
    EXPECT_EQ(kinds.size(), size_t(shortLineKindCount));
}

// The market's signals are the strongest of each second and kind, of Shanghai
// A shares, in time order.
TEST(ShortLineSignalsTest, TheDayKeepsOneSignalASecondOfEachKind)
{
    const ShortLineSignals market(test::fullMarket(), test::MarketSeed);
    const std::shared_ptr<const std::vector<ShortLineSignal>> found = market.day(test::Tuesday);
    ASSERT_FALSE(found->empty());
    EXPECT_EQ(market.day(test::Tuesday), found);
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
        double largest = 0;
        for (const ShortLineSignal& own : signalsOf(*signal.security))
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
