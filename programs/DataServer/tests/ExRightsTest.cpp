/*
 * Checks the events on which a security goes ex-rights: how they lower the reference price, how
 * often they fall for each kind of security, and how they are listed in the table sent to clients.
 * Events are derived from security, calendar and seed, so the tests make them again to get the
 * expected values. Prices inside an event are whole price steps; the table gives yuan.
 */
#include "DataServer/market/ExRights.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "classlib/ClientDataSet.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;

namespace {


// Counts both end years, so a calendar from 2020 to 2022 covers 3.
int coveredYears()
{
    return TradingCalendar::shipped().lastCovered().year() - TradingCalendar::shipped().firstCovered().year() + 1;
}

}  // namespace

TEST(ExRightsTest, ReferencePriceSpreadsTheCloseOverTheNewShares)
{
    // Ratios are per ten shares. Ten for ten turns 10 shares into 20, so 1000 becomes 500. Three
    // rights at 500 give (10 * 1150 + 3 * 500) / 13 = 1000. Cash comes off first: (2010 - 10) * 10
    // / 20 = 1000. Halves round up, 500.5 to 501, and cash above the close still leaves a price of
    // 1.
    const struct {
        const char* what;
        ExRightsEvent event;
        qint64 close;
        qint64 reference;
    } cases[] = {
        {"cash 0.50", {QDate(), 0, 0, 50}, 1150, 1100},
        {"ten for ten", {QDate(), 10, 0}, 1000, 500},
        {"bonus and transfer", {QDate(), 5, 5, 10}, 2010, 1000},
        {"three rights per ten at 5.00", {QDate(), 0, 0, 0, 3, 500}, 1150, 1000},
        {"bonus shares and rights together", {QDate(), 5, 0, 0, 3, 500}, 1150, 667},
        {"ten for ten of an odd close", {QDate(), 10, 0}, 1001, 501},
        {"never below one step", {QDate(), 0, 0, 500}, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.event.referencePrice(c.close), c.reference);
    }
}

TEST(ExRightsTest, SharesGoExAboutOnceAYearIndexesAndBondsNeverFundsBySplits)
{
    int sharesSeen = 0;
    for (const Security& security : test::fullMarket().securities()) {
        SCOPED_TRACE(security.code.toStdString());
        const std::vector<ExRightsEvent> events = exRightsEvents(security, TradingCalendar::shipped(), test::MarketSeed);
        ASSERT_EQ(events, exRightsEvents(security, TradingCalendar::shipped(), test::MarketSeed));
        for (std::size_t i = 0; i < events.size(); ++i) {
            ASSERT_TRUE(TradingCalendar::shipped().isTradingDay(events[i].date));
            // Strictly rising years mean date order and at most one event in a year.
            if (i > 0) {
                ASSERT_LT(events[i - 1].date.year(), events[i].date.year());
            }
        }
        // The last digit of the market type tells the kind apart, whichever exchange it is: 10 and
        // 0 both give 0 for shares, 12 gives 2 for funds.
        switch (security.marketType % 10) {
        case 0:
        case 1:
            if (!market_type::isIndex(security.marketType)) {
                ++sharesSeen;
                // A loose lower bound, as a share may skip years: nine covered years ask for at
                // least three events.
                ASSERT_GE(int(events.size()), coveredYears() / 3);
            }
            break;
        case 2:
            // A fund event is a plain ten for ten split: cash, transfer and rights must keep their
            // defaults.
            for (const ExRightsEvent& event : events)
                ASSERT_EQ(event, (ExRightsEvent{event.date, 10}));
            break;
        default:
            ASSERT_TRUE(events.empty());
        }
    }
    // Makes sure that the universe was a full one and the share checks really ran.
    EXPECT_GT(sharesSeen, 4000);
}

TEST(ExRightsTest, AnotherSeedGivesOtherEvents)
{
    const Security& share = *test::fullMarket().find(10, u"600000");
    EXPECT_NE(exRightsEvents(share, TradingCalendar::shipped(), test::MarketSeed), exRightsEvents(share, TradingCalendar::shipped(), test::MarketSeed + 1));
}

TEST(ExRightsTest, TheTableListsEveryEventInYuan)
{
    const Universe& universe = test::fullMarket();
    classlib::ClientDataSet table;
    // The table is asked for up to the last covered day, so that it holds the same events as the
    // count made below.
    table.loadFromPacket(exRightsTable(universe, TradingCalendar::shipped(), test::MarketSeed, TradingCalendar::shipped().lastCovered()));
    // Columns are looked up by name, so these spellings have to match the table's letter for
    // letter.
    for (const char* column :
         {"SecuCode", "ExRightDate", "BonusShareRatio", "TranAddShareRaio", "CashDivi", "ActualplaRatio", "PlaPrice"})
        EXPECT_GE(table.fieldIndex(QString::fromLatin1(column)), 0) << column;

    std::size_t eventCount = 0;
    for (const Security& security : universe.securities())
        eventCount += exRightsEvents(security, TradingCalendar::shipped(), test::MarketSeed).size();
    ASSERT_EQ(std::size_t(table.recordCount()), eventCount);

    // Rows come in the universe's order, each security's events in date order.
    const auto firstWithEvents = std::find_if(universe.securities().begin(), universe.securities().end(),
        [](const Security& s) { return !exRightsEvents(s, TradingCalendar::shipped(), test::MarketSeed).empty(); });
    ASSERT_NE(firstWithEvents, universe.securities().end());
    const Security* security = &*firstWithEvents;
    table.first();
    EXPECT_EQ(table.fieldByName(QStringLiteral("SecuCode")).asString(), security->code);
    const ExRightsEvent event = exRightsEvents(*security, TradingCalendar::shipped(), test::MarketSeed).front();
    const QDate& d = event.date;
    // Dates are stored as a number in year, month, day order: 5 March 2024 is 20240305.
    EXPECT_EQ(table.fieldByName(QStringLiteral("ExRightDate")).asInteger(), d.year() * 10000 + d.month() * 100 + d.day());
    EXPECT_EQ(table.fieldByName(QStringLiteral("BonusShareRatio")).asFloat(), event.bonusPer10);
    EXPECT_EQ(table.fieldByName(QStringLiteral("TranAddShareRaio")).asFloat(), event.transferPer10);
    // The divisor depends on the security: 50 steps are 0.50 yuan at 100 per yuan but 0.05 at
    // 1000.
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("CashDivi")).asFloat(),
                     double(event.cashPerShare) / ticksPerYuan(*security));
    EXPECT_EQ(table.fieldByName(QStringLiteral("ActualplaRatio")).asFloat(), event.rightsPer10);
    EXPECT_DOUBLE_EQ(table.fieldByName(QStringLiteral("PlaPrice")).asFloat(),
                     double(event.rightsPrice) / ticksPerYuan(*security));
}
