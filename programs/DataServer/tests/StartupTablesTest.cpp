/*
 * Checks how a table date becomes a number and back, and what that date decides: the whole table,
 * the changes since, or a refusal with an error text. The shipped calendar and a fixed today of
 * 2024-03-05 make the boundaries exact.
 */
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/StartupTables.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::startup;

namespace {

TEST(StartupTablesTest, DateNumbersRoundTripAndRefuseWhatNamesNoDay)
{
    // The number is year x 10000 + month x 100 + day, so 2024, 3 and 5 give 20240305; an invalid
    // date gives 0, which reads back as no day.
    EXPECT_EQ(dateNumber(QDate(2024, 3, 5)), 20240305u);
    EXPECT_EQ(dateOf(20240305), QDate(2024, 3, 5));
    EXPECT_EQ(dateNumber(QDate()), 0u);
    for (const std::uint32_t noDay : {0u, 20241301u, 20240230u, 20240300u, 99999999u, 4294967295u}) {
        SCOPED_TRACE(noDay);
        EXPECT_FALSE(dateOf(noDay).isValid());
    }
}

TEST(StartupTablesTest, TablesOfNoneOrOfAnotherMarketGetTheWholeTable)
{
    const TradingCalendar& calendar = TradingCalendar::shipped();
    const QDate today(2024, 3, 5);
    // Zero names no day yet still asks for the whole table, while other numbers that name no day,
    // such as 1 or 20241301, are refused.
    const struct {
        std::uint32_t since;
        std::optional<TableUpdate> update;
    } cases[] = {
        {0, TableUpdate::Full},
        {20120101, TableUpdate::Full},  // what the data centre sends when it has no date
        {dateNumber(calendar.firstCovered().addDays(-1)), TableUpdate::Full},
        {dateNumber(calendar.firstCovered()), TableUpdate::Changes},
        {20240304, TableUpdate::Changes},
        {20240302, TableUpdate::Changes},  // a Saturday is a date all the same
        {20240305, TableUpdate::Changes},
        {20240306, TableUpdate::Full},  // tables from a later day of another market
        {dateNumber(calendar.lastCovered()), TableUpdate::Full},
        {dateNumber(calendar.lastCovered().addDays(1)), TableUpdate::Full},
        {99991231, TableUpdate::Full},
        {20241301, std::nullopt},
        {1, std::nullopt},
        {4294967295u, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        QString error;
        EXPECT_EQ(tableUpdateSince(c.since, calendar, today, &error), c.update);
        // The error text is filled exactly when there is no answer.
        EXPECT_EQ(error.isEmpty(), c.update.has_value()) << error.toStdString();
    }
}

TEST(StartupTablesTest, AMomentOutsideTheCalendarHasNoTradingDay)
{
    QString error;
    EXPECT_EQ(tradingDayOf(MarketMoment{{}, QDate(2024, 3, 5), SessionPhase::Closed, {}}, &error), QDate(2024, 3, 5));
    EXPECT_FALSE(tradingDayOf(MarketMoment{}, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
