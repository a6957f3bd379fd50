// Where a big-order statistic starts and which dates it covers.
#include "IntradayChartL2/rangestat/ScopeSelection.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::InitialScope;
using IntradayChartL2::ScopeDates;
using IntradayChartL2::TScopeView;
using ZorControl::THisData;

// Checks how InitialScope picks a range of bars and a pixel frame from the visible part of the
// chart, and how ScopeDates orders two dates. BarsOf builds its input from (high, low) pairs, all
// under one date.
THisData BarsOf(std::initializer_list<std::pair<float, float>> highLows)
{
    THisData bars;
    for (const auto& [high, low] : highLows)
        bars.push_back({20240102, low, high, low, low, 0, 0});
    return bars;
}

TEST(InitialScope, TakesAtMostTheLastTwentyVisibleBars)
{
    const THisData bars(60);
    const struct {
        int start, end, first;
    } cases[] = {{0, 49, 30}, {5, 12, 5}, {7, 7, 7}};
    // With bar 49 last, twenty bars start at 49 - 19 = 30. A shorter view starts at its own first
    // bar.
    for (const auto& c : cases) {
        const auto scope = InitialScope(bars, {c.start, c.end, 0, 0, 0, 0});
        EXPECT_EQ(scope.First, c.first) << c.start << ".." << c.end;
        EXPECT_EQ(scope.Last, c.end);
    }
}

TEST(InitialScope, AFlatPriceRangeSetsOnlyTheBars)
{
    // Top and bottom price are both 15, so there is no scale to turn prices into pixels and the
    // frame stays unset.
    const auto scope = InitialScope(BarsOf({{12, 11}, {13, 10}}), {0, 1, 15, 15, 10, 110});
    EXPECT_EQ(scope.First, 0);
    EXPECT_FALSE(scope.TopBottom);
}

TEST(InitialScope, FramesThePricesOfTheBarsAfterTheFirst)
{
    const TScopeView view{0, 2, 20, 10, 10, 110};  // 10 pixels a price unit
    const auto scope = InitialScope(BarsOf({{19.9F, 10.1F}, {18, 14}, {16, 12}}), view);
    ASSERT_TRUE(scope.TopBottom);
    // Bars 1 and 2 reach from 18 down to 12, which is 10 + 2 * 10 = 30 and 10 + 8 * 10 = 90, each
    // moved 2 pixels inwards. The wider first bar has no part in it.
    EXPECT_EQ(scope.TopBottom->first, 30 + 2);
    EXPECT_EQ(scope.TopBottom->second, 90 - 2);

    const auto beyond = InitialScope(BarsOf({{15, 15}, {25, 5}}), view);
    EXPECT_EQ(beyond.TopBottom, std::pair(10, 110)) << "kept within the price area";
}

TEST(ScopeDates, EarlierDateFirstWhicheverWayTheSelectionWasMade)
{
    EXPECT_EQ(ScopeDates(20240102, 20240315), std::pair(20240102, 20240315));
    EXPECT_EQ(ScopeDates(20240315, 20240102), std::pair(20240102, 20240315));
}

}  // namespace
