/*
 * Checks the arithmetic that turns quotes and minutes into the graph's price and volume scales. A
 * page puts a quote and minutes into the store, show() draws once on a graph without a painter,
 * and the results are read from PriceMax, PriceMin and VolMax. On a single day the range comes
 * from the quote and is widened by minutes outside it; over several days the prices of the shown
 * days set it instead. Overlays keep scale records of their own. The last tests map prices to rows
 * and to a top percentage without any drawing.
 */
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "MinuteSeries.h"
#include "PastDaysFolder.h"
#include "intraday/PlainMinuteGraph.h"
#include "DataCentreFixture.h"

#include "QuoteStore/module/QuoteStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int Index50 = 16;  // a weighted Shanghai index

// A data centre whose securities trade as the test says, and a graph on it.
struct ScalePage {
    // The securities start with a full day of zeroed minutes, so a test that sets only a quote
    // still has minutes to work on. Their zero prices must not pull the scale down.
    ScalePage()
    {
        centre.store->AddSecurity(19, Index50, QStringLiteral("SZ50"), QStringLiteral("上证50"), 2000.0F, 0, 5);
        for (const int code : {Pufa, PingAn, ShenzhenFund})
            setStockMinutes(code, std::vector<TStockMinuteDataItem>(MinuteGraphDaySlots, TStockMinuteDataItem{}));
        for (const int code : {Composite, Index50})
            setIndexMinutes(code, std::vector<TIndexMinuteDataItem>(MinuteGraphDaySlots, TIndexMinuteDataItem{}));
    }

    void setStock(int code, const TQuote& quote) const { SetStockQuote(*centre.store, code, quote); }
    void setIndex(int code, const TQuote& quote) const { SetIndexQuote(*centre.store, code, quote); }
    void setStockMinutes(int code, std::vector<TStockMinuteDataItem> items) const
    {
        SetStockMinutes(*centre.store, code, std::move(items));
    }
    void setIndexMinutes(int code, std::vector<TIndexMinuteDataItem> items) const
    {
        SetIndexMinutes(*centre.store, code, std::move(items));
    }
    // The graph showing code, drawn once.
    void show(int code, bool isIndex)
    {
        centre.store->SetCurCodeNum(QString::number(code));
        graph.SetIsIndex(isIndex);
        graph.SetCodeNum(code);
        // The scales are worked out while drawing. A test therefore sets quotes, minutes and
        // overlays before this call and reads the results after it; a later change needs another
        // show().
        graph.Draw();
    }

    DataCentre centre{false};
    TPlainMinuteGraph graph{nullptr, Pufa};
};

struct StockScaleCase {
    const char* name;
    int code;
    // The values stand in the order previous close, high, low and current price.
    TQuote quote;
    float max;
    float min;
};

class StockScaleTest : public ::testing::TestWithParam<StockScaleCase> {};

TEST_P(StockScaleTest, TheScaleIsSymmetricAroundThePreviousClose)
{
    ScalePage page;
    page.setStock(GetParam().code, GetParam().quote);
    page.show(GetParam().code, false);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, GetParam().max);
    EXPECT_FLOAT_EQ(page.graph.PriceMin, GetParam().min);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StockScaleTest,
    ::testing::Values(StockScaleCase{"WideEnough", Pufa, {10.0F, 10.3F, 9.9F, 10.1F}, 10.3F, 9.7F},
                      StockScaleCase{"LowerSideWider", Pufa, {10.0F, 10.1F, 9.6F, 9.8F}, 10.4F, 9.6F},
                      StockScaleCase{"UnmovedTakesATickARow", Pufa, {10.0F, 10.0F, 10.0F, 10.0F}, 10.07F, 9.93F},
                      StockScaleCase{"FundTicksAreThousandths", ShenzhenFund, {1.0F, 1.0F, 1.0F, 1.0F}, 1.007F, 0.993F},
                      StockScaleCase{"NoTradeYetKeepsHighAndLow", Pufa, {10.0F, 10.3F, 9.9F, 0.0F}, 10.3F, 9.9F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteScalesTest, VolumesArePerMinuteAndTheScaleTenPercentAboveTheLargest)
{
    ScalePage page;
    page.setStock(Pufa, {10.0F, 10.3F, 9.9F, 10.1F});
    std::vector<TStockMinuteDataItem> items(MinuteGraphDaySlots, TStockMinuteDataItem{10.1F, 10.1F, 300.0F});
    // A minute's volume is the total less the one before, never below 0: 140 - 150 gives 0, and
    // 300 - 140 gives 160. The later minutes stay at 300 and add nothing. The largest, 160, times
    // 1.1 gives the 176 expected below.
    const float cumulative[] = {100, 150, 150, 140, 300};
    for (int i = 0; i < 5; ++i)
        items[std::size_t(i)].Volume = cumulative[i];
    items[4].Price = 10.6F;  // a minute above the day's high widens the scale
    page.setStockMinutes(Pufa, items);

    page.show(Pufa, false);

    const std::vector<float> perMinute(page.graph.VolumeBuf.begin(), page.graph.VolumeBuf.begin() + 6);
    EXPECT_EQ(perMinute, (std::vector<float>{100, 50, 0, 0, 160, 0}));
    EXPECT_FLOAT_EQ(page.graph.VolMax, 176.0F);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, 10.6F);
    // Only the top moved to 10.6; the bottom is not mirrored down to 9.4.
    EXPECT_FLOAT_EQ(page.graph.PriceMin, 9.7F);
}

