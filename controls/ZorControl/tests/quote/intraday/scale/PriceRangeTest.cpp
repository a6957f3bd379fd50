/*
 * Checks how SetData turns the snapshot, the minute series and the series of several days into a
 * chart's price range, its volume per minute, the volume scale and the last slot in use. A test
 * fills a chart, calls redraw(), which empties the range and runs SetData, and then reads the same
 * chart. The snapshot gives the first range and the series can only widen it; without a usable
 * snapshot the series are not measured. The market chosen in the global trade-time factory decides
 * how many slots a day has, so it is set before the redraw.
 */
#include "ZorControl/quote/intraday/scale/detail/PriceRange.h"

#include "../sessions/SessionFactoryGuard.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZorControl {
namespace {

using namespace ZorShare100;
using testing::TSessionFactoryGuard;

// Stands for a missing number. Ordered comparisons with NaN are false and sums with it stay NaN,
// so it slips past a plain test for zero and spreads.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct TRangeChart : TMinuteData {
    // 15:00 is the Mainland close, so a test sees the whole day unless it sets another moment.
    TRangeChart() { Moment = 150000; }
    void days(int d) { SetMinuteGraphDays(d); }
    void stock(float preClose, float price, float high, float low)
    {
        TLocadStockNowData& now = FStockNowData[0];
        now.PrevClose = preClose;
        now.NowPrice = price;
        now.TodayHigh = high;
        now.TodayLow = low;
    }
    void index(float preClose, float price, float high, float low)
    {
        IsIndex = true;
        TLocadIndexNowData& now = FIndexNowData[0];
        now.PrevClose = preClose;
        now.NowPrice = price;
        now.TodayHigh = high;
        now.TodayLow = low;
    }
    TStockMinuteDataItems& series() { return *FStockMinuteData[0]; }
    // What a redraw does before it draws.
    void redraw()
    {
        // An empty range, with the top below the bottom: the first real price raises the one and
        // lowers the other. If no number is usable, these two values are what remains.
        TopPrice = 0;
        BottomPrice = 99999.0F;
        SetData(*this);
    }
};

class MinuteScale : public ::testing::Test {
protected:
    // Runs before each test, so one that switches to Hong Kong or the USA does not decide the
    // slots of the next.
    void SetUp() override { TSessionFactoryGuard::UseMarket(tdCHN); }
    TSessionFactoryGuard guard_;
};

TEST_F(MinuteScale, StockRangeLiesSymmetricAroundThePreviousClose)
{
    struct Case {
        float preClose, high, low;
        int marketType;
        float top, bottom;
    } const cases[] = {
        {10, 10.5F, 10.2F, 0, 10.5F, 9.5F},     // all above the close
        {10, 10.3F, 9.6F, 0, 10.4F, 9.6F},      // the fall is the larger move
        {10, 10.6F, 9.8F, 0, 10.6F, 9.4F},      // the rise is the larger move
        {10, 10, 9.5F, 0, 10.5F, 9.5F},         // all below
        {10, 10, 10, 0, 10.1F, 9.9F},           // flat: one percent either way
        {10, 10.05F, 10, 0, 10.1F, 9.9F},       // less than one percent: one percent
        {0.5F, 0.5F, 0.5F, 0, 0.55F, 0.45F},    // one tick a row is more than one percent
        {0.5F, 0.5F, 0.5F, 1, 0.505F, 0.495F},  // a tenth of a cent a tick
    };
    for (const auto& c : cases) {
        TRangeChart chart;
        chart.MarketType = c.marketType;
        chart.stock(c.preClose, c.preClose, c.high, c.low);
        chart.redraw();
        EXPECT_NEAR(chart.TopPrice, c.top, 1e-4) << c.preClose << " " << c.high << " " << c.low;
        EXPECT_NEAR(chart.BottomPrice, c.bottom, 1e-4) << c.preClose << " " << c.high << " " << c.low;
    }
}

// The snapshot's high of 10.2 gives 10.2 to 9.8. The minute at 10.4 then raises the top alone;
// mirrored, it would have put the bottom at 9.6.
TEST_F(MinuteScale, MinutePricesWidenTheRange)
{
    TRangeChart chart;
    chart.stock(10, 10, 10.2F, 9.9F);
    chart.series()[5].Price = 10.4F;
    chart.redraw();
    EXPECT_NEAR(chart.TopPrice, 10.4F, 1e-4);
    EXPECT_NEAR(chart.BottomPrice, 9.8F, 1e-4) << "the bottom mirrors the high only, not the minutes";
}

