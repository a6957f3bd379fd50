/*
 * Tests the ticks made for a security's day against other views of the same day. Their sums must
 * match the minute path and the money flow, their numbering and times must rise, and the lists cut
 * from them must match a plain count. The sums and the order are tested over a sample of the
 * market on two days, the lists on one stock. The last test takes the day piece by piece from a
 * stream, and the pieces joined together must equal the list made in one go.
 */
#include "DataServer/market/level2/Level2Ticks.h"

#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"
#include "DataServer/moneyflow/MoneyFlow.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace dataserver;

namespace {

const QDate days[] = {QDate(2024, 3, 5), QDate(2025, 6, 30)};

// A code needs its market type beside it: 000001 with type 19 is the index that the stream test
// uses.
const Security& shipped(const char* code, int marketType)
{
    const Security* security = test::fullMarket().find(marketType, QString::fromLatin1(code));
    EXPECT_TRUE(security) << code;
    return *security;
}

// A sample of the market's securities.
template <class Check>
void forSample(Check check)
{
    for (const QDate day : days)
        for (const Security& security : test::fullMarket().securities()) {
            // Takes the codes whose number divides by 13, plus those that begin with 6000. 600000
            // leaves a remainder of 11 and gets in by its prefix.
            if (security.codeNumber() % 13 != 0 && !security.code.startsWith(QLatin1String("6000")))
                continue;
            SCOPED_TRACE(security.code.toStdString() + " " + day.toString(Qt::ISODate).toStdString());
            // A failed ASSERT inside the check returns from the check alone, so the loop goes on
            // with the next security, and the trace names the one that failed.
            check(security, day);
        }
}

// Amounts in whole price steps times shares, where they are exact.
TEST(Level2TicksTest, EachMinutesTicksAddUpToTheMinute)
{
    forSample([](const Security& security, QDate day) {
        const DayPath path = DayPath::make(security, day, test::MarketSeed);
        const Level2Ticks ticks = Level2Ticks::make(security, day, test::MarketSeed);
        // Turns a price into a whole number of steps. At 100 steps to the yuan a price of 10.23 is
        // 1023 steps, and 200 shares make 204600. Rounding is needed because 10.23 has no exact
        // binary form.
        const int perYuan = ticksPerYuan(security);
        // The braces set all slots to zero, so a minute without ticks compares as 0.
        std::array<qint64, minuteSlotCount> volumes{};
        std::array<qint64, minuteSlotCount> amounts{};
        for (const Level2Tick& tick : ticks.all()) {
            ASSERT_GT(tick.volume, 0);
            volumes[size_t(tick.slot)] += tick.volume;
            amounts[size_t(tick.slot)] += std::llround(tick.price * perYuan) * tick.volume;
        }
        // The path's minutes hold running totals since the start of the day, so the total before
        // is taken away. With totals of 500 and then 800 shares, the second slot's ticks must add
        // up to 300.
        qint64 volumeBefore = 0;
        qint64 amountBefore = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            const MinuteSlot& minute = path.minutes()[size_t(slot)];
            // The running total is rounded before the subtraction, so the difference is one of
            // whole numbers and no rounding error builds up over the day.
            const qint64 amountNow = std::llround(minute.amount * perYuan);
            ASSERT_EQ(volumes[size_t(slot)], minute.volume - volumeBefore) << "slot " << slot;
            ASSERT_EQ(amounts[size_t(slot)], amountNow - amountBefore) << "slot " << slot;
            volumeBefore = minute.volume;
            amountBefore = amountNow;
        }
    });
}

// The index starts at 1 and has no gaps, so a tick's index is also the number of ticks up to and
// including it; the test of the lists below relies on this. Several ticks may share a time, hence
// the comparison that allows equality.
TEST(Level2TicksTest, DealIndexRisesByOneInTimeOrder)
{
    forSample([](const Security& security, QDate day) {
        const Level2Ticks ticks = Level2Ticks::make(security, day, test::MarketSeed);
        QTime previous(0, 0);
        for (size_t i = 0; i < ticks.all().size(); ++i) {
            const Level2Tick& tick = ticks.all()[i];
            ASSERT_EQ(tick.index, qint64(i) + 1);
            ASSERT_GE(tick.time, previous);
            previous = tick.time;
        }
    });
}

