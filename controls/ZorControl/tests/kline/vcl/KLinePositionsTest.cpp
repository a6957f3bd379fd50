/*
 * Checks the conversions between pixels, bars, prices and dates that cursor and mouse handling
 * rest on, along with the cursor step and the visibility of the K pane. Most tests build a chart
 * with ShowWindow, change a field or two and compare the answer with a table of cases. The
 * expected numbers depend on that helper's pane of (50, 100)-(450, 300), its 10..30 price scale
 * and its default of 5 pixels per bar.
 */
#include "ZorControl/kline/vcl/KLinePositions.h"

#include "KLineVclCharts.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl {
namespace {

namespace KI = KLineInteraction;
using KLineVclCharts::ShowWindow;

struct TCursorPosCase {
    const char* name;
    int spacing8;
    int x;
    int bar;
};

class CursorPosCases : public testing::TestWithParam<TCursorPosCase> {};

TEST_P(CursorPosCases, RoundsToTheNearestBar)
{
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179, GetParam().spacing8);
    EXPECT_EQ(KI::GetCursorPos(chart, GetParam().x), GetParam().bar);
}

// The K pane starts at x 50; bar 100 is the window's first.
INSTANTIATE_TEST_SUITE_P(KLinePositions, CursorPosCases,
                         testing::Values(TCursorPosCase{"FirstBar", 40, 51, 100},
                                         TCursorPosCase{"BelowHalfABar", 40, 53, 100},
                                         TCursorPosCase{"AboveHalfABar", 40, 54, 101},
                                         TCursorPosCase{"HalfRoundsToEven", 48, 54, 100},
                                         TCursorPosCase{"OneAndAHalfRoundsToEven", 48, 60, 102},
                                         TCursorPosCase{"LeftOfThePane", 40, 46, 99},
                                         TCursorPosCase{"NoSpacing", 0, 200, 1}),
                         [](const testing::TestParamInfo<TCursorPosCase>& info) { return info.param.name; });

struct TCursorPriceCase {
    const char* name;
    float min;
    float max;
    int y;
    float price;
};

class CursorPriceCases : public testing::TestWithParam<TCursorPriceCase> {};

// The price is min + (300 - y) * (max - min) / 200, so y 101 on the 10..30 scale gives 29.9. On or
// beyond the pane's edges the answer is 0, which stands for no price. An empty range gives its one
// price, 10.
TEST_P(CursorPriceCases, ScalesTheKPane)
{
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179);
    chart.Data.MinPrice = GetParam().min;
    chart.Data.MaxPrice = GetParam().max;
    EXPECT_NEAR(KI::GetCursorPrice(chart, GetParam().y), GetParam().price, 1e-4);
}

// The pane runs from y 100 to 300 (both edges outside it).
INSTANTIATE_TEST_SUITE_P(KLinePositions, CursorPriceCases,
                         testing::Values(TCursorPriceCase{"Middle", 10, 30, 200, 20},
                                         TCursorPriceCase{"BelowTheTop", 10, 30, 101, 29.9F},
                                         TCursorPriceCase{"AboveTheBottom", 10, 30, 299, 10.1F},
                                         TCursorPriceCase{"OnTheTop", 10, 30, 100, 0},
                                         TCursorPriceCase{"OnTheBottom", 10, 30, 300, 0},
                                         TCursorPriceCase{"AbovePane", 10, 30, 20, 0},
                                         TCursorPriceCase{"ZeroRange", 10, 10, 150, 10}),
                         [](const testing::TestParamInfo<TCursorPriceCase>& info) { return info.param.name; });

// The Ctrl step is the whole tenth plus one: 60 bars give 6 + 1 = 7. The added one keeps the step
// at 1 for 5 bars or none, so a key press still moves the cursor.
TEST(KLinePositions, CursorStepIsATenthOfTheWindowWithCtrl)
{
    struct {
        int drawNum;
        Qt::KeyboardModifiers shift;
        int step;
    } const cases[] = {{60, Qt::ControlModifier, 7},
                       {60, Qt::NoModifier, 1},
                       {60, Qt::ShiftModifier, 1},
                       {5, Qt::ControlModifier, 1},
                       {0, Qt::ControlModifier, 1}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        chart.Data.View.KLineDrawNum = c.drawNum;
        EXPECT_EQ(KI::GetCursorStep(chart, c.shift), c.step) << c.drawNum << " bars";
    }
}