TEST(MinuteScalesTest, AStockWithoutMinutesHasNoScaleAndNoVolume)
{
    ScalePage page;
    page.setStock(Pufa, {10.0F, 10.3F, 9.9F, 10.1F});
    page.setStockMinutes(Pufa, {});
    page.show(Pufa, false);
    EXPECT_EQ(page.graph.PriceMax, 0.0F);
    EXPECT_EQ(page.graph.PriceMin, 0.0F);
    EXPECT_EQ(page.graph.VolMax, 0.0F);
}

TEST(MinuteScalesTest, AMinuteBelowTheScaleRaisesTheTopATickAboveItsMirror)
{
    ScalePage page;
    page.setStock(Pufa, {10.0F, 10.3F, 9.9F, 10.1F});
    std::vector<TStockMinuteDataItem> items(MinuteGraphDaySlots, TStockMinuteDataItem{});
    // This price lies below the 9.7 that the quote alone would give, and 0.5 under the close, so
    // the top becomes 10 + 0.5 + 0.01 = 10.51.
    items[3].Price = 9.5F;
    page.setStockMinutes(Pufa, items);
    page.show(Pufa, false);
    EXPECT_FLOAT_EQ(page.graph.PriceMin, 9.5F);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, 10.51F);
}

TEST(MinuteScalesTest, AnUnmovedIndexTakesOnePercentAndItsMargins)
{
    ScalePage page;
    page.setIndex(Index50, {2000.0F, 2000.0F, 2000.0F, 2000.0F});
    page.show(Index50, true);
    // One percent of 2000 each way gives 2020 and 1980, and margins of 0.02 percent then move them
    // out to 2020.404 and 1979.604.
    EXPECT_FLOAT_EQ(page.graph.PriceMax, float(2020.0F * 1.0002));
    EXPECT_FLOAT_EQ(page.graph.PriceMin, float(1980.0F * 0.9998));
}

TEST(MinuteScalesTest, AnUnweightedIndexCarriesItsUnweightedPriceIntoTheScale)
{
    ScalePage page;
    page.setIndex(Composite, {2000.0F, 2000.0F, 2000.0F, 2000.0F});
    std::vector<TIndexMinuteDataItem> items(MinuteGraphDaySlots, TIndexMinuteDataItem{});
    // The top rises to 2100 while the bottom stays at the close, since it is not mirrored. With
    // the margins that gives 2100.42 and 1999.6.
    items[1].NPrice = 2100.0F;
    page.setIndexMinutes(Composite, items);
    page.show(Composite, true);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, float(2100.0F * 1.0002));  // five percent: no one-percent widening
    EXPECT_FLOAT_EQ(page.graph.PriceMin, float(2000.0F * 0.9998));
}

// The overlay stands at place 2, at first or after a draw at place 0: the
// reset record of the emptied place must not stand for it.
class OverlayScaleTest : public ::testing::TestWithParam<bool> {};

TEST_P(OverlayScaleTest, OverlaysGetTheirOwnScales)
{
    ScalePage page;
    page.setStock(Pufa, {10.0F, 10.3F, 9.9F, 10.1F});
    page.setStock(PingAn, {12.0F, 12.6F, 12.0F, 12.2F});
    page.graph.MultStockMode = true;
    if (GetParam()) {
        page.graph.SetMultStock(0, QString::number(PingAn));
        page.show(Pufa, false);
        page.graph.SetMultStock(0, QString());
    }
    page.graph.SetMultStock(2, QString::number(PingAn));
    page.show(Pufa, false);

    TMultMaxMinRec rec;
    ASSERT_TRUE(page.graph.GetMultMaxMin(PingAn, rec));
    // The high lies 12.6 - 12.0 = 0.6 above PingAn's own close and is mirrored to 11.4; Pufa's
    // range plays no part in it.
    EXPECT_FLOAT_EQ(rec.Max, 12.6F);
    EXPECT_FLOAT_EQ(rec.Min, 11.4F);
    EXPECT_EQ(page.graph.MultMaxMin[2].CodeNum, PingAn);
    // A code that is not among the overlays has no record, and the call tells this by returning
    // false.
    EXPECT_FALSE(page.graph.GetMultMaxMin(ShenzhenFund, rec));
}

