/*
 * Checks the chip distribution painted over the K pane, from the choice of bars to the coloured
 * pixels. ChipWindowOf picks the bars and the horizontal area, Data.GetChip gives one bucket per
 * cent of price, ChipRuns joins equal neighbours, and ChipTotalsOf sums what lies above and below
 * the cursor price; DrawChip is tested as a whole. Most tests set the chart's bars, cursor or
 * scale, draw, and then look for pixels in the chip colours. DrawChip also writes to the cursor:
 * it keeps CursorPos in the window and stores ChipsAbove and ChipsBelow.
 */
#include "ZorControl/kline/overlays/detail/ChipDraw.h"

#include "OverlayTestChart.h"
#include "ZorControl/kline/overlays/CursorBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace ZorControl::KLineOverlays {
namespace {

using OverlayTest::DayBars;
using OverlayTest::TOverlayChart;

// Pixels are compared for exact equality, so chips must be painted opaque and without smoothing in
// these colours.
const QColor ChipsColor(0xFF, 0xFF, 0x00);
const QColor ChipsUp(0xFF, 0x00, 0x00);
const QColor ChipsDown(0x00, 0x00, 0xFF);

class KLineChipTest : public ::testing::Test {
protected:
    KLineChipTest() { chart.setBars(DayBars(30)); }

    // The painter ends with this scope, so the buffer can be read or replaced right after.
    void draw()
    {
        QPainter canvas(&chart.BackBuffer);
        DrawChip(chart, canvas);
    }

    // Pixels of chip colours in the row.
    int chipPixels(int y) const
    {
        int count = 0;
        for (int x = 0; x < chart.BackBuffer.width(); ++x) {
            const QColor c = chart.pixel(x, y);
            count += c == ChipsColor || c == ChipsUp || c == ChipsDown;
        }
        return count;
    }

