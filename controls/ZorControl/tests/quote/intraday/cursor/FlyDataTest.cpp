/*
 * Checks the record of figures shown for the minute under the cursor. SetFlyData reads the one-day
 * series and SetMultFlyData the separate store of several days; CursorPrice chooses between the
 * two by the day count. The feed's volumes and amounts are running totals, so a minute's own
 * figure is the difference from the minute before. The fixtures replace the full-day series with
 * three minutes, which makes it easy to ask for a slot past the end.
 */
#include "ZorControl/quote/intraday/cursor/detail/FlyData.h"

#include "CursorTestChart.h"

#include <gtest/gtest.h>

namespace ZorControl::MinuteCursor {
namespace {

using CursorTest::TCursorChart;

// Three minutes of a stock: cumulative volumes 500, 800 and 700 (a fall).
struct TStockChart : TCursorChart {
    TStockChart()
    {
        PreClose = 10;
        // High and low come from the day's snapshot and not from the series, whose prices only
        // span 9.8 to 10.1.
        FStockNowData[0].TodayHigh = 10.8F;
        FStockNowData[0].TodayLow = 9.6F;
        SetFStockMinuteData(0, std::make_shared<TStockMinuteDataItems>(TStockMinuteDataItems{
                                   {10.1F, 10.05F, 500}, {9.9F, 10.0F, 800}, {9.8F, 9.95F, 700}}));
    }
};

// Three minutes of an index with cumulative volumes and amounts.
struct TIndexChart : TCursorChart {
    TIndexChart()
    {
        IsIndex = true;
        PreClose = 3000;
        SetIndexMinuteData(0, std::make_shared<TIndexMinuteDataItems>(TIndexMinuteDataItems{
                                  {3010, 3005, 1000, 5000, 0, 0}, {2990, 2995, 1600, 8000, 0, 0},
                                  {2995, 2996, 2100, 7000, 0, 0}}));
    }
};

// Slot 1 gives 800 - 500 = 300, and slot 2 would give 700 - 800 and is held at 0. Slot 200 has no
// data: price and change are 0, not minus the previous close, while time, previous close, high and
// low are still filled in.
TEST(MinuteFlyData, StockSlotsGiveTheirPriceAndTheirOwnVolume)
{
    struct Case {
        int slot;
        float price, avePrice, volume, change;
        const char* time;
    } const cases[] = {
        {0, 10.1F, 10.05F, 500, 0.1F, "09:30"},
        {1, 9.9F, 10.0F, 300, -0.1F, "09:31"},
        {2, 9.8F, 9.95F, 0, -0.2F, "09:32"},  // a fallen cumulative volume counts nothing
        {200, 0, 0, 0, 0, "14:19"},           // past the end of the series
    };
    for (const Case& c : cases) {
        TStockChart chart;
        SetFlyData(chart, 0, c.slot);
        const TMinuteFlyData& fly = chart.FFlyData;
        EXPECT_FLOAT_EQ(fly.Price, c.price) << c.slot;
        EXPECT_FLOAT_EQ(fly.AvePrice, c.avePrice) << c.slot;
        EXPECT_FLOAT_EQ(fly.Volume, c.volume) << c.slot;
        // A tolerance is needed here: 10.1F - 10 loses digits, and the remainder is further from
        // 0.1F than EXPECT_FLOAT_EQ allows.
        EXPECT_NEAR(fly.Change, c.change, 1e-5) << c.slot;
        EXPECT_EQ(fly.TimeText, QString::fromUtf8(c.time)) << c.slot;
        EXPECT_FLOAT_EQ(fly.PreClose, 10);
        EXPECT_FLOAT_EQ(fly.High, 10.8F);
        EXPECT_FLOAT_EQ(fly.Low, 9.6F);
    }
}

// The expected flag is written as the exceptions among the listed markets: 0, 3 and 40 keep two
// decimals and the others take three.
TEST(MinuteFlyData, ThreeDecimalsForFundAndBondMarkets)
{
    for (const int marketType : {0, 1, 2, 3, 8, 11, 12, 18, 40}) {
        TStockChart chart;
        chart.MarketType = marketType;
        SetFlyData(chart, 0, 0);
        const bool expected = marketType != 0 && marketType != 3 && marketType != 40;
        EXPECT_EQ(chart.FFlyData.ThreeDecimals, expected) << marketType;
    }
}

// Volume and amount are differenced and held at 0 independently: in slot 2 the volume rises by
// 2100 - 1600 = 500 although the amount falls from 8000 to 7000.
TEST(MinuteFlyData, IndexSlotsGiveVolumeAndAmountOfTheMinute)
{
    struct Case {
        int slot;
        float price, volume, amount, change;
    } const cases[] = {
        {0, 3010, 1000, 5000, 10},
        {1, 2990, 600, 3000, -10},
        {2, 2995, 500, 0, -5},  // a fallen cumulative amount counts nothing
        {241, 0, 0, 0, 0},      // past the end of the series
    };
    for (const Case& c : cases) {
        TIndexChart chart;
        SetFlyData(chart, 0, c.slot);
        const TMinuteFlyData& fly = chart.FFlyData;
        EXPECT_FLOAT_EQ(fly.Price, c.price) << c.slot;
        EXPECT_FLOAT_EQ(fly.Volume, c.volume) << c.slot;
        EXPECT_FLOAT_EQ(fly.Amount, c.amount) << c.slot;
        EXPECT_FLOAT_EQ(fly.Change, c.change) << c.slot;
        EXPECT_FALSE(fly.ThreeDecimals);
    }
}

TEST(MinuteFlyData, SeveralDaysReadTheDayAndItsLastMinutePastTheEnd)
{
    TIndexChart chart;
    chart.SetMinuteGraphDays(2);
    // Day 0 is left without minutes. The one-day series of the fixture is still set, so a price of
    // 0 for day 0 shows that it is not used as a substitute.
    chart.FMultDayIndexData.resize(2);
    chart.FMultDayIndexData[1].Items = {{3100, 3100, 10, 50, 0, 0}, {3120, 3110, 40, 90, 0, 0}};
    SetMultFlyData(chart, 1, 1);
    EXPECT_FLOAT_EQ(chart.FFlyData.Price, 3120);
    EXPECT_FLOAT_EQ(chart.FFlyData.Volume, 30);
    // Unlike the one-day case, which gives zeros, a slot past the end takes the day's last minute.
    // The time still belongs to the slot asked for: 150 is 29 minutes after 13:00.
    SetMultFlyData(chart, 1, 150);
    EXPECT_FLOAT_EQ(chart.FFlyData.Price, 3120) << "past the end: the day's last minute";
    EXPECT_EQ(chart.FFlyData.TimeText, QStringLiteral("13:29"));
    SetMultFlyData(chart, 0, 5);
    EXPECT_FLOAT_EQ(chart.FFlyData.Price, 0) << "a day without minutes";
    SetMultFlyData(chart, 7, 5);
    EXPECT_FLOAT_EQ(chart.FFlyData.Price, 0) << "a day that is not held";
}

// The same position can give different prices: with two days {0, 0} reads the empty day 0 of the
// several-day store and gives 0, although the one-day series begins with 10.1.
TEST(MinuteFlyData, CursorPriceFollowsTheDayCount)
{
    TStockChart chart;
    EXPECT_FLOAT_EQ(CursorPrice(chart, {0, 1}), 9.9F);
    EXPECT_FLOAT_EQ(CursorPrice(chart, {0, 3}), 0);
    chart.SetMinuteGraphDays(2);
    chart.FMultDayStockData.resize(2);
    chart.FMultDayStockData[1].Items = {{11, 11, 1}};
    EXPECT_FLOAT_EQ(CursorPrice(chart, {1, 0}), 11);
    EXPECT_FLOAT_EQ(CursorPrice(chart, {0, 0}), 0);
}

}  // namespace
}  // namespace ZorControl::MinuteCursor