// A tick's order type is the money flow's class of its deal: the ticks of each
// type and side add up to the flow of the classes the type stands for.
TEST(Level2TicksTest, OrderTypesAgreeWithTheMoneyFlow)
{
    // Set by any sampled day with big buying. Without it the test could pass on comparisons of
    // zero with zero for the big types.
    bool sawBig = false;
    forSample([&sawBig](const Security& security, QDate day) {
        const DayPath path = DayPath::make(security, day, test::MarketSeed);
        // The deals are made here step by step, path, then auction, then deals, so that the money
        // flow and the ticks both come from the same deals.
        const DayDeals deals = DayDeals::make(security, path, CallAuction::make(security, path, day, test::MarketSeed),
                                              day, test::MarketSeed);
        const FlowFigures flow = MoneyFlow::dayOf(day, deals.all()).total;
        // The first index is the order type; the second is 0 for bought and 1 for sold.
        std::array<std::array<double, 2>, 3> amounts{};
        const Level2Ticks ticks = Level2Ticks::of(deals);
        for (const Level2Tick& tick : ticks.all())
            amounts[size_t(tick.orderType)][tick.side == DealSide::Buy ? 0 : 1] += tick.amount();
        // Four order sizes fall into three order types: small and medium together are ordinary,
        // and the two larger ones have a type each.
        const struct {
            Level2OrderType type;
            std::vector<OrderSize> sizes;
        } classes[] = {{Level2OrderType::Ordinary, {OrderSize::Small, OrderSize::Medium}},
                       {Level2OrderType::Big, {OrderSize::Large}},
                       {Level2OrderType::ExtraBig, {OrderSize::ExtraLarge}}};
        for (const auto& c : classes) {
            double bought = 0;
            double sold = 0;
            for (const OrderSize size : c.sizes) {
                bought += flow[size].buyAmount;
                sold += flow[size].sellAmount;
            }
            // The tolerance is a millionth of the amount, but not less than a millionth: 2 for a
            // flow of 2,000,000, and 0.000001 for a flow of zero. The two sides add up doubles in
            // a different grouping, so exact equality cannot be asked for.
            EXPECT_NEAR(amounts[size_t(c.type)][0], bought, 1e-6 * std::max(1.0, bought)) << int(c.type);
            EXPECT_NEAR(amounts[size_t(c.type)][1], sold, 1e-6 * std::max(1.0, sold)) << int(c.type);
        }
        sawBig = sawBig || amounts[1][0] + amounts[2][0] > 0;
    });
    EXPECT_TRUE(sawBig);
}

// Ticks are a function of security, day and seed. The second comparison shows that the seed has an
// effect, since a constant result would pass the first.
TEST(Level2TicksTest, SameSeedSameTicks)
{
    const Security& security = shipped("600000", 10);
    EXPECT_EQ(Level2Ticks::make(security, days[0], test::MarketSeed),
              Level2Ticks::make(security, days[0], test::MarketSeed));
    EXPECT_NE(Level2Ticks::make(security, days[0], test::MarketSeed),
              Level2Ticks::make(security, days[0], test::MarketSeed + 1));
}