INSTANTIATE_TEST_SUITE_P(MovedFromPlace0, OverlayScaleTest, ::testing::Bool());

// Past days for the multi-day scales: the record date and the trading days before it.
constexpr int RecordDate = 20240614;
constexpr int Day1 = 20240613;
constexpr int Day2 = 20240612;

// A past day's prices: minute 0 at first, one minute at price, the others at rest.
struct TPastPrices {
    float first;
    float rest;
    int slot;
    float price;
};

// Serves stock days and index days alike. The order of the writes matters: rest fills the day,
// then minute 0 and last the slot are set, so a slot of 0 replaces first. Volumes and an index's
// NPrice stay 0 until the caller sets them.
template <typename TDay>
TDay PastDay(int codeNum, int date, const TPastPrices& prices)
{
    TDay day{};
    day.Loaded = 1;
    day.CodeNum = codeNum;
    day.Date = date;
    for (auto& item : day.Items)
        item.Price = prices.rest;
    day.Items[0].Price = prices.first;
    day.Items[prices.slot].Price = prices.price;
    return day;
}

// Cumulative volumes of the first minutes; the later ones keep the last.
template <typename TItems>
void SetCumulativeVolumes(TItems& items, std::initializer_list<float> volumes)
{
    // With {10, 30, 30, 100}, slot 3 and all later slots hold 100, so the volumes per minute come
    // out as 10, 20, 0, 70 and then 0.
    float last = 0;
    int i = 0;
    for (auto& item : items) {
        if (i < int(volumes.size()))
            last = volumes.begin()[i++];
        item.Volume = last;
    }
}

// Three days shown; the data centre holds the past days the test gives it.
struct MultiDayPage : ScalePage {
    // The three days are today and the two before it; the day buffers hold Day1 at index 1 and
    // Day2 at index 2.
    MultiDayPage() { graph.SetMinuteGraphDays(3); }

    void addStockDays(const std::vector<TMultDayStockDataItem>& days) const
    {
        folder.addStockDays(Pufa, QStringLiteral("SecuData/Old/MultDay/Sh/600000.Dat"), days);
    }
    void addIndexDays(const std::vector<TMultDayIndexDataItem>& days) const
    {
        folder.addIndexDays(Index50, QStringLiteral("SecuData/Old/MultDay/Sh/000016.Dat2"), days);
    }
    void setTodayFirst(float price, float volume) const
    {
        std::vector<TStockMinuteDataItem> items(MinuteGraphDaySlots, TStockMinuteDataItem{});
        items[0] = {price, price, volume};
        setStockMinutes(Pufa, items);
    }

    PastDaysFolder folder{*centre.store, {"2024-06-14", "2024-06-13", "2024-06-12", "2024-06-11"}, RecordDate};
};

struct StockDaysCase {
    const char* name;
    float todayFirst;
    TPastPrices day1;
    TPastPrices day2;
    float max;
    float min;
};

class StockDaysScaleTest : public ::testing::TestWithParam<StockDaysCase> {};

TEST_P(StockDaysScaleTest, ThePricesOfTheShownDaysSetTheScale)
{
    const StockDaysCase& c = GetParam();
    MultiDayPage page;
    page.setStock(Pufa, {10.0F, 10.3F, 9.9F, 10.1F});
    page.setTodayFirst(c.todayFirst, 0);
    page.addStockDays({PastDay<TMultDayStockDataItem>(Pufa, Day1, c.day1),
                       PastDay<TMultDayStockDataItem>(Pufa, Day2, c.day2)});
    page.show(Pufa, false);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, c.max);
    EXPECT_FLOAT_EQ(page.graph.PriceMin, c.min);
}