    TOverlayChart chart;
};

struct TWindowCase {
    const char* name;
    bool showCursor;
    int cursor;
    int from;
    int to;  // to < from: no chips
};

class KLineChipWindowTest : public KLineChipTest, public ::testing::WithParamInterface<TWindowCase> {};

TEST_P(KLineChipWindowTest, TheRangeRunsFromTheWindowsStartToTheCursor)
{
    const TWindowCase& c = GetParam();
    chart.Cursor.ShowCursor = c.showCursor;
    chart.Cursor.CursorPos = c.cursor;
    const TChipWindow window = ChipWindowOf(chart);
    // A range without chips is reported as 0 to -1, whatever the cursor was.
    EXPECT_EQ(window.From, c.to < c.from ? 0 : c.from);
    EXPECT_EQ(window.To, c.to < c.from ? -1 : c.to);
    if (c.to >= c.from && c.showCursor) {
        EXPECT_EQ(window.Left, chart.BarX(c.from));
        EXPECT_EQ(window.Right, chart.BarX(c.to));
    }
}

// Fewer than three bars up to a shown cursor give no chips: position 1 yields none, position 2
// yields 0 to 2. A hidden cursor's position is ignored, so position 1 then gives all 30 bars.
INSTANTIATE_TEST_SUITE_P(Cases, KLineChipWindowTest,
                         ::testing::Values(TWindowCase{"cursor on the third bar", true, 2, 0, 2},
                                           TWindowCase{"two bars", true, 1, 0, -1},
                                           TWindowCase{"one bar", true, 0, 0, -1},
                                           TWindowCase{"cursor past the window", true, 99, 0, 29},
                                           TWindowCase{"cursor before the window", true, -5, 0, -1},
                                           TWindowCase{"cursor hidden", false, 1, 0, 29}));

TEST_F(KLineChipTest, WithoutTheCursorTheWholeWindowAcrossThePaneIsUsed)
{
    const TChipWindow window = ChipWindowOf(chart);
    // The area is 539 - 59 = 480 wide, so a full bucket is 240 long and, growing left from the
    // right edge, covers columns 299 to 538.
    EXPECT_EQ(window.Left, 59);
    EXPECT_EQ(window.Right, 539);
    draw();
    // Every bar spans 12..18, so every bucket is the largest: half the area wide.
    EXPECT_EQ(chart.pixel(538, 150), ChipsColor);
    EXPECT_EQ(chart.pixel(299, 150), ChipsColor);
    EXPECT_NE(chart.pixel(298, 150), ChipsColor);
    EXPECT_EQ(chipPixels(150), 240);
    // On the scale of 10 to 20 over rows 300 to 40, price 18 lies at row 92 and 12 at row 248, so
    // rows 80 and 260 are clear of both.
    EXPECT_EQ(chipPixels(80), 0) << "above the highest price";
    EXPECT_EQ(chipPixels(260), 0) << "below the lowest price";
}

TEST_F(KLineChipTest, ATwoBarRangeWithTheCursorShowsNoChips)
{
    chart.Cursor.ShowCursor = true;
    chart.Cursor.CursorPos = 1;
    const QImage before = chart.BackBuffer.copy();
    draw();
    EXPECT_EQ(chart.BackBuffer, before);
    chart.Cursor.ShowCursor = false;
    draw();
    EXPECT_EQ(chipPixels(150), 240);
}

TEST_F(KLineChipTest, TheCursorBarIsKeptInTheWindow)
{
    chart.Cursor.ShowCursor = true;
    chart.Cursor.CursorPos = 50;
    draw();
    // DrawChip itself moves the cursor from 50 to the last bar, so later users of the cursor see
    // the changed position.
    EXPECT_EQ(chart.Cursor.CursorPos, 29);
}

TEST_F(KLineChipTest, ACursorPriceAboveEveryBucketLeavesAllChipsBelow)
{
    chart.Cursor.IsCrossCursor = true;
    chart.Cursor.CursorPos = 29;
    // The bars span 12 to 18, so 19 leaves no bucket at or above the cursor.
    chart.Cursor.CursorPrice = 19;
    draw();
    EXPECT_EQ(chart.Cursor.ChipsAbove, 0);
    EXPECT_GT(chart.Cursor.ChipsBelow, 0);
    const auto texts = ChipShareTexts(chart.Cursor.ChipsAbove, chart.Cursor.ChipsBelow);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->Above, "0%");
    EXPECT_EQ(texts->Below, "100%");
    EXPECT_EQ(chart.pixel(chart.BarX(29) - 1, 150), ChipsDown);
}

TEST_F(KLineChipTest, TheCrossCursorColoursTheChipsByItsPrice)
{
    chart.Cursor.IsCrossCursor = true;
    chart.Cursor.CursorPos = 29;
    chart.Cursor.CursorPrice = 15;  // y 170
    draw();
    const int right = chart.BarX(29) - 1;
    // Row 120 is about price 16.9 and row 220 about 13.1, one on either side of the cursor.
    EXPECT_EQ(chart.pixel(right, 120), ChipsUp);
    EXPECT_EQ(chart.pixel(right, 220), ChipsDown);
    const TChipTotals totals = ChipTotalsOf(chart.Data.GetChip(0, 29), 15);
    EXPECT_FLOAT_EQ(chart.Cursor.ChipsAbove, totals.Above);
    // 301 cents alike: 12.00 .. 14.99 below, 15.00 .. 18.00 above.
    EXPECT_NEAR(totals.Below / totals.Above, 300.0 / 301.0, 1e-4);
}

