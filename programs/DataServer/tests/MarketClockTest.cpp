/*
 * Checks what a MarketClock reports for a moment: China time, trading day, session phase and
 * minute slot. Live tests go through at(), which fixes the process's China clock and reads a new
 * MarketClock once. Replay tests go through replay(), whose clock runs on the fixture's ticks
 * instead, so a test moves time by writing to them. Both use the shipped calendar, so the expected
 * days depend on its contents.
 */
#include "DataServer/market/MarketClock.h"

#include "classlib/ChinaClock.h"
#include "DataServer/market/TradingCalendar.h"

#include "IsoDates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>

using namespace dataserver;
using namespace std::chrono_literals;

namespace {

using test::isoDate;

QDateTime chinaTime(const char* date, QTime time)
{
    return QDateTime(isoDate(date), time, classlib::chinaZone());
}

class MarketClockTest : public ::testing::Test {
protected:
    // The clock set by at() outlasts the fixture, so it is replaced with an empty one before the
    // next test runs.
    void TearDown() override { classlib::setChinaClock({}); }

    // A clock on China time fixed at the given moment.
    MarketMoment at(const QDateTime& time)
    {
        classlib::setChinaClock([time] { return time; });
        return MarketClock(TradingCalendar::shipped()).now();
    }

    std::optional<MarketClock> replay(const char* date, int speed, QString* error = nullptr)
    {
        // The lambda holds its own shared pointer, so the returned clock can outlive this call and
        // still see later writes to the fixture's ticks.
        return MarketClock::replay(TradingCalendar::shipped(), QString::fromLatin1(date), speed, error,
                                   [ticks = ticks] { return *ticks; });
    }