// The single day's range (10.3 over 9.7 here) gives way to the days' prices.
INSTANTIATE_TEST_SUITE_P(
    Rules, StockDaysScaleTest,
    ::testing::Values(
        // The close lies 1.5 above the lowest price: the top goes a tick above its mirror.
        StockDaysCase{"TheTopMirrorsALowerBottom", 10.1F, {10.0F, 10.0F, 100, 11.0F}, {9.8F, 9.8F, 50, 8.5F}, 11.51F,
                      8.5F},
        StockDaysCase{"ADayWithoutAFirstPriceIsLeftOut", 10.1F, {10.0F, 10.0F, 100, 11.0F}, {0.0F, 9.8F, 50, 8.5F},
                      11.0F, 10.0F},
        StockDaysCase{"WithoutAPriceTodayTheFirstPricedDaySeeds", 0.0F, {10.2F, 10.2F, 10, 10.5F},
                      {0.005F, 9.0F, 5, 9.0F}, 10.5F, 10.2F},
        StockDaysCase{"AMinuteWithoutAPriceIsLeftOut", 10.1F, {10.4F, 10.4F, 7, 0.0F}, {10.2F, 10.2F, 1, 10.3F},
                      10.4F, 10.1F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinuteScalesTest, PastDaysBringTheirPerMinuteVolumes)
{
    MultiDayPage page;
    page.setStock(Pufa, {10.0F, 10.3F, 9.9F, 10.1F});
    page.setTodayFirst(10.1F, 100);
    auto day1 = PastDay<TMultDayStockDataItem>(Pufa, Day1, {10.0F, 10.0F, 1, 10.0F});
    SetCumulativeVolumes(day1.Items, {50, 250, 250, 600});
    page.addStockDays({day1, PastDay<TMultDayStockDataItem>(Pufa, Day2, {10.0F, 10.0F, 1, 10.0F})});
    page.show(Pufa, false);

    const auto& volumes = page.graph.DayBuffers().DayVolumes[1];
    EXPECT_EQ(std::vector<float>(volumes.begin(), volumes.begin() + 5), (std::vector<float>{50, 200, 0, 350, 0}));
    // The largest volume is searched over all shown days: Day1's 600 - 250 = 350 beats today's
    // 100, and 350 * 1.1 = 385.
    EXPECT_FLOAT_EQ(page.graph.VolMax, 385.0F);
    EXPECT_EQ(page.graph.DayBuffers().StockDays[2].Date, Day2);
}

TEST(MinuteScalesTest, AnIndexOverDaysTakesTheLargerOfItsPricesAndItsMargins)
{
    MultiDayPage page;
    page.setIndex(Index50, {2000.0F, 2010.0F, 1990.0F, 2005.0F});
    std::vector<TIndexMinuteDataItem> today(MinuteGraphDaySlots, TIndexMinuteDataItem{});
    today[0].Price = 2005.0F;
    today[0].Volume = 5;
    page.setIndexMinutes(Index50, today);
    auto day1 = PastDay<TMultDayIndexDataItem>(Index50, Day1, {2000.0F, 2000.0F, 20, 2050.0F});
    day1.Items[0].NPrice = 2001.0F;
    // This is the highest price of the shown days, above the 2050 in Price, and it sets the top:
    // 2060 * 1.0002 = 2060.412. The quote's low of 1990 does not count over several days, so the
    // bottom comes from 2000.
    day1.Items[20].NPrice = 2060.0F;
    SetCumulativeVolumes(day1.Items, {10, 30, 30, 100});
    auto notLoaded = PastDay<TMultDayIndexDataItem>(Index50, Day2, {1000.0F, 1000.0F, 1, 1000.0F});
    notLoaded.Loaded = 0;
    page.addIndexDays({day1, notLoaded});
    page.show(Index50, true);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, float(2060.0F * 1.0002));
    EXPECT_FLOAT_EQ(page.graph.PriceMin, float(2000.0F * 0.9998));
    EXPECT_FLOAT_EQ(page.graph.VolMax, 77.0F);
    EXPECT_EQ(page.graph.DayBuffers().IndexDays[2].Date, 0) << "a day not loaded is no day";

    // The past index days held so far are dropped, so that the second draw works on the new set.
    // Its lowest price of 1900 is 100 under the close, so the top goes to 2100, without the extra
    // tick that a stock gets.
    page.centre.store->SetMultMinuteIndexDataLength(0);
    page.addIndexDays({day1, PastDay<TMultDayIndexDataItem>(Index50, Day2, {1950.0F, 1950.0F, 30, 1900.0F})});
    page.show(Index50, true);
    EXPECT_FLOAT_EQ(page.graph.PriceMax, float(2100.0F * 1.0002)) << "the top mirrors the lowest price";
    EXPECT_FLOAT_EQ(page.graph.PriceMin, float(1900.0F * 0.9998));
}

TEST(MinuteScalesTest, ADrawKeepsNoVolumesOrPricesOfThePreviousOne)
{
    MultiDayPage page;
    page.setIndex(Index50, {2000.0F, 2010.0F, 1990.0F, 2005.0F});
    std::vector<TIndexMinuteDataItem> today(MinuteGraphDaySlots, TIndexMinuteDataItem{});
    today[0].Price = 2005.0F;
    page.setIndexMinutes(Index50, today);
    auto traded = PastDay<TMultDayIndexDataItem>(Index50, Day1, {2000.0F, 2000.0F, 3, 2050.0F});
    SetCumulativeVolumes(traded.Items, {10, 30, 30, 100});
    page.addIndexDays({traded});
    page.show(Index50, true);
    // Makes sure that the first draw did fill the buffers; otherwise the zeros after the second
    // draw could mean that nothing was ever stored.
    ASSERT_FLOAT_EQ(page.graph.DayBuffers().DayVolumes[1][1], 20.0F);

    // The same day again without volumes and with fewer prices.
    page.centre.store->SetMultMinuteIndexDataLength(0);
    page.addIndexDays({PastDay<TMultDayIndexDataItem>(Index50, Day1, {2000.0F, 0.0F, 0, 2000.0F})});
    page.show(Index50, true);
    const auto& buffers = page.graph.DayBuffers();
    EXPECT_EQ(std::count_if(buffers.DayVolumes[1].begin(), buffers.DayVolumes[1].end(), [](float v) { return v != 0; }), 0);
    EXPECT_FLOAT_EQ(buffers.DayPrices[1][3], 0.0F);
}

TEST(MinuteScalesTest, PricesMapToRowsAroundTheMiddleLine)
{
    TPlainMinuteGraph graph(nullptr, Pufa);
    // Margins take 20 rows at the top and 22 at the bottom, so the middle is 20 + 166 = 186. A
    // price moves away from it by its share of the scale: 10.15 is half the way to 10.3 and lies
    // 83 rows up, at 103. The top price would fall on 20 and is held at 21, and 5.0 is held at
    // 423.
    graph.SetBoundsRect({0, 0, 600, 612});  // 570 inside: sections of 166
    const int section = graph.GetSectHeight(0);
    const int middle = 20 + section;
    graph.PriceMax = 10.3F;
    graph.PriceMin = 9.7F;
    EXPECT_EQ(graph.CalcNowPriceY(10.0F, 10.0F, false), middle);
    EXPECT_EQ(graph.CalcNowPriceY(10.0F, 0.0F, false), middle);  // no price lies on the base
    EXPECT_EQ(graph.CalcNowPriceY(10.0F, 10.3F, false), 21);     // the top, one inside the margin
    EXPECT_EQ(graph.CalcNowPriceY(10.0F, 9.7F, false), middle + section);
    EXPECT_EQ(graph.CalcNowPriceY(10.0F, 5.0F, false), 612 - 22 - section - 1);  // held above the lowest
    EXPECT_EQ(graph.CalcNowPriceY(10.0F, 10.15F, true), middle - section / 2);

    graph.PriceMax = 0;
    graph.PriceMin = 0;
    EXPECT_EQ(graph.CalcNowPriceY(0.0F, 0.0F, false), middle);  // d = 0 and base 0 divide by 1
    EXPECT_EQ(graph.CalcMultNowPriceY(10.0F, 10.2F, false, PingAn), 21);  // no scale: max = min = base
}

struct MaxRateCase {
    float max;
    float min;
    float close;
    int rows;
    double rate;
};

class MaxRateTest : public ::testing::TestWithParam<MaxRateCase> {};

// The rate is the larger distance from the close, in percent of the close: 0.1 up and 0.4 down
// around 10 give 4.0. A flat range still gets a rate above 0, here 6.25 with 5 rows, and a close
// of 0 gives 0 instead of a division by 0.
TEST_P(MaxRateTest, TheTopPercentage)
{
    const MaxRateCase& c = GetParam();
    EXPECT_NEAR(TGraphMinuteBase::CalcMaxRate(c.max, c.min, c.close, c.rows), c.rate, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Rates, MaxRateTest,
                         ::testing::Values(MaxRateCase{10.3F, 9.7F, 10.0F, 7, 3.0},
                                           MaxRateCase{10.1F, 9.6F, 10.0F, 5, 4.0},
                                           MaxRateCase{10.0F, 10.0F, 10.0F, 5, 6.25},
                                           MaxRateCase{0.0F, 0.0F, 0.0F, 7, 0.0}));

}  // namespace
