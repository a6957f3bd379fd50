/*
 * Checks a simulated trading day, minute by minute, against its price limits, its price grid and
 * its bar in the longer history. A table of securities with their expected limit and grid feeds
 * the tests: some make the path of one fixed day from a date, others go through forEveryDay, which
 * walks a run of trading days and makes each path from the bar it has reached. History and path
 * take the same seed, so a path can be made again and compared exactly.
 */
#include "DataServer/market/DayPath.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"
#include "PriceTicks.h"

#include <gtest/gtest.h>

using namespace dataserver;

namespace {

using test::onGrid;

const QDate firstDay(2024, 1, 2);
// About 300 trading days.
const QDate lastPathDay(2025, 3, 31);

Security security(const char* code, int marketType, const char16_t* name, double basePrice)
{
    return Security{QString::fromLatin1(code), marketType, QString::fromUtf16(name), basePrice, 500'000'000, false};
}

// A security with what its path must obey. No limitPercent means that the path must have no limits
// at all; ticksPerYuan gives the price step, so 100 stands for steps of 0.01 yuan and 1000 for
// steps of 0.001.
struct Case {
    Security security;
    std::optional<int> limitPercent;
    int ticksPerYuan;
};

// Tests pick rows by position: cases[0] for the pinned figures and the closed days, cases[5] for
// the 5 percent limit. Add new rows at the end. The code 000001 occurs twice, under two market
// types, which is why describe prints the name as well.
const Case cases[] = {
    {security("600000", 10, u"浦发银行", 7.50), 10, 100},
    {security("000001", 0, u"平安银行", 11.20), 10, 100},
    {security("300750", 0, u"宁德时代", 190.00), 20, 100},
    {security("301001", 0, u"模拟0001", 25.00), 20, 100},
    {security("688981", 10, u"中芯国际", 48.00), 20, 100},
    {security("600001", 10, u"ST模拟", 2.10), 5, 100},
    {security("000002", 0, u"*ST模拟", 1.05), 5, 100},
    {security("300001", 0, u"ST创业", 3.20), 20, 100},
    {security("688001", 10, u"*ST科创", 6.40), 20, 100},
    {security("510050", 12, u"上证50ETF", 2.45), 10, 1000},
    {security("000001", 19, u"上证指数", 3200.00), std::nullopt, 100},
};

std::string describe(const Case& c)
{
    return c.security.code.toStdString() + " " + c.security.name.toStdString();
}

// Both ends must lie where the shipped calendar can answer, as the result is dereferenced at once.
std::span<const QDate> tradingDays()
{
    return *TradingCalendar::shipped().tradingDays(firstDay, lastPathDay);
}

// Visits the paths of every case over a run of trading days, walking each
// case's history once.
template<typename Check>
void forEveryDay(Check check)
{
    for (const Case& c : cases) {
        DayWalk walk(c.security, TradingCalendar::shipped(), test::MarketSeed);
        while (walk.advance(lastPathDay)) {
            // Days before firstDay still have to be walked, since the walk reaches a day by
            // passing through the earlier ones; they are just not handed to the check.
            if (walk.day().date >= firstDay)
                check(c, DayPath::make(c.security, walk.day(), test::MarketSeed));
        }
    }
}

}  // namespace

TEST(DayPathTest, SameInputsGiveTheSamePathAndAnotherSeedAnother)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        const DayPath path = DayPath::make(c.security, firstDay, test::MarketSeed);
        EXPECT_EQ(path, DayPath::make(c.security, firstDay, test::MarketSeed));
        EXPECT_NE(path, DayPath::make(c.security, firstDay, test::MarketSeed + 1));
        EXPECT_NE(path, DayPath::make(c.security, firstDay.addDays(1), test::MarketSeed));
    }
}

// Pinned figures: a change of engine, of the order of draws or a use of the
// standard library's distributions shows here, on any platform.
TEST(DayPathTest, APathIsTheSameOnEveryPlatform)
{
    // The previous close of 21.1 is far from the base price of 7.50 because the history has moved
    // it by firstDay. The limits follow from that close at 10 percent: 21.1 * 1.1 = 23.21 and 21.1
    // * 0.9 = 18.99.
    const DayPath path = DayPath::make(cases[0].security, firstDay, test::MarketSeed);
    EXPECT_EQ(path.previousClose(), 21.1);
    EXPECT_EQ(path.limitUp(), 23.21);
    EXPECT_EQ(path.limitDown(), 18.99);
    EXPECT_EQ(path.open(), 21.27);
    EXPECT_EQ(path.close(), 21.52);
    EXPECT_EQ(path.minutes().back().volume, 13'100'000);
}

