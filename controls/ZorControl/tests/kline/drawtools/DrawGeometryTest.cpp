/*
 * Checks the pure geometry behind the tools: hit tests for points, segments and Gan fans, the rows
 * of the golden levels and the ends of the Gan rays. The functions take pixel positions and need
 * no canvas, so each test is a table of inputs and expected results. Some cases span the whole int
 * range, where a plain int subtraction would overflow.
 */
#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"

#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ZorControl::DrawGeometry {
namespace {

struct TSegmentCase {
    QPoint p1;
    QPoint p2;
    QPoint at;
    bool hit;
};

TEST(DrawGeometryTest, NearASegmentWithinItsBoxAndUnderThreePixelsOff)
{
    // The distance is taken along one axis: vertically for flat lines, horizontally for steep
    // ones. On (0, 0)-(100, 50) the line is at row 25 for x = 50, so row 27 hits and row 28, three
    // off, misses. The point must also lie in the segment's box, which has no width for a vertical
    // line, so (2, 50) misses although it is only two pixels away.
    const TSegmentCase cases[] = {
        {{0, 0}, {100, 50}, {50, 25}, true},   {{0, 0}, {100, 50}, {50, 27}, true},
        {{0, 0}, {100, 50}, {50, 28}, false},  {{0, 0}, {100, 50}, {101, 50}, false},
        {{0, 0}, {10, 100}, {5, 50}, true},    {{0, 0}, {10, 100}, {7, 50}, true},
        {{0, 0}, {10, 100}, {8, 50}, false},   {{0, 0}, {0, 100}, {0, 50}, true},
        {{0, 0}, {0, 100}, {2, 50}, false},    {{100, 50}, {0, 0}, {50, 23}, true},
        {{0, 10}, {100, 10}, {100, 12}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearSegment(c.p1, c.p2, c.at.x(), c.at.y()), c.hit)
            << c.p1.x() << "," << c.p1.y() << "-" << c.p2.x() << "," << c.p2.y() << " at " << c.at.x() << ","
            << c.at.y();
}

TEST(DrawGeometryTest, NearAPointWithinFourPixelsOnBothAxes)
{
    EXPECT_TRUE(NearPoint({50, 50}, 54, 46));
    EXPECT_FALSE(NearPoint({50, 50}, 55, 50));
    EXPECT_FALSE(NearPoint({50, 50}, 50, 45));
}

TEST(DrawGeometryTest, GoldenLevelRows)
{
    // Each row is start + (end - start) * ratio, rounded. From 120 to 200 the first is 120 + 80 *
    // 0.236 = 138.88, so 139. Levels are not limited to the chart and become negative when the
    // drag goes upward.
    const struct {
        int start;
        int end;
        std::array<int, 7> rows;
    } cases[] = {
        // 123.6, 138.2, 161.8, 261.8, 361.8, 523.7, 785.6 before rounding
        {100, 200, {124, 138, 162, 262, 362, 524, 786}},
        {120, 200, {139, 151, 169, 249, 329, 459, 668}},
        {200, 100, {176, 162, 138, 38, -62, -224, -486}},
        {150, 150, {150, 150, 150, 150, 150, 150, 150}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GoldLevelRows(c.start, c.end), c.rows) << c.start << " " << c.end;
}

TEST(DrawGeometryTest, GanRaysRunToTheChartsEdge)
{
    const TChartRect rect{0, 0, 400, 300};
    // The slopes are 4, 1/4, 2, 1/2, 4/3 and 3/4 times that of p1-p2, in this order. For 40 across
    // and 20 down, the second falls 300 * 0.125 = 37.5 rows by column 400 and ends at 138. An end
    // may lie below the chart, as (400, 400) does.
    const struct {
        QPoint p1;
        QPoint p2;
        std::vector<QPoint> ends;
    } cases[] = {
        {{100, 100}, {140, 120}, {{200, 300}, {400, 138}, {400, 400}, {400, 175}, {400, 300}, {400, 212}}},
        {{100, 100}, {60, 80}, {{50, 0}, {0, 88}, {0, 0}, {0, 75}, {0, 33}, {0, 62}}},
        {{100, 100}, {103, 200}, {}},  // narrower than 4 pixels
        {{100, 100}, {200, 103}, {}},  // flatter than 4 pixels
        {{std::numeric_limits<int>::min(), 0},
         {std::numeric_limits<int>::max(), 400},
         {{400, 800}, {400, 50}, {400, 400}, {400, 100}, {400, 267}, {400, 150}}},  // wider than the int range
    };
    for (const auto& c : cases)
        EXPECT_EQ(GanRayEnds(c.p1, c.p2, rect), c.ends) << c.p2.x() << "," << c.p2.y();
}

TEST(DrawGeometryTest, NearAGanFanInThe2ndPointsQuadrant)
{
    const QPoint p1(100, 100);
    const QPoint p2(140, 120);
    // (300, 200) lies on the main line well past p2, so the fan is not cut off there. (90, 95) is
    // behind p1 and misses. (120, 130) falls between two rays, five pixels from the nearer one.
    const struct {
        QPoint at;
        bool hit;
    } cases[] = {{{120, 110}, true},  {{110, 120}, true},  {{200, 125}, true},  {{90, 95}, false},
                 {{200, 100}, false}, {{120, 130}, false}, {{300, 200}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(NearGanFan(p1, p2, c.at.x(), c.at.y()), c.hit) << c.at.x() << "," << c.at.y();
}

TEST(DrawGeometryTest, AFanWiderThanTheIntRangeIsStillHitOnItsMainLine)
{
    const QPoint p1(std::numeric_limits<int>::min(), 0);
    const QPoint p2(std::numeric_limits<int>::max(), 400);
    // Column 1 is halfway between the two ends, so the main line passes at row 200. Row -1 is
    // above p1 and so outside the fan's quadrant.
    EXPECT_TRUE(NearGanFan(p1, p2, 1, 200));
    EXPECT_FALSE(NearGanFan(p1, p2, 1, -1));
}

}  // namespace
}  // namespace ZorControl::DrawGeometry