// Volumes are reported as running totals, and a bar is the difference to the total before. When
// 300 falls to 250 the bar is 0 and the stored total is raised to 300, so the next bar is 400 -
// 300 = 100 and not 150. A NaN after a total is repaired the same way; a leading one has no total
// to take and stays.
TEST_F(MinuteScale, FallingRunningTotalDrawsNoBarAndIsRepairedInThePagesSeries)
{
    struct Case {
        int marketType;
        std::vector<float> reported;
        std::vector<float> volumes;
        std::vector<float> stored;  // the series afterwards
    } const cases[] = {
        {0, {100, 300, 250, 400}, {100, 200, 0, 100}, {100, 300, 300, 400}},
        {31, {100, 0, 50, 20}, {100, 0, 50, 20}, {100, 0, 50, 20}},  // volumes per minute stay as reported
        {0, {nan, 100, 250, nan}, {0, 100, 150, 0}, {nan, 100, 250, 250}},
    };
    // NaN is not equal to itself, so EXPECT_EQ would fail where a NaN is expected to stay.
    const auto same = [](float a, float b) { return std::isnan(a) ? std::isnan(b) : a == b; };
    for (const auto& c : cases) {
        TRangeChart chart;
        chart.MarketType = c.marketType;
        chart.stock(10, 10, 10.2F, 9.9F);
        // Refers to the same series the chart reads, not to a copy, so the repairs made during the
        // redraw are visible through it.
        const TStockMinuteSeries page = chart.GetStockMinuteData(0);
        for (std::size_t i = 0; i < c.reported.size(); ++i)
            (*page)[i] = {10, 10, c.reported[i]};
        chart.redraw();
        for (std::size_t i = 0; i < c.reported.size(); ++i) {
            EXPECT_EQ(chart.FVolumes[i], c.volumes[i]) << c.marketType << " minute " << i;
            EXPECT_PRED2(same, (*page)[i].Volume, c.stored[i]) << c.marketType << " minute " << i;
        }
        // The volume scale leaves a tenth of headroom above the tallest bar: 200 gives 220.
        EXPECT_FLOAT_EQ(chart.FMaxVolume, *std::max_element(c.volumes.begin(), c.volumes.end()) * 1.1F);
    }
}

// The Mainland session has 242 slots but the series has 302 items. The volumes must grow from 10
// to at least 302 before they are written, and the price in the last item still counts for the
// top. Its volume is 3020 - 3010 = 10.
TEST_F(MinuteScale, SeriesLongerThanTheSessionIsMeasuredWhole)
{
    TRangeChart chart;
    chart.stock(10, 10, 10.2F, 9.9F);
    chart.FVolumes.assign(10, 0.0F);  // sized for another session
    auto series = std::make_shared<TStockMinuteDataItems>(302);
    for (int i = 0; i < 302; ++i)
        (*series)[i] = {10, 10, 10.0F * (i + 1)};
    (*series)[301].Price = 10.6F;
    chart.SetFStockMinuteData(0, series);
    chart.redraw();
    ASSERT_GE(chart.FVolumes.size(), 302U);
    EXPECT_EQ(chart.FVolumes[301], 10);
    EXPECT_NEAR(chart.TopPrice, 10.6F, 1e-4);
}

// The second redraw gets 50 minutes instead of 242 and an empty day 1. Minute 100 then has no
// source, so it must read 0 and not the 100 and 10.1 left by the first redraw.
TEST_F(MinuteScale, RedrawForgetsTheVolumesAndDaysOfTheLastOne)
{
    TRangeChart chart;
    chart.days(2);
    chart.stock(10, 10, 10.2F, 9.9F);
    chart.InitMultMinuteData();
    for (int i = 0; i < 242; ++i) {
        chart.series()[i] = {10, 10, 100.0F * (i + 1)};
        chart.FMultDayStockData[1].Items[i] = {10.1F, 10, 100.0F * (i + 1)};
    }
    chart.redraw();
    ASSERT_EQ(chart.FVolumes[100], 100);
    ASSERT_EQ(chart.FMultDayPrices[1][100], 10.1F);

    chart.SetFStockMinuteData(0, std::make_shared<TStockMinuteDataItems>(50));
    chart.FMultDayStockData[1].Items.clear();
    chart.redraw();
    EXPECT_EQ(chart.FVolumes[100], 0);
    EXPECT_EQ(chart.FMultDayPrices[1][100], 0);
    EXPECT_EQ(chart.FMultDayVolumes[1][100], 0);
}