TEST(KLinePositions, BarSlotsAndWicks)
{
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179);
    struct {
        int bar;
        int slotLeft;
        int wick;
    } const cases[] = {{100, 50, 52},
                       {110, 100, 102},
                       {99, 45, 47},
                       // Any index the owner sets: the x lies beyond the pane, never wrapped round.
                       {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
                       {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()}};
    for (const auto& c : cases) {
        // XOfCursorPos reads the bar from the cursor, while PosOfKLineIndex takes it as an
        // argument. Bar 110 starts at 50 + 10 * 5 = 100, with its wick 2 pixels further right.
        chart.Cursor.CursorPos = c.bar;
        EXPECT_EQ(KI::PosOfKLineIndex(chart, c.bar), c.slotLeft) << c.bar;
        EXPECT_EQ(KI::XOfCursorPos(chart), c.wick) << c.bar;
    }
}

// Several securities at once hide the K pane even in a layout that otherwise shows it, as the last
// case does with kdmKVT.
TEST(KLinePositions, KPaneIsVisibleInItsLayoutsForOneSecurity)
{
    struct {
        TKLineDisplayMode mode;
        bool several;
        bool visible;
    } const cases[] = {{kdmKVT, false, true}, {kdmKV, false, true}, {kdmK, false, true}, {kdmKT, false, true},
                       {kdmT, false, false},  {kdmV, false, false}, {kdmKVT, true, false}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        chart.Data.SetKLineDisplayMode(c.mode);
        chart.Data.NowIsMult = c.several;
        EXPECT_EQ(KI::KVisible(chart), c.visible) << c.mode << " " << c.several;
    }
}

TEST(KLinePositions, InCandleWithinTheHoveredBarsRange)
{
    // Bar i spans 9.5 + i / 10 .. 10.5 + i / 10; y is 10 + (300 - y) / 10.
    struct {
        const char* name;
        int x;
        int y;
        int bar;
        bool inCandle;
    } const cases[] = {{"OnTheClose", 51, 200, 100, true},     {"AboveTheHigh", 51, 190, 100, false},
                       {"OnTheLow", 51, 205, 100, true},       {"PastTheWindow", 351, 140, 160, false},
                       {"PastTheBars", 1051, 200, 300, false}, {"OutsideThePane", 51, 50, 100, false}};
    for (const auto& c : cases) {
        TKLineChartState chart;
        // The window ends at bar 150, though the pane has room for 80 bars. So x 351 names bar
        // 160, and y 140 is price 26, inside that bar's 25.5..26.5, yet it is no hit because the
        // bar is not in view. The reported bar is not limited to existing ones either: x 1051
        // gives 300, one past the last.
        ShowWindow(chart, 300, 100, 150);
        const KI::TCandleHit hit = KI::InCandleRact(chart, c.x, c.y);
        EXPECT_EQ(hit.Bar, c.bar) << c.name;
        EXPECT_EQ(hit.InCandle, c.inCandle) << c.name;
    }
}

TEST(KLinePositions, CursorDateFindsTheFirstBarOnOrAfterIt)
{
    TKLineChartState chart;
    ShowWindow(chart, 300, 100, 179);
    // Later bars move down one index, so day 50 is found at 49, and the missing day 10 gives index
    // 10, now held by day 11. A date before the first bar gives -1 rather than bar 0, as does one
    // after the last.
    chart.Data.HisData.erase(chart.Data.HisData.begin() + 10);  // a day without a bar
    struct {
        std::int64_t date;
        int bar;
    } const cases[] = {{20200101, 0},
                       {KLineVclCharts::DateOfBar(50), 49},
                       {KLineVclCharts::DateOfBar(10), 10},
                       {20191231, -1},
                       {KLineVclCharts::DateOfBar(300), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(KI::BarOfCursorDate(chart, c.date), c.bar) << c.date;
}

// With no bars the result is still 0, which is then not a valid index, so callers must check for
// an empty chart before using it.
TEST(KLinePositions, ClampToBarsKeepsIndicesInside)
{
    TKLineChartState chart;
    EXPECT_EQ(KI::ClampToBars(chart, 5), 0) << "no bars";
    ShowWindow(chart, 300, 100, 179);
    EXPECT_EQ(KI::ClampToBars(chart, -3), 0);
    EXPECT_EQ(KI::ClampToBars(chart, 120), 120);
    EXPECT_EQ(KI::ClampToBars(chart, 300), 299);
}

}  // namespace
}  // namespace ZorControl
