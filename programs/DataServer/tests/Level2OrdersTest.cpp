/*
 * Checks the made-up orders behind the level-2 messages without a server: the queues at the best
 * price, the day's numbered records and the largest cancellations of an exchange. All are derived
 * from a security, a day and a seed, so the tests rebuild the same thing by another path and
 * compare. Queues are held against the quotes' first level, big orders against the queues of each
 * minute, and cancellations against the day orders they were picked from. The last test asks for
 * one day from two threads and expects a single shared list.
 */
#include "DataServer/market/level2/CancelledOrders.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/market/level2/OrderQueues.h"

#include "ReplayedServices.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"

#include "FullMarket.h"
#include "MarketMoments.h"

#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <thread>

using namespace dataserver;
using namespace dataserver::test;

namespace level2_orders_test {

class Level2OrdersTest : public ::testing::Test {
protected:
    // Returns a reference into fullMarket(), so tests may keep its address. The code must exist in
    // that market type.
    static const Security& security(const char* code, int marketType)
    {
        return *fullMarket().find(marketType, QString::fromLatin1(code));
    }

    // Uses the seed that market_ is built with; with another seed the records could not be
    // compared with those CancelledOrders picks from the market.
    DayOrders dayOrders(const Security& security, QDate date = replayDay) const
    {
        return DayOrders::make(security, DayPath::make(security, date, MarketSeed), date, MarketSeed);
    }

