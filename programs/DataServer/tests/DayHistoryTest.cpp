/*
 * Checks the daily bars generated for securities and indexes from the calendar's first day on.
 * Prices in the bars are whole price steps, which ticksPerYuan() converts to yuan. The tests take
 * a sample of the market, make each history from the same calendar and seed, and hold it against
 * the trading days, the price limits and the ex-rights events. Two tests turn to MembersScale,
 * which sizes an index's trading by the shares of its members.
 */
#include "DataServer/market/DayHistory.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MembersScale.h"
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
    // The returned pointers lead into the market's own list, so the market has to outlive them.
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
    // Cash and rights price are stored in price steps, share counts per 10 shares. The order
    // matters: cash, then rights, then free shares. For example 10 yuan with 0.5 cash is 9.5; 3
    // rights per 10 at 5 yuan make it (9.5 + 1.5) / 1.3 = 8.46; 5 free shares per 10 make it 8.46
    // / 1.5 = 5.64.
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

// The Shanghai A shares of the full market, the members of 000002.
std::vector<const Security*> shanghaiShares()
{
    std::vector<const Security*> shares;
    for (const Security& security : test::fullMarket().securities())
        if (security.marketType == 10)
            shares.push_back(&security);
    return shares;
}

// An index's members set only the size of its trading: its prices are the
// same whoever walks it, with its members or without.
TEST(DayHistoryTest, AnIndexTradesOnItsMembersCirculation)
{
    const TradingCalendar& calendar = TradingCalendar::shipped();
    const Security& index = *test::fullMarket().find(19, u"000002");
    const std::optional<MembersScale> members = MembersScale::make(index, shanghaiShares(), calendar, test::MarketSeed);
    ASSERT_TRUE(members);
    // The factor by which the members should enlarge the trading: 500 billion circulating shares
    // give 50. The check below keeps it well away from 1, where a scale that was ignored could go
    // unnoticed.
    const double size = double(members->circulatingShares()) / 10'000'000'000;  // over the nominal circulation
    ASSERT_GT(size, 10);
    const std::vector<DayBar>& alone = DayHistory::make(index, lastHistoryDay, test::MarketSeed, calendar).days();
    const std::vector<DayBar>& sized = DayHistory::make(index, lastHistoryDay, test::MarketSeed, calendar, &*members).days();
    ASSERT_EQ(sized.size(), alone.size());
    for (std::size_t i = 0; i < sized.size(); i += 50) {
        SCOPED_TRACE(sized[i].date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(sized[i].close, alone[i].close);
        EXPECT_EQ(sized[i].high, alone[i].high);
        // Volumes and amounts are whole numbers, so their ratio meets the factor only to within a
        // thousandth, while the prices above must match exactly.
        EXPECT_NEAR(double(sized[i].volume) / double(alone[i].volume), size, size / 1000);
        EXPECT_NEAR(double(sized[i].amount) / double(alone[i].amount), size, size / 1000);
    }
}

// What a member's share is worth per point of the index falls as bonus
// shares scale the members' levels down, to their base prices at the end.
TEST(DayHistoryTest, TheMembersWorthPerPointFollowsTheirLevels)
{
    const TradingCalendar& calendar = TradingCalendar::shipped();
    const Security& index = *test::fullMarket().find(19, u"000002");
    const std::vector<const Security*> shares = shanghaiShares();
    const std::optional<MembersScale> members = MembersScale::make(index, shares, calendar, test::MarketSeed);
    ASSERT_TRUE(members);
    double circulation = 0;
    double value = 0;
    for (const Security* share : shares) {
        circulation += double(share->circulatingShares);
        value += double(share->circulatingShares) * share->basePrice;
    }
    // The members' mean base price, weighted by circulation, per point of the index. With 100
    // shares at 10 yuan and 300 at 20 the mean is 7000 / 400 = 17.5, and an index base of 3500
    // makes that 0.005 yuan per point.
    const double atBase = value / circulation / index.basePrice;
    EXPECT_NEAR(members->yuanPerPoint(calendar.lastCovered()), atBase, atBase / 100);
    EXPECT_GT(members->yuanPerPoint(calendar.firstCovered()), 1.5 * atBase);
    // A day before the calendar begins takes the value of the first covered day.
    EXPECT_EQ(members->yuanPerPoint(calendar.firstCovered().addDays(-1)), members->yuanPerPoint(calendar.firstCovered()));
    // Compares days a month apart. The last step may look past the last covered day, where the
    // value must not rise either.
    for (QDate day = calendar.firstCovered(); day < calendar.lastCovered(); day = day.addMonths(1))
        ASSERT_GE(members->yuanPerPoint(day), members->yuanPerPoint(day.addMonths(1))) << day.toString(Qt::ISODate).toStdString();

    // Without members there is nothing to weigh, so no scale is made.
    EXPECT_FALSE(MembersScale::make(index, {}, calendar, test::MarketSeed));
}

TEST(DayHistoryTest, EveryTradingDayFromTheCalendarsFirstHasABar)
{
    const Security& security = *sample().front();
    const std::vector<DayBar>& days = DayHistory::make(security, lastHistoryDay, test::MarketSeed, TradingCalendar::shipped()).days();
    const auto tradingDays = TradingCalendar::shipped().tradingDays(TradingCalendar::shipped().firstCovered(), lastHistoryDay);
    ASSERT_EQ(days.size(), tradingDays->size());
    // A year has somewhat over 240 trading days, so ten years must give more than 2400. This keeps
    // the comparison from passing on two short lists.
    EXPECT_GT(days.size(), 2400u);
    for (std::size_t i = 0; i < days.size(); ++i)
        ASSERT_EQ(days[i].date, (*tradingDays)[i]);
    EXPECT_TRUE(DayHistory::make(security, TradingCalendar::shipped().firstCovered().addDays(-1), test::MarketSeed, TradingCalendar::shipped()).days().empty());
}

TEST(DayHistoryTest, BarsAreWellFormedWithinTheLimitsOfTheirPreviousClose)
{
    // Counted so that the branch for suspended days is known to have run at least once over the
    // sample.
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
                // A suspended day still has a bar, so that the dates stay complete: its prices all
                // repeat the previous close, and volume and amount are zero.
                ASSERT_EQ(day, (DayBar{day.date, day.previousClose, day.previousClose, day.previousClose,
                                       day.previousClose, day.previousClose, 0, 0, true}));
            } else {
                ASSERT_GT(day.volume, 0);
                ASSERT_EQ(day.volume % 100, 0);
                // The amount is in price steps times shares, so the mean price lies between low
                // and high: 200 shares between 1050 and 1060 come to 210000 at least and 212000 at
                // most.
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
        // Walks bars and events side by side, which needs both in date order. It starts at 1
        // because each bar is compared with the one before. An event applies to the first bar on
        // or after its date, and moving on by one event per such bar returns the following days to
        // the plain rule.
        for (std::size_t i = 1; i < days.size(); ++i) {
            if (event == events.end() || days[i].date < event->date) {
                ASSERT_EQ(days[i].previousClose, days[i - 1].close) << days[i].date.toString().toStdString();
                continue;
            }
            ++eventsSeen;
            const float adjusted = adjustedForward(float(double(days[i - 1].close) / perYuan), *event, perYuan);
            const double reference = double(days[i].previousClose) / perYuan;
            // Half a price step allows for the reference price being rounded to a whole step, the
            // rest for single precision: with 100 steps to the yuan that is 0.0051.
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
            // Events up to and including the day rescale the level before the close is compared,
            // since the close of an ex-rights day is already on the new footing. Left unscaled,
            // the level would drift from the prices with each bonus issue. A level of 1000 steps
            // allows closes between 200 and 5000.
            for (; next != event.end() && next->date <= day.date; ++next)
                level = double(next->rescale(qint64(level)));
            ASSERT_LT(double(day.close), level * 5) << day.date.toString().toStdString();
            ASSERT_GT(double(day.close), level / 5) << day.date.toString().toStdString();
        }
    }
}