    // Starts away from zero, so a replay that took the raw tick value as its elapsed time would
    // show up.
    std::shared_ptr<std::chrono::milliseconds> ticks = std::make_shared<std::chrono::milliseconds>(5000s);
};

TEST_F(MarketClockTest, FollowsChinaTimeOnATradingDay)
{
    const MarketMoment moment = at(chinaTime("2024-06-03", QTime(10, 15, 30)));
    EXPECT_EQ(moment.time, chinaTime("2024-06-03", QTime(10, 15, 30)));
    EXPECT_EQ(moment.tradingDay, isoDate("2024-06-03"));
    EXPECT_EQ(moment.phase, SessionPhase::Morning);
    // Slot 0 is 9:30, so 10:15 is slot 45; the seconds do not count.
    EXPECT_EQ(moment.minuteSlot, 45);
}

TEST_F(MarketClockTest, ReadsTheMomentInChinaTimeWhateverZoneItComesIn)
{
    const MarketMoment moment = at(QDateTime(isoDate("2024-06-03"), QTime(5, 0), QTimeZone::utc()));
    // QDateTime equality compares instants and would pass in either zone, so the time of day is
    // checked: 5:00 UTC is 13:00 in China.
    EXPECT_EQ(moment.time.time(), QTime(13, 0));
    EXPECT_EQ(moment.phase, SessionPhase::Afternoon);
    EXPECT_EQ(moment.minuteSlot, 121);
}

TEST_F(MarketClockTest, ADayWithoutTradingIsClosedAndShowsTheLastTradingDay)
{
    // The first date is a Monday, so the weekday alone cannot decide. From 2024-02-18 the search
    // has to go back ten days.
    const std::pair<const char*, const char*> shownDays[] = {
        {"2024-02-12", "2024-02-08"}, {"2024-02-18", "2024-02-08"}, {"2024-06-08", "2024-06-07"}};
    for (const auto& [date, shown] : shownDays) {
        const MarketMoment moment = at(chinaTime(date, QTime(10, 0)));
        EXPECT_EQ(moment.phase, SessionPhase::Closed) << date;
        EXPECT_EQ(moment.tradingDay, isoDate(shown)) << date;
        EXPECT_EQ(moment.minuteSlot, minuteSlotCount - 1) << date;
    }
}

TEST_F(MarketClockTest, BeforeTheOpenATradingDayHasNoSlotYet)
{
    const MarketMoment moment = at(chinaTime("2024-02-19", QTime(8, 0)));
    EXPECT_EQ(moment.tradingDay, isoDate("2024-02-19"));
    EXPECT_EQ(moment.phase, SessionPhase::BeforeOpen);
    EXPECT_EQ(moment.minuteSlot, std::nullopt);
}

TEST_F(MarketClockTest, OutsideTheCalendarTheMarketIsClosedWithNoDay)
{
    // A Monday at 10:00, so only the end of the calendar can make it closed.
    const MarketMoment moment = at(chinaTime("2031-03-03", QTime(10, 0)));
    EXPECT_EQ(moment.phase, SessionPhase::Closed);
    EXPECT_FALSE(moment.tradingDay.isValid());
    EXPECT_EQ(moment.minuteSlot, std::nullopt);
}

// A minute shows whole from the moment the clock reaches it; before the open
// the moment itself, on a day without trading the whole last trading day.
TEST_F(MarketClockTest, TheMinuteReachedEndsTheClocksMinute)
{
    const struct {
        const char* date;
        QTime time;
        // During lunch the moment stays as it is, while 15:00:05 still extends to the end of the
        // closing minute.
        QTime reached;
    } cases[] = {
        {"2024-06-03", QTime(9, 26, 10), QTime(9, 26, 10)},  {"2024-06-03", QTime(9, 30), QTime(9, 30, 59)},
        {"2024-06-03", QTime(10, 41, 5), QTime(10, 41, 59)}, {"2024-06-03", QTime(12, 0), QTime(12, 0)},
        {"2024-06-03", QTime(15, 0, 5), QTime(15, 0, 59)},   {"2024-06-08", QTime(10, 0), QTime(23, 59, 59)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(minuteReached(at(chinaTime(c.date, c.time))), c.reached)
            << c.date << " " << c.time.toString().toStdString();
}

TEST_F(MarketClockTest, ReplayStartsAtTheCallAuctionAndRunsAtItsSpeed)
{
    const std::optional<MarketClock> clock = replay("2024-02-19", 60);
    ASSERT_TRUE(clock);
    struct Step {
        std::chrono::milliseconds elapsed;
        QTime time;
        SessionPhase phase;
        std::optional<int> slot;
    };
    using enum SessionPhase;
    // At speed 60 one second of ticks is one market minute: 135s after 9:15 is 11:30. Lunch is
    // played through, not skipped, but takes no slots, so 11:30 is 120 and 13:00 is 121. One
    // millisecond before the close is 60ms of market time, hence 14:59:59.940. After 15:00 the
    // clock stands still.
    const Step steps[] = {
        {0s, QTime(9, 15), CallAuction, std::nullopt},
        {1s, QTime(9, 16), CallAuction, std::nullopt},
        {10s, QTime(9, 25), PreOpen, std::nullopt},
        {15s, QTime(9, 30), Morning, 0},
        {15s + 500ms, QTime(9, 30, 30), Morning, 0},
        {135s, QTime(11, 30), LunchBreak, 120},
        {225s, QTime(13, 0), Afternoon, 121},
        {345s - 1ms, QTime(14, 59, 59, 940), Afternoon, 240},
        {345s, QTime(15, 0), Closed, 241},
        {24h, QTime(15, 0), Closed, 241},
    };
    const std::chrono::milliseconds start = *ticks;
    for (const Step& step : steps) {
        *ticks = start + step.elapsed;
        const MarketMoment moment = clock->now();
        EXPECT_EQ(moment.time, chinaTime("2024-02-19", step.time)) << step.elapsed.count();
        EXPECT_EQ(moment.tradingDay, isoDate("2024-02-19"));
        EXPECT_EQ(moment.phase, step.phase) << step.elapsed.count();
        EXPECT_EQ(moment.minuteSlot, step.slot) << step.elapsed.count();
    }
}

TEST_F(MarketClockTest, ReplayIgnoresChinaTimeAndASourceThatGoesBack)
{
    // A Saturday evening, which would give another day and time if the replay read it.
    classlib::setChinaClock([] { return chinaTime("2024-06-08", QTime(20, 0)); });
    const std::optional<MarketClock> clock = replay("2024-06-03", 1);
    ASSERT_TRUE(clock);
    *ticks -= 1h;
    // Ticks an hour before the start count as no time elapsed, so the replay stays at 9:15 and
    // does not show 8:15.
    EXPECT_EQ(clock->now().time, chinaTime("2024-06-03", QTime(9, 15)));
}

TEST_F(MarketClockTest, TheFastestReplayDoesNotOverflow)
{
    const std::optional<MarketClock> clock = replay("2024-06-03", MarketClock::fastestReplay);
    // The elapsed time is then close to the largest milliseconds value, and multiplying it by the
    // speed would not fit. The replay must still end at 15:00.
    ASSERT_TRUE(clock);
    *ticks = std::chrono::milliseconds::max();
    EXPECT_EQ(clock->now().time, chinaTime("2024-06-03", QTime(15, 0)));
}

struct BadReplay {
    const char* day;
    int speed;
    const char* error;
};

class BadReplayTest : public MarketClockTest, public ::testing::WithParamInterface<BadReplay> {};

TEST_P(BadReplayTest, IsRefused)
{
    QString error;
    EXPECT_FALSE(replay(GetParam().day, GetParam().speed, &error));
    EXPECT_EQ(error, QString::fromUtf8(GetParam().error));
}

// A day that cannot be read is quoted in its message; one that can be read but not replayed is
// not. The speed cases use a valid trading day, so only the speed can be refused, and 0 and 100001
// lie just outside the two limits.
INSTANTIATE_TEST_SUITE_P(Cases, BadReplayTest, ::testing::Values(
    BadReplay{"2024-6-3", 60, "the replay day \"2024-6-3\" is not a date YYYY-MM-DD"},
    BadReplay{"", 60, "the replay day \"\" is not a date YYYY-MM-DD"},
    BadReplay{"2024-02-30", 60, "the replay day \"2024-02-30\" is not a date YYYY-MM-DD"},
    BadReplay{"2015-06-01", 60, "the replay day 2015-06-01 is outside the calendar (2016-01-01 to 2027-12-31)"},
    BadReplay{"2024-02-12", 60, "the replay day 2024-02-12 is not a trading day"},
    BadReplay{"2024-06-08", 60, "the replay day 2024-06-08 is not a trading day"},
    BadReplay{"2024-06-03", 0, "the replay speed must be from 1 to 100000"},
    BadReplay{"2024-06-03", -5, "the replay speed must be from 1 to 100000"},
    BadReplay{"2024-06-03", 100001, "the replay speed must be from 1 to 100000"}));

}  // namespace