    const MarketClock clock_{TradingCalendar::shipped()};
    const Market market_{MarketSeed, clock_};
    const MarketQuotes quotes_{market_};
    const OrderQueues queues_{quotes_};
};

TEST_F(Level2OrdersTest, QueuesAddUpToTheFirstLevelOfTheBook)
{
    // The times cover the states a book passes through: the opening auction, the gap before
    // trading, trading itself, the midday break, the last second and the time after the close.
    const QTime times[] = {QTime(9, 20), QTime(9, 27), QTime(9, 30, 10), QTime(10, 47, 30), QTime(12, 0),
                           QTime(14, 59, 59), QTime(16, 0)};
    for (const Security* stock : {&security("600000", 10), &security("000001", 0), &security("300750", 0)})
        for (const QTime time : times)
            for (const OrderSide side : {OrderSide::Buy, OrderSide::Sell}) {
                SCOPED_TRACE(stock->code.toStdString() + " " + time.toString().toStdString());
                const MarketMoment moment = momentAt(replayDay, time);
                const QuoteSnapshot quote = quotes_.snapshot(*stock, moment).value();
                const BookLevel& first = side == OrderSide::Buy ? quote.bids.front() : quote.asks.front();
                const OrderQueue queue = queues_.at(*stock, moment, side).value();
                EXPECT_EQ(queue.side, side);
                EXPECT_EQ(queue.price, first.price);
                // The orders of the queue split the level's volume completely, with no share left
                // over or added.
                EXPECT_EQ(queue.volume(), first.volume);
                ASSERT_FALSE(queue.orders.empty());
                for (const QueuedOrder& order : queue.orders) {
                    EXPECT_GT(order.volume, 0);
                    // Orders come in whole lots of 100 shares.
                    EXPECT_EQ(order.volume % 100, 0);
                    // The type follows from the order's worth in money: 2,000 shares at 10.00 are
                    // classed by 20,000.
                    EXPECT_EQ(order.type, level2OrderTypeOf(first.price * double(order.volume)));
                }
                // Asking again must give the same orders, because nothing may depend on how often
                // a queue was asked for.
                EXPECT_EQ(queues_.at(*stock, moment, side), queue);
            }
}

TEST_F(Level2OrdersTest, QueuesAreStampedWithTheMinuteOfTheirBook)
{
    // Before the open the stamp keeps its seconds, so 9:20:07 stays 92007. In trading it is the
    // start of the minute: 9:31:42 gives 93100. In the midday break it stays at 11:30 and after
    // the close at 15:00, since the book no longer changes.
    const struct {
        QTime time;
        quint32 stamp;
    } cases[] = {
        {QTime(9, 20, 7), 92007}, {QTime(9, 31, 42), 93100}, {QTime(12, 0), 113000}, {QTime(13, 0, 5), 130000},
        {QTime(18, 0), 150000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(queues_.at(security("600000", 10), momentAt(replayDay, c.time), OrderSide::Buy)->time, c.stamp)
            << c.time.toString().toStdString();
}

// Two kinds of nothing are kept apart: at 9:00 there is a queue, but with price 0 and no orders,
// while a moment that belongs to no day gives no queue at all.
TEST_F(Level2OrdersTest, ABookSideWithoutOrdersHasAnEmptyQueue)
{
    const OrderQueue queue = queues_.at(security("600000", 10), momentAt(replayDay, QTime(9, 0)), OrderSide::Sell).value();
    EXPECT_EQ(queue.price, 0);
    EXPECT_TRUE(queue.orders.empty());
    EXPECT_FALSE(queues_.at(security("600000", 10), MarketMoment{}, OrderSide::Buy)) << "outside the calendar";
}

TEST_F(Level2OrdersTest, BigOrdersAreThoseOfTheQueuesOfTheDaysMinutes)
{
    const Security& stock = security("600519", 10);
    const MarketMoment moment = momentAt(replayDay, QTime(10, 15, 20));
    for (const OrderSide side : {OrderSide::Buy, OrderSide::Sell}) {
        std::vector<BigQueuedOrder> expected;
        // Includes the slot of the moment itself, and takes one queue for every minute since the
        // open.
        for (int slot = 0; slot <= *moment.minuteSlot; ++slot) {
            const OrderQueue queue = queues_.at(stock, momentAt(replayDay, minuteSlotTime(slot)), side).value();
            // Queues are read minute by minute and from front to back, which fixes the order that
            // bigOrders must keep.
            for (const QueuedOrder& order : queue.orders)
                if (isBigOrder(order.type))
                    expected.push_back({queue.time, queue.price, order.volume, side, order.type});
        }
        ASSERT_FALSE(expected.empty());
        // When there are too many, the oldest go and the latest mostBigOrders stay.
        if (expected.size() > std::size_t(OrderQueues::mostBigOrders))
            expected.erase(expected.begin(), expected.end() - OrderQueues::mostBigOrders);
        EXPECT_EQ(queues_.bigOrders(stock, moment, side), expected);
    }
    // At 9:20 the auction already has a queue, but there is no minute slot yet, so no minute can
    // supply big orders.
    EXPECT_TRUE(queues_.bigOrders(stock, momentAt(replayDay, QTime(9, 20)), OrderSide::Buy).empty());
}

TEST_F(Level2OrdersTest, RecordNumbersRiseByOneInTimeOrder)
{
    for (const Security* stock : {&security("000001", 0), &security("300750", 0), &security("600000", 10)}) {
        SCOPED_TRACE(stock->code.toStdString());
        const DayOrders day = dayOrders(*stock);
        ASSERT_FALSE(day.all().empty());
        for (std::size_t i = 0; i < day.all().size(); ++i) {
            const OrderRecord& record = day.all()[i];
            // Numbers start at 1 and have no gaps, so record n stands at index n - 1. Looking up a
            // record by its number depends on this.
            EXPECT_EQ(record.recNo, qint64(i) + 1);
            EXPECT_EQ(minuteSlotAt(record.time), record.slot);
            if (i > 0) {
                // Several records may share a second, so times may be equal but must not go back.
                EXPECT_LE(day.all()[i - 1].time, record.time);
                EXPECT_LE(day.all()[i - 1].slot, record.slot);
            }
        }
        EXPECT_EQ(dayOrders(*stock), day);
    }
}

TEST_F(Level2OrdersTest, OrdersLieAroundTheirMinutesPriceWithinTheLimits)
{
    const Security& stock = security("000001", 0);
    const DayPath path = DayPath::make(stock, replayDay, MarketSeed);
    const DayOrders day = dayOrders(stock);
    for (const OrderRecord& record : day.all()) {
        // A cancellation repeats the price of its earlier order, and the minute's price may have
        // moved since, so it is left out here.
        if (record.cancel)
            continue;
        const double price = path.minutes()[std::size_t(record.slot)].price;
        // Buyers offer the minute's price or less and sellers ask for it or more, so new orders
        // wait in the book around the price.
        EXPECT_TRUE(record.side == OrderSide::Buy ? record.price <= price : record.price >= price) << record.recNo;
        // The limits are optional values and are read without a check, so the stock chosen here
        // must have them.
        EXPECT_GE(record.price, *path.limitDown());
        EXPECT_LE(record.price, *path.limitUp());
        EXPECT_EQ(record.type, level2OrderTypeOf(record.price * double(record.volume)));
        EXPECT_EQ(record.orderTime, record.time);
    }
}

// Every cancellation takes back an order that came before it, on the same day.
TEST_F(Level2OrdersTest, CancellationsTakeBackEarlierOrders)
{
    for (const Security* stock : {&security("000001", 0), &security("002594", 0)}) {
        SCOPED_TRACE(stock->code.toStdString());
        const DayOrders day = dayOrders(*stock);
        // Counts the orders still open under each time, side, price and volume. A count is needed
        // because equal orders can occur: two of them give 2, and one cancellation brings it down
        // to 1.
        std::map<std::tuple<QTime, int, double, qint64>, int> open;
        std::size_t orders = 0;
        std::size_t cancels = 0;
        for (const OrderRecord& record : day.all()) {
            const auto key = std::make_tuple(record.orderTime, int(record.side), record.price, record.volume);
            if (!record.cancel) {
                ++orders;
                ++open[key];
                continue;
            }
            ++cancels;
            EXPECT_LT(record.orderTime, record.time);
            // An unknown key starts at zero and fails here, so a cancellation without an order, or
            // a second one for the same order, is noticed.
            ASSERT_GT(open[key], 0) << record.recNo;
            --open[key];
        }
        // Cancellations must be between 5 and 25 percent of the orders: for 1,000 orders, 50 to
        // 250. Multiplying instead of dividing keeps this exact in whole numbers.
        EXPECT_GE(cancels * 100, orders * 5);
        EXPECT_LE(cancels * 100, orders * 25);
    }
}

TEST_F(Level2OrdersTest, ASuspendedDayHasNoOrders)
{
    const QDate saturday(2024, 3, 9);
    // A day without trading still yields a DayOrders object, only with no records in it.
    EXPECT_TRUE(dayOrders(security("000001", 0), saturday).all().empty());
}

TEST_F(Level2OrdersTest, TheExchangesLargestCancellationsSoFar)
{
    const CancelledOrders cancelled(market_);
    const MarketMoment moment = momentAt(replayDay, QTime(10, 30, 30));
    for (const auto exchange : {Exchange::Shanghai, Exchange::Shenzhen}) {
        const std::vector<CancelledOrder> list = cancelled.largest(exchange, moment);
        // The list holds both sides one after the other, so volumes are gathered by side to check
        // each ranking alone.
        std::map<OrderSide, std::vector<qint64>> volumes;
        for (const CancelledOrder& cancel : list) {
            ASSERT_TRUE(market_type::isAShare(cancel.security->marketType));
            EXPECT_EQ(market_type::isShanghai(cancel.security->marketType),
                      exchange == Exchange::Shanghai);
            EXPECT_TRUE(cancel.record.cancel);
            EXPECT_TRUE(isBigOrder(cancel.record.type));
            // Nothing from later in the day may show, even though the whole day can be computed in
            // advance.
            EXPECT_LE(cancel.record.slot, *moment.minuteSlot);
            const DayOrders day = dayOrders(*cancel.security);
            // Finds the record by its number in a newly made day, which proves that the list holds
            // the day's own record unchanged.
            EXPECT_EQ(day.all()[std::size_t(cancel.record.recNo - 1)], cancel.record);
            volumes[cancel.record.side].push_back(cancel.record.volume);
        }
        for (const OrderSide side : {OrderSide::Buy, OrderSide::Sell}) {
            EXPECT_EQ(volumes[side].size(), std::size_t(CancelledOrders::mostPerSide));
            // Read from the back the volumes must not fall, so from the front they run from
            // largest to smallest; 900, 500, 500 passes.
            EXPECT_TRUE(std::is_sorted(volumes[side].rbegin(), volumes[side].rend()));
        }
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.front().record.side, OrderSide::Buy);
        EXPECT_EQ(cancelled.largest(exchange, moment), list);
    }
    EXPECT_TRUE(cancelled.largest(Exchange::Shanghai, momentAt(replayDay, QTime(9, 20))).empty());
}

// Workers that want an exchange's day at once share the one list it is made into.
TEST_F(Level2OrdersTest, CallersAtOnceShareOneDayOfCancellations)
{
    const CancelledOrders cancelled(market_);
    constexpr int callers = 2;
    // Holds both threads back until each has started, so that their calls fall as close together
    // as possible.
    std::latch started(callers);
    // Sized beforehand, so each thread writes to its own element and no lock is needed.
    std::vector<std::shared_ptr<const std::vector<CancelledOrder>>> days(callers);
    {
        // The threads are joined when this block ends, so the results are read only after both
        // have written them.
        std::vector<std::jthread> threads;
        for (int i = 0; i < callers; ++i)
            threads.emplace_back([&, i] {
                started.arrive_and_wait();
                days[std::size_t(i)] = cancelled.day(Exchange::Shenzhen, replayDay);
            });
    }
    ASSERT_FALSE(days.front()->empty());
    // Comparing shared pointers compares addresses: both callers must hold the very same list, and
    // two equal copies would fail.
    EXPECT_EQ(days.front(), days.back());
}

}  // namespace level2_orders_test