TEST(Level2TicksTest, ListsTakeTheTicksOfTheirTimes)
{
    const Level2Ticks ticks = Level2Ticks::make(shipped("600000", 10), days[0], test::MarketSeed);
    const std::vector<Level2Tick>& all = ticks.all();
    // A plain count over all ticks, slow but simple, is the reference for the lists. It includes
    // ticks at exactly the given time.
    const auto countUpTo = [&](QTime time) {
        return qsizetype(std::count_if(all.begin(), all.end(), [&](const Level2Tick& tick) { return tick.time <= time; }));
    };
    // The last span runs backwards and must come out empty.
    const struct {
        QTime after;
        QTime upTo;
    } spans[] = {{QTime(0, 0), QTime(9, 0)}, {QTime(0, 0), QTime(9, 25)}, {QTime(10, 0), QTime(10, 0, 3)},
                 {QTime(11, 29), QTime(13, 1)}, {QTime(14, 0), QTime(13, 0)}};
    for (const auto& span : spans) {
        SCOPED_TRACE(span.after.toString().toStdString() + " " + span.upTo.toString().toStdString());
        const std::span<const Level2Tick> between = ticks.between(span.after, span.upTo);
        // The counts are signed so that a backwards span gives a negative difference, which is
        // then raised to 0. A tick exactly at the start belongs to the span before, and one
        // exactly at the end belongs to this one, so adjoining spans neither share nor lose a
        // tick.
        EXPECT_EQ(qsizetype(between.size()), std::max<qsizetype>(0, countUpTo(span.upTo) - countUpTo(span.after)));
        for (const Level2Tick& tick : between) {
            EXPECT_GT(tick.time, span.after);
            EXPECT_LE(tick.time, span.upTo);
        }
    }
    const std::span<const Level2Tick> latest = ticks.latest(QTime(10, 0, 30), 7);
    ASSERT_EQ(latest.size(), 7u);
    // The list ends with the newest tick at or before the time. Indexes start at 1, so that tick's
    // index equals the count.
    EXPECT_EQ(latest.back().index, countUpTo(QTime(10, 0, 30)));
    EXPECT_TRUE(ticks.latest(QTime(10, 0, 30), -1).empty());

    // Asks for up to five big ticks. The list must not be empty, since its last element is read
    // below.
    const std::vector<Level2Tick> big = ticks.latestBig(QTime(14, 0), 5);
    ASSERT_FALSE(big.empty());
    for (const Level2Tick& tick : big) {
        EXPECT_TRUE(tick.isBig());
        EXPECT_LE(tick.time, QTime(14, 0));
    }
    // Searching from the back finds the newest big tick up to 14:00, which must be the last of the
    // list, so the list runs from older to newer.
    const auto lastBig = std::find_if(all.rbegin(), all.rend(), [](const Level2Tick& tick) {
        return tick.isBig() && tick.time <= QTime(14, 0);
    });
    EXPECT_EQ(big.back(), *lastBig);
}

}  // namespace

// A stream gives the day's ticks piece by piece, each piece those of its span,
// however the pieces fall: before the auction, on its match, inside a minute,
// across the noon break and after the close.
TEST(Level2TicksTest, AStreamGivesTheDaysTicksSpanBySpan)
{
    const MarketClock clock(TradingCalendar::shipped());
    const Market market(test::MarketSeed, clock);
    const MarketQuotes quotes(market);
    // The times rise, because each piece begins where the one before ended. The last one, at the
    // end of the day, collects whatever is left.
    const QTime times[] = {QTime(9, 20),     QTime(9, 25),     QTime(9, 29, 59), QTime(9, 30, 20),
                           QTime(9, 30, 59), QTime(10, 0, 59), QTime(11, 30, 59), QTime(13, 0, 59),
                           QTime(14, 59, 59), QTime(15, 0, 59), QTime(23, 59, 59)};
    for (const char* code : {"600000", "600519"}) {
        const Security& security = shipped(code, 10);
        for (const QDate day : days) {
            SCOPED_TRACE(std::string(code) + " " + day.toString(Qt::ISODate).toStdString());
            const Level2Ticks whole = Level2Ticks::make(security, day, test::MarketSeed);
            Level2TickStream stream(quotes, security, day);
            QTime after(0, 0);
            std::vector<Level2Tick> given;
            for (const QTime time : times) {
                const std::vector<Level2Tick> span = stream.upTo(time);
                const std::span<const Level2Tick> expected = whole.between(after, time);
                // With both ends of both ranges given, std::equal also compares the lengths, so a
                // piece that is too short or too long fails.
                EXPECT_TRUE(std::equal(span.begin(), span.end(), expected.begin(), expected.end()))
                    << time.toString().toStdString();
                given.insert(given.end(), span.begin(), span.end());
                after = time;
            }
            // Joined together, the pieces must be the whole day in order, with nothing left out or
            // given twice.
            EXPECT_EQ(given, whole.all());
        }
    }
    EXPECT_TRUE(Level2TickStream(quotes, shipped("000001", 19), days[0]).upTo(QTime(15, 0)).empty())
        << "an index has no ticks";
}