TEST(KLineChipRuns, RunsJoinEqualBucketsAndSplitAtTheCursor)
{
    TVolumeChip chip;
    chip.ChipLow = chip.ChipBase = 1000;
    chip.ChipHigh = 1005;
    chip.ChipCount = 6;
    // Buckets count up from ChipLow in cents, so the three 2s are cents 1002 to 1004. ToCent is
    // the start of the next run, except in the last run, which stops at ChipHigh.
    chip.ChipBuckets = {1, 1, 2, 2, 2, 1};
    chip.ChipMax = 2;
    const auto runs = ChipRuns(chip, false, 0);
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_EQ(runs[0].FromCent, 1000);
    EXPECT_EQ(runs[0].ToCent, 1002);
    EXPECT_EQ(runs[1].FromCent, 1002);
    EXPECT_EQ(runs[1].ToCent, 1005);
    EXPECT_EQ(runs[2].FromCent, 1005);
    EXPECT_EQ(runs[2].ToCent, 1005) << "the last run ends at the highest cent";

    // 10.03 falls inside the run 1002 to 1005 and cuts it at 1003, though the buckets on both
    // sides are equal; the cursor's own cent belongs to the upper part.
    const auto split = ChipRuns(chip, true, 10.03F);
    ASSERT_EQ(split.size(), 4U);
    EXPECT_EQ(split[1].ToCent, 1003);
    EXPECT_FALSE(split[1].AtOrAboveCursor);
    EXPECT_EQ(split[2].FromCent, 1003);
    EXPECT_TRUE(split[2].AtOrAboveCursor);
    EXPECT_TRUE(ChipRuns(TVolumeChip{}, true, 10).empty());
}

// Random bars: every row of the pane shows a chip as long as one of the buckets
// whose price falls on that row (give or take two rows), never more than half
// the area, and nothing above the highest or below the lowest price.
TEST_F(KLineChipTest, ChipsFollowTheBucketsOnRandomBars)
{
    // A fixed seed repeats the same bars on every run with one standard library; the distributions
    // may differ between libraries.
    std::mt19937 random(23);
    std::uniform_real_distribution<float> price(10.5F, 19.5F);
    std::uniform_real_distribution<float> volume(100, 100000);
    THisData bars;
    for (int i = 0; i < 30; ++i) {
        // Rounded to whole cents, as the buckets are one cent apart.
        const float a = std::round(price(random) * 100) / 100;
        const float b = std::round(price(random) * 100) / 100;
        bars.push_back({std::uint32_t(20240102 + i), a, std::max(a, b), std::min(a, b), b, 1, volume(random)});
    }
    chart.setBars(bars);
    draw();
    const TVolumeChip chip = chart.Data.GetChip(0, 29);
    const int width = 480;
    // These two repeat the drawing's scales: the largest bucket gives 240 pixels, and 1500 cents
    // give row 300 - 130 = 170.
    const auto lengthOf = [&](float v) { return int(std::lround(double(v) * width / chip.ChipMax / 2)); };
    const auto rowOf = [&](double cents) { return 300 - int(std::lround((cents / 100 - 10) / 10 * 260)); };
    const int topRow = rowOf(chip.ChipHigh);
    const int bottomRow = rowOf(chip.ChipLow) - 1;
    int checkedRows = 0;
    for (int y = 41; y < 299; ++y) {
        const int drawn = chipPixels(y);
        EXPECT_LE(drawn, width / 2) << y;
        if (y < topRow - 3 || y > bottomRow + 1) {
            EXPECT_EQ(drawn, 0) << "outside the prices, row " << y;
            continue;
        }
        if (y < topRow + 2 || y > bottomRow - 2)
            continue;  // the edges, within the rounding of the two scales
        int lowest = width, highest = 0;
        for (int k = 0; k < chip.ChipCount; ++k) {
            // A row covers about 3.8 cents, so several buckets share it, and the drawn length only
            // has to lie between the shortest and the longest of those nearby. The - 1 is there
            // because a bucket is painted just above the row of its price.
            if (std::abs(rowOf(chip.ChipLow + k) - 1 - y) <= 2) {
                lowest = std::min(lowest, lengthOf(chip.ChipBuckets[k]));
                highest = std::max(highest, lengthOf(chip.ChipBuckets[k]));
            }
        }
        EXPECT_GE(drawn, lowest) << y;
        EXPECT_LE(drawn, highest) << y;
        ++checkedRows;
    }
    // Guards against a loop that skips nearly every row and so checks nothing.
    EXPECT_GT(checkedRows, 150);
}