TEST(DayPathTest, EverySecurityOfAFullMarketHasAPathWithinItsLimits)
{
    const Universe& universe = test::fullMarket();
    for (const Security& security : universe.securities()) {
        const DayPath path = DayPath::make(security, firstDay, test::MarketSeed);
        ASSERT_GT(path.low(), 0) << security.code.toStdString();
        // A security without limits has neither of the two, so testing the upper one also covers
        // reading the lower one.
        if (path.limitUp()) {
            ASSERT_LE(path.high(), *path.limitUp()) << security.code.toStdString();
            ASSERT_GE(path.low(), *path.limitDown()) << security.code.toStdString();
        }
    }
}

TEST(DayPathTest, LimitsFollowTheBoardAndTheName)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        EXPECT_EQ(priceLimitPercent(c.security), c.limitPercent);
        EXPECT_EQ(ticksPerYuan(c.security), c.ticksPerYuan);
        const DayPath path = DayPath::make(c.security, firstDay, test::MarketSeed);
        // Stops here on a mismatch, because the limits are dereferenced below on the strength of
        // the expected value alone.
        ASSERT_EQ(path.limitUp().has_value(), c.limitPercent.has_value());
        if (!c.limitPercent)
            continue;
        // A limit rounded to the nearest step lies at most half a step from the exact percentage:
        // 0.005 yuan at 100 steps per yuan, 0.0005 at 1000. The 1e-9 leaves room for
        // floating-point error when the exact value falls midway.
        const double halfTick = 0.5 / c.ticksPerYuan + 1e-9;
        EXPECT_NEAR(*path.limitUp(), path.previousClose() * (100 + *c.limitPercent) / 100, halfTick);
        EXPECT_NEAR(*path.limitDown(), path.previousClose() * (100 - *c.limitPercent) / 100, halfTick);
    }
}

TEST(DayPathTest, PricesStayWithinTheLimitsAndOnThePriceGrid)
{
    // A failed ASSERT leaves just this lambda, so the walk goes on with the next day and may
    // report more failures.
    forEveryDay([](const Case& c, const DayPath& path) {
        SCOPED_TRACE(describe(c));
        EXPECT_TRUE(onGrid(path.previousClose(), c.ticksPerYuan));
        for (const MinuteSlot& slot : path.minutes()) {
            ASSERT_TRUE(onGrid(slot.price, c.ticksPerYuan)) << slot.price;
            ASSERT_GT(slot.price, 0);
            if (path.limitUp()) {
                ASSERT_LE(slot.price, *path.limitUp());
                ASSERT_GE(slot.price, *path.limitDown());
            }
        }
    });
}

TEST(DayPathTest, ALimitIsReachedOnSomeDays)
{
    // The special treatment row has the narrowest band, 5 percent either way, so a run of days is
    // likeliest to touch a limit here.
    const Case& specialTreatment = cases[5];
    int daysAtALimit = 0;
    for (const QDate& day : tradingDays()) {
        const DayPath path = DayPath::make(specialTreatment.security, day, test::MarketSeed);
        // The comparison adds 1 or 0, so a day that touches both limits still counts once.
        daysAtALimit += path.high() == *path.limitUp() || path.low() == *path.limitDown();
    }
    EXPECT_GT(daysAtALimit, 0);
}

TEST(DayPathTest, VolumeAndAmountNeverDecrease)
{
    forEveryDay([](const Case& c, const DayPath& path) {
        SCOPED_TRACE(describe(c));
        // Volume and amount are running totals of the day, so each minute is compared with the one
        // before and the last minute holds the day's figures.
        for (std::size_t i = 1; i < path.minutes().size(); ++i) {
            ASSERT_GE(path.minutes()[i].volume, path.minutes()[i - 1].volume);
            ASSERT_GE(path.minutes()[i].amount, path.minutes()[i - 1].amount);
        }
        if (!path.suspended()) {
            EXPECT_GT(path.minutes().back().volume, 0);
        }
    });
}

