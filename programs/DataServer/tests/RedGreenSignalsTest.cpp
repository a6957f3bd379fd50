/*
 * Checks the marker and forecast calculations against simple recomputations from the minute prices
 * of generated day paths. The helpers work out averages, crossing side and limit hits slot by
 * slot, and expectSound applies them to the markers of one path. Two tests sweep the market's A
 * shares and count what they met, so that they cannot pass on a market where nothing triggered.
 */
#include "DataServer/redgreen/RedGreenSignals.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/TradingSession.h"
#include "DataServer/market/Universe.h"

#include "FullMarket.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dataserver;

namespace {

bool isAShare(const Security& security)
{
    return security.marketType == 0 || security.marketType == 10;
}

// Mean price of the count slots ending at slot, itself included: slot 20 with count 5 covers slots
// 16 to 20. The slot must be at least count - 1, or the index turns negative and wraps in the
// cast.
double average(const DayPath& path, int slot, int count)
{
    double sum = 0;
    for (int s = slot - count + 1; s <= slot; ++s)
        sum += path.minutes()[size_t(s)].price;
    return sum / count;
}

// Gives 1 when the 5-slot average is above the 20-slot one, -1 when below and 0 on an exact tie.
// Needs slot 19 or later.
int sideAt(const DayPath& path, int slot)
{
    const double gap = average(path, slot, 5) - average(path, slot, 20);
    return gap > 0 ? 1 : gap < 0 ? -1 : 0;
}

// A path may have no upper limit; the first operand then stops the dereference.
bool atLimitUp(const DayPath& path, int slot)
{
    return path.limitUp() && path.minutes()[size_t(slot)].price >= *path.limitUp();
}

// Each marker stands where its condition first holds or changes, at most one a
// slot, and what fewer slots show is the start of what the whole day shows.
void expectSound(const DayPath& path, const std::vector<RedGreenMarker>& markers)
{
    for (size_t i = 1; i < markers.size(); ++i)
        EXPECT_LT(markers[i - 1].slot, markers[i].slot);
    for (const RedGreenMarker& marker : markers) {
        const MinuteSlot& minute = path.minutes()[size_t(marker.slot)];
        EXPECT_DOUBLE_EQ(marker.price, minute.price);
        EXPECT_GE(marker.volume, 0);
        if (marker.condition == u"LIMIT_UP") {
            EXPECT_EQ(marker.tradeFlag, redFlag);
            EXPECT_TRUE(atLimitUp(path, marker.slot));
            // The marker belongs to the first slot at the limit, so no earlier slot may have
            // reached it.
            for (int s = 0; s < marker.slot; ++s)
                EXPECT_FALSE(atLimitUp(path, s));
        } else if (marker.condition == u"LIMIT_DOWN") {
            EXPECT_EQ(marker.tradeFlag, greenFlag);
            EXPECT_LE(minute.price, *path.limitDown());
        } else {
            // A crossing compares a slot with the one before, and slot 19 is the first with a full
            // 20-slot average, so slot 20 is the earliest possible. This also keeps sideAt in
            // range.
            ASSERT_GE(marker.slot, 20);
            const int side = sideAt(path, marker.slot);
            EXPECT_EQ(marker.condition, side > 0 ? u"MA_GOLDEN_CROSS" : u"MA_DEAD_CROSS");
            EXPECT_EQ(marker.tradeFlag, side > 0 ? redFlag : greenFlag);
        }
    }
    // The cuts cover no slots, part of the morning, exactly the morning (slots 0 to 120) and part
    // of the afternoon. With markers at slots 25, 118 and 150, a count of 121 must give the first
    // two.
    for (const int count : {0, 30, 121, 200}) {
        const std::vector<RedGreenMarker> early = redGreenMarkers(path, count);
        const auto within = std::ranges::count_if(markers, [&](const RedGreenMarker& m) { return m.slot < count; });
        ASSERT_EQ(early.size(), size_t(within));
        EXPECT_TRUE(std::equal(early.begin(), early.end(), markers.begin()));
    }
}

// Over the A shares of the whole market on one day.
TEST(RedGreenSignalsTest, EveryMarkerStandsWhereItsConditionTriggered)
{
    int limits = 0;
    int crossings = 0;
    for (const Security& security : test::fullMarket().securities()) {
        if (!isAShare(security))
            continue;
        // Names the stock in a failure, which otherwise would point only into the shared helper.
        SCOPED_TRACE(security.code.toStdString());
        const DayPath path = DayPath::make(security, test::Tuesday, test::MarketSeed);
        const std::vector<RedGreenMarker> markers = redGreenMarkers(path, minuteSlotCount);
        if (path.suspended()) {
            EXPECT_TRUE(markers.empty());
            continue;
        }
        expectSound(path, markers);
        limits += int(std::ranges::count_if(markers, [](const auto& m) { return m.condition.startsWith(u"LIMIT"); }));
        crossings += int(std::ranges::count_if(markers, [](const auto& m) { return m.condition.startsWith(u"MA"); }));
    }
    EXPECT_GT(limits, 0);
    EXPECT_GT(crossings, limits);
}

TEST(RedGreenSignalsTest, CrossingsAlternateBetweenGoldenAndDead)
{
    const Security& stock = *test::fullMarket().find(10, QStringLiteral("600000"));
    const std::vector<RedGreenMarker> markers =
        redGreenMarkers(DayPath::make(stock, test::Tuesday, test::MarketSeed), minuteSlotCount);
    // Limit markers are left out, as they may fall between two crossings without breaking the
    // alternation.
    std::vector<QString> crossings;
    for (const RedGreenMarker& marker : markers)
        if (marker.condition.startsWith(u"MA"))
            crossings.push_back(marker.condition);
    ASSERT_GE(crossings.size(), 2u);
    for (size_t i = 1; i < crossings.size(); ++i)
        EXPECT_NE(crossings[i], crossings[i - 1]);
}

TEST(RedGreenSignalsTest, SlotsStandForTheMinutesOfBothSessions)
{
    // Both ends of each session have a slot, so 11:30 is slot 120 and 13:00 follows directly as
    // 121, with no slots for the break.
    const struct {
        int slot;
        QTime time;
    } cases[] = {{0, QTime(9, 30)}, {1, QTime(9, 31)}, {120, QTime(11, 30)}, {121, QTime(13, 0)}, {241, QTime(15, 0)}};
    for (const auto& c : cases)
        EXPECT_EQ(minuteSlotTime(c.slot), c.time) << c.slot;
}

TEST(RedGreenSignalsTest, TheForecastIsRedWhenTheDayClosedAtOrAboveItsAverage)
{
    int red = 0;
    int green = 0;
    for (const Security& security : test::fullMarket().securities()) {
        // Takes only codes divisible by 7, a sample of the market.
        if (!isAShare(security) || security.codeNumber() % 7 != 0)
            continue;
        const DayPath path = DayPath::make(security, test::Tuesday, test::MarketSeed);
        const std::optional<RedGreenForecast> forecast = redGreenForecast(path);
        if (path.suspended()) {
            EXPECT_FALSE(forecast);
            continue;
        }
        ASSERT_TRUE(forecast);
        const MinuteSlot& last = path.minutes().back();
        // The last slot's amount over its volume serves as the day's average price. An amount of
        // 1,050,000 over a volume of 100,000 gives 10.50, and a close of exactly 10.50 still
        // counts as red.
        const bool above = path.close() >= last.amount / double(last.volume);
        EXPECT_EQ(forecast->tradeFlag, above ? redFlag : greenFlag);
        EXPECT_FALSE(forecast->text.isEmpty());
        (above ? red : green)++;
    }
    // Both colours must occur, or one branch of the rule would go untested.
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
}

}  // namespace