TEST_F(KLineChipTest, EmptySeriesAndZeroRangesDrawNothing)
{
    const QImage before = chart.BackBuffer.copy();
    // With equal limits a scale from price to row would divide by zero.
    chart.Data.MaxPrice = chart.Data.MinPrice = 15;
    draw();
    EXPECT_EQ(chart.BackBuffer, before);
    chart.setBars({});
    draw();
    EXPECT_EQ(chart.BackBuffer, before);
    chart.setBars(DayBars(30, 15, 15));  // every bar one price: one bucket
    draw();
    EXPECT_EQ(chipPixels(169), 240) << "a one-pixel line at 15.00";
    EXPECT_EQ(chipPixels(168) + chipPixels(170), 0);
}

// Bars from low to high on a scale from low - 1 to high + 1: chips within the
// pane when the range spans at most 30,000 cents, none beyond.
struct TChipRangeCase {
    const char* name;
    float low;
    float high;
    bool drawn;
};

class KLineChipRangeTest : public KLineChipTest, public ::testing::WithParamInterface<TChipRangeCase> {};

TEST_P(KLineChipRangeTest, ChipsNeedARangeOfAtMost30000Cents)
{
    const TChipRangeCase& c = GetParam();
    chart.setBars(DayBars(30, c.low, c.high));
    chart.Data.MinPrice = c.low - 1;
    chart.Data.MaxPrice = c.high + 1;
    const QImage before = chart.BackBuffer.copy();
    draw();
    int drawnRows = 0;
    for (int y = 0; y < chart.BackBuffer.height(); ++y) {
        if (chipPixels(y) > 0) {
            EXPECT_GT(y, 40) << c.name;
            EXPECT_LT(y, 299) << c.name;
            ++drawnRows;
        }
    }
    EXPECT_EQ(drawnRows > 0, c.drawn) << c.name;
    if (!c.drawn) {
        EXPECT_EQ(chart.BackBuffer, before) << c.name;
    }
}

// Both ends count: 10.00 to 309.99 is 30999 - 1000 + 1 = 30000 cents and is still drawn, while
// 310.01 makes 30002. An infinite high has no cent number at all. The names hold spaces, which
// gtest does not accept, hence CaseName.
INSTANTIATE_TEST_SUITE_P(Ranges, KLineChipRangeTest,
                         ::testing::Values(TChipRangeCase{"negative prices", -18, -12, true},
                                           TChipRangeCase{"30000 cents", 10, 309.99F, true},
                                           TChipRangeCase{"30002 cents", 10, 310.01F, false},
                                           TChipRangeCase{"infinite high", 10, std::numeric_limits<float>::infinity(),
                                                          false}),
                         [](const auto& info) { return OverlayTest::CaseName(info.param.name); });

// A distribution whose cents would pass the int range is not drawn, and its
// totals still count every bucket by its price.
TEST(KLineChipRuns, CentsPastTheIntRangeMakeNoRuns)
{
    TVolumeChip chip;
    // Four buckets from max - 2 put the last one at max + 1, which an int cannot hold.
    chip.ChipLow = chip.ChipBase = std::numeric_limits<int>::max() - 2;
    chip.ChipHigh = std::numeric_limits<int>::max();
    chip.ChipCount = 4;
    chip.ChipBuckets = {1, 2, 3, 4};
    chip.ChipMax = 4;
    EXPECT_TRUE(ChipRuns(chip, true, 0).empty());
    const TChipTotals totals = ChipTotalsOf(chip, 0);
    EXPECT_FLOAT_EQ(totals.Above, 10);
    EXPECT_FLOAT_EQ(totals.Below, 0);
}

}  // namespace
}  // namespace ZorControl::KLineOverlays