// If the close, the price or the low is missing, or the low lies above the high, the high and low
// are taken as they are: no mirroring around the close and no minimum width. A NaN is not taken
// either, so the empty range stays.
TEST_F(MinuteScale, IncompleteSnapshotKeepsOnlyItsHighAndLow)
{
    struct Case {
        float preClose, price, high, low;
        float top, bottom;
    } const cases[] = {
        {10, 10, 10.2F, 0, 10.2F, 0},
        {10, 0, 10.2F, 9.9F, 10.2F, 9.9F},
        {0, 10, 10.2F, 9.9F, 10.2F, 9.9F},
        {10, 10, 9.8F, 10.2F, 9.8F, 10.2F},  // low above high
        {nan, nan, nan, nan, 0, 99999.0F},
    };
    for (const auto& c : cases) {
        TRangeChart chart;
        chart.stock(c.preClose, c.price, c.high, c.low);
        // A leftover scale from an earlier draw, which must fall to 0 rather than survive.
        chart.FMaxVolume = 5;
        chart.series()[0] = {10, 10, 300};
        // The total falls from 300 to 100, which a measured series would have repaired to 300.
        chart.series()[1] = {10, 10, 100};
        chart.redraw();
        EXPECT_EQ(chart.TopPrice, c.top) << c.preClose << " " << c.price << " " << c.low;
        EXPECT_EQ(chart.BottomPrice, c.bottom) << c.preClose << " " << c.price << " " << c.low;
        EXPECT_EQ(chart.FMaxVolume, 0);
        EXPECT_EQ(chart.FVolumes[0], 0);
        EXPECT_EQ(chart.series()[1].Volume, 100) << "an unused series is left as it is";
    }
}

// The slot follows the clock: 10:30 is 60 minutes after 9:30, so slot 60. A stock of market type
// 31 is put at slot 240 whatever the time, but type 33 and an index of type 31 are not. No
// snapshot is filled in, so the offset must be set without one.
TEST_F(MinuteScale, LastOffsetFollowsTheMomentAndMarket)
{
    struct Case {
        TTradeDistType market;
        int moment;
        int marketType;
        bool index;
        int lastOffset;
    } const cases[] = {
        {tdCHN, 150000, 0, false, 241},  {tdCHN, 103000, 0, false, 60},
        {tdCHN, 103000, 31, false, 240},  // whole day for market types above 30
        {tdCHN, 103000, 33, false, 60},   {tdCHN, 103000, 31, true, 60},
        {tdHKG, 160000, 0, false, 301},   // other markets count one slot less
        {tdUSA, 0, 0, false, -1},         // an overnight market before its open
    };
    for (const auto& c : cases) {
        TSessionFactoryGuard::UseMarket(c.market);
        TRangeChart chart;
        chart.Moment = c.moment;
        chart.MarketType = c.marketType;
        chart.IsIndex = c.index;
        chart.redraw();
        EXPECT_EQ(chart.LastOffset, c.lastOffset) << c.market << " " << c.moment << " " << c.marketType;
    }
}

// A Hong Kong day has 302 slots, so index 301 is the last. It must be kept both in the single day
// and in each of several days; with the 242 Mainland slots it would be cut off. The volume there
// is 3020 - 3010 = 10.
TEST_F(MinuteScale, HongKongDayFitsItsSlots)
{
    TSessionFactoryGuard::UseMarket(tdHKG);
    TRangeChart chart;
    chart.Moment = 160000;
    chart.days(2);
    chart.stock(10, 10, 10.2F, 9.9F);
    auto series = std::make_shared<TStockMinuteDataItems>(302);
    for (int i = 0; i < 302; ++i)
        (*series)[i] = {10, 10, 10.0F * (i + 1)};
    chart.SetFStockMinuteData(0, series);
    // The loop below writes up to index 301 of each day, so the days need their items first.
    chart.InitMultMinuteData();
    for (auto& day : chart.FMultDayStockData)
        for (int i = 0; i < 302; ++i)
            day.Items[i] = {10, 10, 10.0F * (i + 1)};
    chart.redraw();
    ASSERT_GE(chart.FVolumes.size(), 302U);
    EXPECT_EQ(chart.FVolumes[301], 10);
    for (int day = 0; day < 2; ++day) {
        ASSERT_EQ(chart.FMultDayPrices[day].size(), 302U);
        EXPECT_EQ(chart.FMultDayPrices[day][301], 10);
        EXPECT_EQ(chart.FMultDayVolumes[day][301], 10);
    }
}

