#include "DataServer/market/DayHistory.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace dataserver;

namespace {

const QDate lastHistoryDay(2026, 6, 30);

// A sample of every kind of security of the full market.
std::vector<const Security*> sample()
{
    std::vector<const Security*> securities;
    const std::vector<Security>& all = test::fullMarket().securities();
    for (std::size_t i = 0; i < all.size(); i += 97)
        securities.push_back(&all[i]);
    return securities;
}

std::string describe(const Security& security)
{
    return security.code.toStdString() + " of type " + std::to_string(security.marketType);
}

// The ex-rights forward adjustment the terminal applies to a price before an
// event, in single precision as it does.
float adjustedForward(float price, const ExRightsEvent& event, int perYuan)
{
    const float cash = float(double(event.cashPerShare) / perYuan);
    const float rights = float(event.rightsPer10) / 10;
    const float free = float(event.bonusPer10) / 10 + float(event.transferPer10) / 10;
    const float rightsPrice = float(double(event.rightsPrice) / perYuan);
    if (cash != 0)
        price -= cash;
    if (rights != 0 && rightsPrice != 0)
        price = (price + rightsPrice * rights) / (1 + rights);
    if (free != 0)
        price /= 1 + free;
    return price;
}

}  // namespace

TEST(DayHistoryTest, TheSameSeedGivesTheSameHistoryAndAnotherSeedAnother)
{
    for (const Security* security : sample()) {
        SCOPED_TRACE(describe(*security));
        const DayHistory history = DayHistory::make(*security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped());
        EXPECT_EQ(history.days(), DayHistory::make(*security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped()).days());
        EXPECT_NE(history.days(), DayHistory::make(*security, lastHistoryDay, test::MarketSeed + 1, TradingCalendar::shipped()).days());
    }
}

TEST(DayHistoryTest, EveryTradingDayFromTheCalendarsFirstHasABar)
{
    const Security& security = *sample().front();
    const std::vector<DayBar>& days = DayHistory::make(security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped()).days();
    const auto tradingDays = TradingCalendar::shipped().tradingDays(TradingCalendar::shipped().firstCovered(), lastHistoryDay);
    ASSERT_EQ(days.size(), tradingDays->size());
    EXPECT_GT(days.size(), 2400u);
    for (std::size_t i = 0; i < days.size(); ++i)
        ASSERT_EQ(days[i].date, (*tradingDays)[i]);
    EXPECT_TRUE(DayHistory::make(security, TradingCalendar::shipped().firstCovered().addDays(-1), test::MarketSeed, TradingCalendar::shipped()).days().empty());
}

TEST(DayHistoryTest, BarsAreWellFormedWithinTheLimitsOfTheirPreviousClose)
{
    int suspendedDays = 0;
    for (const Security* security : sample()) {
        SCOPED_TRACE(describe(*security));
        const std::optional<int> percent = priceLimitPercent(*security);
        for (const DayBar& day : DayHistory::make(*security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped()).days()) {
            ASSERT_GE(day.low, 1) << day.date.toString().toStdString();
            ASSERT_LE(day.low, std::min(day.open, day.close));
            ASSERT_GE(day.high, std::max(day.open, day.close));
            if (const std::optional<PriceLimits> limits = priceLimits(percent, day.previousClose)) {
                ASSERT_LE(day.high, limits->up);
                ASSERT_GE(day.low, limits->down);
            }
            if (day.suspended) {
                ++suspendedDays;
                ASSERT_EQ(day, (DayBar{day.date, day.previousClose, day.previousClose, day.previousClose,
                                       day.previousClose, day.previousClose, 0, 0, true}));
            } else {
                ASSERT_GT(day.volume, 0);
                ASSERT_EQ(day.volume % 100, 0);
                ASSERT_GE(day.amount, day.volume * day.low);
                ASSERT_LE(day.amount, day.volume * day.high);
            }
        }
    }
    EXPECT_GT(suspendedDays, 0);
}

// The previous close is the last close, except on an ex-rights day: there it
// is the reference price, which is the last close adjusted forward, so the
// adjusted history runs on across the event without a jump.
TEST(DayHistoryTest, AdjustedHistoryIsContinuousAcrossExRightsEvents)
{
    int eventsSeen = 0;
    for (const Security* security : sample()) {
        SCOPED_TRACE(describe(*security));
        const std::vector<DayBar>& days = DayHistory::make(*security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped()).days();
        const std::vector<ExRightsEvent> events = exRightsEvents(*security, TradingCalendar::shipped(), test::MarketSeed);
        const int perYuan = ticksPerYuan(*security);
        auto event = events.begin();
        for (std::size_t i = 1; i < days.size(); ++i) {
            if (event == events.end() || days[i].date < event->date) {
                ASSERT_EQ(days[i].previousClose, days[i - 1].close) << days[i].date.toString().toStdString();
                continue;
            }
            ++eventsSeen;
            const float adjusted = adjustedForward(float(double(days[i - 1].close) / perYuan), *event, perYuan);
            const double reference = double(days[i].previousClose) / perYuan;
            EXPECT_NEAR(adjusted, reference, 0.5 / perYuan + 1e-4) << event->date.toString().toStdString();
            ++event;
        }
    }
    EXPECT_GT(eventsSeen, 100);
}

TEST(DayHistoryTest, PricesStayInAPlausibleBandOverTenYears)
{
    for (const Security* security : sample()) {
        SCOPED_TRACE(describe(*security));
        const std::vector<DayBar>& days = DayHistory::make(*security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped()).days();
        double level = double(startLevel(*security, TradingCalendar::shipped(), test::MarketSeed));
        auto event = exRightsEvents(*security, TradingCalendar::shipped(), test::MarketSeed);
        auto next = event.begin();
        for (const DayBar& day : days) {
            for (; next != event.end() && next->date <= day.date; ++next)
                level = double(next->rescale(qint64(level)));
            ASSERT_LT(double(day.close), level * 5) << day.date.toString().toStdString();
            ASSERT_GT(double(day.close), level / 5) << day.date.toString().toStdString();
        }
    }
}
