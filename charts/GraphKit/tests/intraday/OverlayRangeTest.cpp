#include "GraphKit/intraday/OverlayRange.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace GraphKit::OverlayRange;
using Quote = GraphKit::OverlayRange::TQuote;
using Range = GraphKit::OverlayRange::TRange;

struct TCentreCase {
    const char* name;
    Quote quote;
    bool isIndex;
    int marketType;
    bool complete;
    float top;
    float bottom;
};

class OverlayRangeCentre : public ::testing::TestWithParam<TCentreCase> {};

TEST_P(OverlayRangeCentre, StartsFromTheSnapshot)
{
    const TCentreCase& c = GetParam();
    Range range;
    TakeHighLow(range, c.quote);
    const bool complete =
        c.isIndex ? CentreIndex(range, c.quote) : CentreStock(range, c.quote, 5, Tick(c.marketType));
    EXPECT_EQ(complete, c.complete);
    EXPECT_NEAR(range.Top, c.top, 1e-4);
    EXPECT_NEAR(range.Bottom, c.bottom, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayRangeCentre,
    ::testing::Values(
        // The high side is the wider one: the bottom mirrors the high.
        TCentreCase{"IndexHighSide", {100, 104, 99, 103}, true, 0, true, 104, 96},
        // The low side is the wider one: the top mirrors the low.
        TCentreCase{"IndexLowSide", {100, 101, 95, 96}, true, 0, true, 105, 95},
        // Less than one percent up: widened to one percent either way.
        TCentreCase{"IndexOnePercent", {100, 100.5F, 99.8F, 100}, true, 0, true, 101, 99},
        // A high below the low keeps the high and low of the first step.
        TCentreCase{"IndexHighBelowLow", {100, 98, 99, 99}, true, 0, false, 98, 99},
        // A stock without a price: both sides take the previous close.
        TCentreCase{"StockNoPrice", {10, 0, 0, 0}, false, 0, false, 10, 10},
        // Less than a tick per grid row (0.01 x 5 rows) widens to it.
        TCentreCase{"StockTickPerRow", {10, 10.02F, 9.99F, 10}, false, 0, true, 10.05F, 9.95F},
        // Market type 1 takes a tick of 0.001 (five rows: 0.005 either way).
        TCentreCase{"StockFineTick", {1, 1.002F, 0.999F, 1}, false, 1, true, 1.005F, 0.995F},
        // A tick range already there: the one-percent rule widens it.
        TCentreCase{"StockOnePercent", {10, 10.07F, 9.98F, 10}, false, 0, true, 10.1F, 9.9F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlayRange, TicksByMarketType)
{
    for (const int type : {1, 2, 8, 11, 12, 18})
        EXPECT_DOUBLE_EQ(Tick(type), 0.001) << type;
    for (const int type : {0, 10, 40, 60})
        EXPECT_DOUBLE_EQ(Tick(type), 0.01) << type;
}

TEST(OverlayRange, UnweightedIndexTakesTheLargerPriceFromMinuteOne)
{
    const std::vector<TIndexMinuteDataItem> items{{100, 130, 0, 0, 0, 0}, {101, 120, 0, 0, 0, 0}, {0, 90, 0, 0, 0, 0}};
    Range weighted{100, 100};
    WidenByMinutes(weighted, items, false);
    EXPECT_FLOAT_EQ(weighted.Top, 101);
    Range unweighted{100, 100};
    WidenByMinutes(unweighted, items, true);
    EXPECT_FLOAT_EQ(unweighted.Top, 120);  // minute 0 keeps its price, minute 2 has none
    EXPECT_FLOAT_EQ(unweighted.Bottom, 100);
}

std::vector<TStockMinuteDataItem> StockDay(std::initializer_list<float> prices)
{
    std::vector<TStockMinuteDataItem> items;
    for (const float price : prices)
        items.push_back({price, 0, 0});
    return items;
}

TEST(OverlayRange, StockDaysSeedAtTheFirstPricedDayAndSkipUnpricedDays)
{
    const auto today = StockDay({0.01F, 0.01F, 0.01F});
    const auto yesterday = StockDay({10, 11, 9.5F});
    const std::array<std::span<const TStockMinuteDataItem>, 2> days{today, yesterday};
    std::array<float, 3> row0{};
    std::array<float, 3> row1{};
    const std::array<std::span<float>, 2> rows{row0, row1};
    const std::array<int, 2> daySlots{3, 3};

    Range range{50, 1};
    SeedFromDays(range, days, false);
    EXPECT_FLOAT_EQ(range.Top, 10);
    WidenByDays(range, days, daySlots, false, rows);
    EXPECT_FLOAT_EQ(range.Top, 11);
    EXPECT_FLOAT_EQ(range.Bottom, 9.5F);
    EXPECT_EQ(row0, (std::array<float, 3>{}));  // today's first price is no price here
    EXPECT_EQ(row1, (std::array<float, 3>{10, 11, 9.5F}));

    Range any{50, 1};
    SeedFromDays(any, days, true);
    WidenByDays(any, days, daySlots, true);
    EXPECT_FLOAT_EQ(any.Bottom, 0.01F);  // markets 8 and 18 take any price
}

TEST(OverlayRange, IndexDaysRestartAtTodaysFirstPriceAndStopAtTheDaySlots)
{
    const std::vector<TIndexMinuteDataItem> today{{100, 0, 0, 0, 0, 0}, {102, 0, 0, 0, 0, 0}, {130, 0, 0, 0, 0, 0}};
    const std::vector<TIndexMinuteDataItem> before{{98, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {97, 0, 0, 0, 0, 0}};
    const std::array<std::span<const TIndexMinuteDataItem>, 2> days{today, before};
    const std::array<int, 2> daySlots{2, 3};
    Range range{500, 1};
    ScanIndexDays(range, days, daySlots);
    EXPECT_FLOAT_EQ(range.Top, 102);  // minute 2 of today lies past its daySlots
    EXPECT_FLOAT_EQ(range.Bottom, 97);  // the first price of an earlier day is not scanned
}

TEST(OverlayRange, ALowerBottomRaisesTheTopToItsMirrorPlusATick)
{
    Range range{10.5F, 9};
    MirrorLowerBottom(range, 10, 0.01);
    EXPECT_NEAR(range.Top, 11.01, 1e-5);
    Range rounding{10.004F, 9.9955F};  // within half a tick: unchanged
    MirrorLowerBottom(rounding, 10, 0.01);
    EXPECT_FLOAT_EQ(rounding.Top, 10.004F);
}

}  // namespace