// The snapshot alone gives 10.5 to 9.5; the 11 and 9 of day 1 widen it on both sides. The 50 of
// day 2 and the 1000 of day 5 stay out, since the one day has no first price and the other lies
// beyond the three shown.
TEST_F(MinuteScale, SeveralStockDaysShareOneRange)
{
    TRangeChart chart;
    chart.days(3);
    chart.stock(10, 10.5F, 10.5F, 10);
    chart.InitMultMinuteData();
    auto& days = chart.FMultDayStockData;
    days[0].Items[0] = {10, 10, 1000};
    days[0].Items[1] = {10.5F, 10, 1500};
    days[1].Items[0] = {10, 10, 100};
    days[1].Items[1] = {11, 10, 300};
    days[1].Items[2] = {9, 10, 250};  // a running total that falls
    days[1].Items[3] = {10, 10, 400};
    days[2].Items[1] = {50, 10, 0};   // a day without a first price has no prices
    days[5].Items[0] = {1000, 10, 0}; // not shown
    chart.redraw();

    EXPECT_NEAR(chart.TopPrice, 11, 1e-4);
    EXPECT_NEAR(chart.BottomPrice, 9, 1e-4);
    EXPECT_EQ(chart.FMultDayPrices[0][1], 10.5F);
    EXPECT_EQ(chart.FMultDayPrices[1][2], 9);
    EXPECT_EQ(chart.FMultDayPrices[2][1], 0);
    EXPECT_EQ(chart.FMultDayPrices[5][0], 0);
    // The running total restarts with each day: day 0 gives 1000 and then 1500 - 1000 = 500, and
    // its first minute is the tallest bar of all the days.
    EXPECT_EQ(chart.FMultDayVolumes[0][1], 500);
    const std::vector<float> dayOne(chart.FMultDayVolumes[1].begin(), chart.FMultDayVolumes[1].begin() + 4);
    EXPECT_EQ(dayOne, (std::vector<float>{100, 200, 0, 100}));
    EXPECT_FLOAT_EQ(chart.FMaxVolume, 1000 * 1.1F);
}

// The snapshot moves 30 up and 10 down from 3000, giving 3030 and 2970. With the unweighted line
// the largest move is the 100 down to 2900, so the top becomes 3100. Unlike a stock's minutes,
// this line is mirrored. The ends are then pushed out by 0.02 %.
TEST_F(MinuteScale, IndexRangeWithTheUnweightedLine)
{
    struct Case {
        bool noQuan;
        float top, bottom;
    } const cases[] = {
        {false, 3030, 2970},
        {true, 3100, 2900},  // the unweighted line reaches 2900: the top mirrors it
    };
    for (const auto& c : cases) {
        TRangeChart chart;
        chart.index(3000, 3010, 3030, 2990);
        chart.IsNoQuanIndex = c.noQuan;
        auto& series = *chart.FIndexMinuteData[0];
        series[10].NPrice = 3050;
        series[20].NPrice = 2900;
        chart.redraw();
        EXPECT_NEAR(chart.TopPrice, c.top * 1.0002F, 1e-2) << c.noQuan;
        EXPECT_NEAR(chart.BottomPrice, c.bottom * 0.9998F, 1e-2) << c.noQuan;
    }
}

// The low of 0 makes the snapshot incomplete, so the old scale of 5 must be cleared.
TEST_F(MinuteScale, IndexWithoutSnapshotHasNoVolumeScale)
{
    TRangeChart chart;
    chart.index(3000, 3010, 3030, 0);
    chart.FMaxVolume = 5;
    chart.redraw();
    EXPECT_EQ(chart.FMaxVolume, 0);
}

// Each minute stores the higher of the weighted and unweighted values: 3000 and 3010 give 3010.
// The 0.05 counts as no value and must not drag the bottom down to it; the bottom stays at the
// 2950 of day 1. The tallest bar is 300 - 100 = 200.
TEST_F(MinuteScale, SeveralIndexDaysTakeTheHigherLine)
{
    struct Case {
        float firstUnweighted;
        float firstStored;
    } const cases[] = {
        {3010, 3010},
        {0.05F, 3000},  // no unweighted value: the bottom waits for the first price
    };
    for (const auto& c : cases) {
        TRangeChart chart;
        chart.days(2);
        chart.index(3000, 3010, 3050, 2990);
        chart.InitMultMinuteData();
        auto& days = chart.FMultDayIndexData;
        days[0].Items[0] = {3000, c.firstUnweighted, 100, 0, 0, 0};
        days[0].Items[1] = {3050, 3000, 300, 0, 0, 0};
        days[1].Items[0] = {2990, 0, 50, 0, 0, 0};
        days[1].Items[1] = {2950, 0, 80, 0, 0, 0};
        chart.redraw();
        EXPECT_EQ(chart.FMultDayPrices[0][0], c.firstStored);
        EXPECT_EQ(chart.FMultDayPrices[0][1], 3050);
        EXPECT_EQ(chart.FMultDayPrices[1][1], 2950);
        EXPECT_NEAR(chart.TopPrice, 3050 * 1.0002F, 1e-2) << c.firstUnweighted;
        EXPECT_NEAR(chart.BottomPrice, 2950 * 0.9998F, 1e-2) << c.firstUnweighted;
        EXPECT_FLOAT_EQ(chart.FMaxVolume, 200 * 1.1F);
    }
}