TEST(DayPathTest, OpenHighLowAndCloseComeFromThePath)
{
    forEveryDay([](const Case& c, const DayPath& path) {
        SCOPED_TRACE(describe(c));
        // Starting from the first minute rather than from zero keeps the low from being a price
        // that never occurred.
        double high = path.minutes().front().price;
        double low = high;
        for (const MinuteSlot& slot : path.minutes()) {
            high = std::max(high, slot.price);
            low = std::min(low, slot.price);
        }
        EXPECT_EQ(path.high(), high);
        EXPECT_EQ(path.low(), low);
        EXPECT_EQ(path.open(), path.minutes().front().price);
        EXPECT_EQ(path.close(), path.minutes().back().price);
    });
}

TEST(DayPathTest, APathFollowsItsDayOfTheHistory)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        const std::vector<DayBar>& days = DayHistory::make(c.security, lastPathDay, test::MarketSeed, TradingCalendar::shipped()).days();
        // Bars count prices in whole steps and paths give yuan: 2110 steps at 100 per yuan are
        // 21.1. Dividing as double on both sides lets the figures be compared exactly.
        const double perYuan = c.ticksPerYuan;
        // Needs more than 20 bars, because days[i - 1] is read as well and the index is unsigned.
        for (std::size_t i = days.size() - 20; i < days.size(); ++i) {
            const DayBar& bar = days[i];
            const DayPath path = DayPath::make(c.security, bar.date, test::MarketSeed);
            // Making a path from a date must find the same bar in the history as the one passed in
            // directly.
            ASSERT_EQ(path, DayPath::make(c.security, bar, test::MarketSeed));
            EXPECT_EQ(path.suspended(), bar.suspended);
            EXPECT_EQ(path.previousClose(), double(bar.previousClose) / perYuan);
            EXPECT_EQ(path.previousClose(), double(days[i - 1].close) / perYuan) << "no event in the last days";
            EXPECT_EQ(path.open(), double(bar.open) / perYuan);
            EXPECT_EQ(path.high(), double(bar.high) / perYuan);
            EXPECT_EQ(path.low(), double(bar.low) / perYuan);
            EXPECT_EQ(path.close(), double(bar.close) / perYuan);
            EXPECT_EQ(path.minutes().back().volume, bar.volume);
            EXPECT_EQ(path.minutes().back().amount, double(bar.amount) / perYuan);
        }
    }
}

TEST(DayPathTest, ADayWithoutTradingStaysAtTheLastClose)
{
    const Security& share = cases[0].security;
    const DayPath friday = DayPath::make(share, QDate(2024, 3, 8), test::MarketSeed);
    // A Saturday right after the Friday above, and a Monday within the Spring Festival closure, so
    // both a weekend and a holiday are covered.
    for (const QDate& closed : {QDate(2024, 3, 9), QDate(2024, 2, 12)}) {
        const DayPath path = DayPath::make(share, closed, test::MarketSeed);
        EXPECT_TRUE(path.suspended());
        EXPECT_EQ(path.minutes().back().volume, 0);
        EXPECT_EQ(path.high(), path.low());
    }
    EXPECT_EQ(DayPath::make(share, QDate(2024, 3, 9), test::MarketSeed).close(), friday.close());
}

TEST(DayPathTest, ASuspendedDayIsFlatAtThePreviousCloseWithoutTrades)
{
    int suspendedDays = 0;
    forEveryDay([&suspendedDays](const Case& c, const DayPath& path) {
        if (!path.suspended())
            return;
        SCOPED_TRACE(describe(c));
        ++suspendedDays;
        for (const MinuteSlot& slot : path.minutes())
            EXPECT_EQ(slot, (MinuteSlot{path.previousClose(), 0, 0}));
        EXPECT_EQ(path.high(), path.previousClose());
        EXPECT_EQ(path.low(), path.previousClose());
    });
    // Without a suspended day in the run, the checks above would pass without having tested
    // anything.
    EXPECT_GT(suspendedDays, 0);
}

TEST(DayPathTest, AnIndexIsNeverSuspended)
{
    forEveryDay([](const Case& c, const DayPath& path) {
        // In the table, the row without a limit is the index.
        if (!c.limitPercent) {
            EXPECT_FALSE(path.suspended());
        }
    });
}