// Prices and volumes are NaN throughout, with a close of 0 or NaN, for stocks and indices and for
// one day and several. One NaN in the range or the scale would spread to whatever is computed from
// it, so none may get through.
TEST_F(MinuteScale, NoNumbersGiveNoFault)
{
    for (const int days : {1, 3}) {
        for (const bool index : {false, true}) {
            for (const float preClose : {0.0F, nan}) {
                TRangeChart chart;
                chart.days(days);
                chart.InitMultMinuteData();
                if (index)
                    chart.index(preClose, nan, nan, 0);
                else
                    chart.stock(preClose, nan, nan, 0);
                for (auto& item : chart.series())
                    item = {nan, nan, nan};
                for (auto& item : *chart.FIndexMinuteData[0])
                    item = {nan, nan, nan, nan, 0, 0};
                for (auto& day : chart.FMultDayStockData)
                    day.Items[1] = {nan, nan, nan};
                for (auto& day : chart.FMultDayIndexData)
                    day.Items[1] = {nan, nan, nan, nan, 0, 0};
                chart.redraw();
                EXPECT_FALSE(std::isnan(chart.TopPrice)) << days << index << preClose;
                EXPECT_FALSE(std::isnan(chart.BottomPrice)) << days << index << preClose;
                EXPECT_FALSE(std::isnan(chart.FMaxVolume)) << days << index << preClose;
                for (const float volume : chart.FVolumes)
                    ASSERT_FALSE(std::isnan(volume));
                for (const auto& prices : chart.FMultDayPrices)
                    for (const float price : prices)
                        ASSERT_FALSE(std::isnan(price));
            }
        }
    }
}

// No series, and series of every length against sessions of 242 and 302 slots, moments and
// offsets that put the last slot before, inside and past them, up to twelve days.
TEST_F(MinuteScale, AnyShapeOfInputGivesNoFault)
{
    // 241 and 242 lie at the end of a Mainland day, 302 fills a Hong Kong day and 700 runs past
    // both.
    const int lengths[] = {-1, 0, 1, 241, 242, 302, 700};  // -1: no series at all
    for (const TTradeDistType market : {tdCHN, tdHKG, tdUSA}) {
        TSessionFactoryGuard::UseMarket(market);
        for (const int length : lengths) {
            for (const int moment : {-1, 0, 92000, 150000, 100000000}) {
                // -300 is larger than a Mainland day, so 242 - 300 leaves a negative number of
                // slots, while a day of 302 keeps 2.
                for (const int offSet : {-300, 0, 60}) {
                    for (const int days : {1, 12}) {
                        for (const bool index : {false, true}) {
                            TRangeChart chart;
                            chart.Moment = moment;
                            chart.OffSet = offSet;
                            // This type puts a stock's last slot at 240 even when the series has
                            // no items or just one.
                            chart.MarketType = 31;
                            chart.days(days);
                            if (index)
                                chart.index(10, 10, 10.2F, 9.9F);
                            else
                                chart.stock(10, 10, 10.2F, 9.9F);
                            chart.IsNoQuanIndex = true;
                            // Clamped before the conversion, since -1 as a size_t would ask for a
                            // huge series.
                            const std::size_t items = std::max(length, 0);
                            chart.SetFStockMinuteData(
                                0, length < 0 ? nullptr : std::make_shared<TStockMinuteDataItems>(items));
                            chart.SetIndexMinuteData(
                                0, length < 0 ? nullptr : std::make_shared<TIndexMinuteDataItems>(items));
                            // Three days are supplied while up to twelve are shown, so the redraw
                            // must cope with days that have no data.
                            chart.FMultDayStockData.assign(3, {0, 0, 20261214, TStockMinuteDataItems(items)});
                            chart.FMultDayIndexData.assign(3, {0, 0, 20261214, TIndexMinuteDataItems(items)});
                            chart.redraw();
                            // Each minute of the series needs a place in the volumes, however
                            // short the session is.
                            EXPECT_GE(chart.FVolumes.size(), items);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ZorControl
