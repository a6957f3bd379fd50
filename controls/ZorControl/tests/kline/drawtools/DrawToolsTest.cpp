/*
 * Puts four drawing tools on a test chart through mouse calls or direct Add calls, then checks the
 * stored item, the hit mode or the painted pixels. ToolFixture binds a tool to the chart's canvas
 * and to its info, which converts between pixels, bars and prices, so a test that changes
 * chart.info changes what the tool does next. Expected bars and prices rest on the chart's scale
 * of 5 pixels to a bar and 10 pixels to a price unit. Fresh charts or copies of the canvas serve
 * as references for what was painted.
 */
#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"
#include "ZorControl/kline/drawtools/DrawGoldLineObj.h"
#include "ZorControl/kline/drawtools/DrawLineObj.h"
#include "ZorControl/kline/drawtools/DrawPLineObj.h"

#include "DrawTestChart.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>

namespace ZorControl {
namespace {

using DrawTest::Left;

template <typename Tool>
class ToolFixture : public ::testing::Test {
protected:
    ToolFixture() { tool.SetDrawInfo(&chart.info); }

    void drag(QPoint from, QPoint to)
    {
        tool.MouseDown(Left, Left, from.x(), from.y());
        tool.MouseMove(Left, to.x(), to.y());
        tool.MouseUp(Left, {}, to.x(), to.y());
    }

    // The string starts empty, so a miss comes back as an empty QString. The call also updates the
    // tool's HitIndex, which can be read afterwards.
    QString hitAt(int x, int y)
    {
        QString mode;
        tool.GetSelectedObject(x, y, mode);
        return mode;
    }

    // Must stay declared before the tool: members are built in this order, and the tool is given
    // the address of chart.canvas. Destruction runs the other way, so the chart outlives the tool.
    DrawTest::TDrawTestChart chart;
    Tool tool{&chart.canvas};
};

using LineTest = ToolFixture<TDrawLineObj>;

// A press and a release on the same bar and price draw nothing: no item is
// left; the golden section only compares the price. One pixel lower keeps it.
template <typename Tool>
using ClickTest = ToolFixture<Tool>;
using ClickTools = ::testing::Types<TDrawLineObj, TDrawGanLineObj, TDrawPLineObj, TDrawGoldLineObj>;
TYPED_TEST_SUITE(ClickTest, ClickTools);

TYPED_TEST(ClickTest, AReleaseOnThePressLeavesNoItem)
{
    constexpr bool golden = std::is_same_v<TypeParam, TDrawGoldLineObj>;
    const QPoint press(100, 150);
    const QPoint release = golden ? QPoint(250, 150) : press;  // another bar, the same price
    this->tool.MouseDown(Left, Left, press.x(), press.y());
    this->tool.MouseUp(Left, {}, release.x(), release.y());
    EXPECT_EQ(this->tool.ItemCount(), 0);
    // The refused click must leave nothing pending, so the count goes from 0 to exactly 1.
    this->drag(press, press + QPoint(0, 1));
    EXPECT_EQ(this->tool.ItemCount(), 1);
}

TEST_F(LineTest, MovingALineThatEndsFarOffTheChartKeepsThatEndFarOff)
{
    tool.Add(64, 120, 100, 120, 0, 0);
    tool.Item(0)->N2 = std::numeric_limits<int>::max();
    // This point was the second end when the line was added. It now counts as part of the line, so
    // the hit test has to follow the changed bar number.
    EXPECT_EQ(hitAt(100, 120), QStringLiteral("rmMove"));
    tool.NPtoXY();
    ASSERT_EQ(tool.Item(0)->X2, std::numeric_limits<int>::max());
    // Five pixels are one bar, so the near end goes from bar 110 to 111. Adding 5 to the far X2
    // would overflow an int, so it has to stay at the maximum.
    tool.MoveByOffset(0, 5, 0);
    EXPECT_EQ(tool.Item(0)->N1, 111);
    EXPECT_EQ(tool.Item(0)->X2, std::numeric_limits<int>::max());
    EXPECT_EQ(tool.Item(0)->N2, chart.info.ConvertXtoN(std::numeric_limits<int>::max()));
}

using GoldLineTest = ToolFixture<TDrawGoldLineObj>;

TEST_F(GoldLineTest, DraggingSetsTheLevelsFromTheStartAndEndRows)
{
    drag({60, 100}, {60, 200});
    const TDrawGoldLineData& data = *tool.Item(0);
    // Start row, end row, then seven levels measured from the start over the span of 100 rows.
    // Index 2 is 100 + 0.236 x 100 = 123.6, row 124; index 5 is 100 + 1.618 x 100 = 261.8, row
    // 262.
    const int expected[] = {100, 200, 124, 138, 162, 262, 362, 524, 786};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(chart.info.ConvertPtoY(data.Prices[i]), expected[i]) << i;
}

TEST_F(GoldLineTest, DraggingTheStartHandleRecomputesTheLevels)
{
    drag({60, 100}, {60, 200});
    const int middle = (410 - 10) / 2;
    EXPECT_EQ(hitAt(middle + 4, 103), QStringLiteral("rmStart"));
    EXPECT_EQ(hitAt(middle, 198), QStringLiteral("rmEnd"));
    // Level 4 lies on row 162 and one row lower is already a miss, while the handles above accept
    // a point a few pixels away.
    EXPECT_EQ(hitAt(30, 162), QStringLiteral("rmMove"));
    EXPECT_EQ(hitAt(30, 163), QString());
    // With the end still on row 200, level 4 becomes 120 + 0.618 x 80 = 169.4, row 169.
    tool.Resize(0, middle, 120, TDrawResizeMode::rmStart);
    EXPECT_EQ(chart.info.ConvertPtoY(tool.Item(0)->Prices[4]), 169);
    tool.Resize(0, middle, 320, TDrawResizeMode::rmEnd);  // on the chart's edge: ignored
    EXPECT_EQ(chart.info.ConvertPtoY(tool.Item(0)->Prices[1]), 200);
}

// A selected section's handles (at the middle of the chart) show only when the
// point x = 10 on their row lies inside the chart.
TEST_F(GoldLineTest, HandlesShowOnlyWhenTheChartHasXTenInside)
{
    drag({60, 100}, {60, 200});
    for (const auto& [left, shown] : {std::pair{10, false}, std::pair{9, true}}) {
        chart.info.DrawRect.Left = left;
        // An unpainted page, since the canvas may already carry marks. Both draws start from it,
        // so only the selection can make them differ.
        const QImage page = DrawTest::TDrawTestChart().canvas;
        chart.canvas = page;
        tool.SetSelIndex(-1);
        tool.DrawObject(0);
        const QImage plain = chart.canvas;
        chart.canvas = page;
        tool.SetSelIndex(0);
        tool.DrawObject(0);
        EXPECT_EQ(chart.canvas != plain, shown) << left;
    }
}

TEST_F(GoldLineTest, MovingShiftsEveryLevel)
{
    drag({60, 100}, {60, 200});
    // Level 4 goes from row 162 to 152. The 50 pixels in x have no effect on the rows.
    tool.MoveByOffset(0, 50, -10);
    EXPECT_EQ(chart.info.ConvertPtoY(tool.Item(0)->Prices[0]), 90);
    EXPECT_EQ(chart.info.ConvertPtoY(tool.Item(0)->Prices[4]), 152);
}

TEST_F(GoldLineTest, LevelsOnOneRowDrawNothing)
{
    const QImage before = chart.canvas.copy();
    tool.Add({100, 101, 100, 100, 100, 100, 100, 100, 100});
    tool.DrawObject(0);
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(GoldLineTest, PricesAtTheRightComeFromTheChartsScale)
{
    std::vector<int> asked;
    tool.SetOnGetCursorPrice([&](int x, int y) {
        EXPECT_EQ(x, 410);
        asked.push_back(y);
        return 1.0F;
    });
    drag({60, 100}, {60, 200});
    tool.Draw();
    // Only the last seven requests count, so others made during the drag do not matter. They are
    // the rows of indexes 2 to 8, without the start and the end.
    EXPECT_EQ(std::vector<int>(asked.end() - 7, asked.end()), (std::vector<int>{124, 138, 162, 262, 362, 524, 786}));
}

TEST_F(GoldLineTest, LevelsBeyondTheChartAreClippedWithoutTheirLabels)
{
    chart.info.DrawRect.Left = 0;  // the labels sit at x = 2
    const QImage before = chart.canvas.copy();
    // The mouse calls do the painting here, as no draw call follows. The span is 115 rows, which
    // puts level 5 at 30 + 1.618 x 115 = 216 and level 6 at 30 + 2.617 x 115 = 331.
    drag({60, 30}, {60, 145});
    const TDrawGoldLineData& data = *tool.Item(0);
    const int bottom = chart.info.DrawRect.Bottom;
    int rows[9];
    for (int i = 0; i < 9; ++i)
        rows[i] = chart.info.ConvertPtoY(data.Prices[i]);
    // Checks the setup: level 6 must fall below the chart but still on the canvas, where a stray
    // line would be noticed.
    ASSERT_GT(rows[6], bottom);
    ASSERT_LT(rows[6], chart.canvas.height());
    ASSERT_LT(rows[5], bottom);

    // A label's box changed on some row that carries no level line.
    const QFontMetrics metrics{QFont()};
    const auto labelShows = [&](int level, const QString& label) {
        const QRect box(QPoint(2, rows[level] - metrics.height() - 2),
                        QPoint(2 + metrics.horizontalAdvance(label), std::min(rows[level] - 2, bottom)));
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // A level line changes its row with or without a label, so such a row says nothing
            // about the label.
            if (std::find(std::begin(rows), std::end(rows), y) != std::end(rows))
                continue;
            for (int x = box.left(); x <= box.right(); ++x)
                if (chart.canvas.pixel(x, y) != before.pixel(x, y))
                    return true;
        }
        return false;
    };
    const std::pair<int, const char*> inside[] = {{2, "0.236"}, {3, "0.381"}, {4, "0.618"}, {5, "1.618"}};
    for (const auto& [level, label] : inside) {
        EXPECT_TRUE(labelShows(level, QString::fromLatin1(label))) << label;
        EXPECT_NE(chart.canvas.pixel(300, rows[level]), before.pixel(300, rows[level])) << label;
    }
    EXPECT_FALSE(labelShows(6, QStringLiteral("2.617")));
    EXPECT_EQ(chart.canvas.copy(0, bottom + 1, chart.canvas.width(), chart.canvas.height() - bottom - 1),
              before.copy(0, bottom + 1, before.width(), before.height() - bottom - 1));
}

using GanLineTest = ToolFixture<TDrawGanLineObj>;

TEST_F(GanLineTest, ANarrowOrFlatFanShowsOnlyItsMainLine)
{
    // One fan is 1 pixel wide, the other 2 pixels high. A whole-pixel quarter of either is 0, so
    // the picture must equal that of the plain line tool.
    for (const QPoint end : {QPoint(15, 250), QPoint(300, 172)}) {
        DrawTest::TDrawTestChart lineChart;
        TDrawLineObj line(&lineChart.canvas);
        line.SetDrawInfo(&lineChart.info);
        line.Add(14, 170, end.x(), end.y(), 0, 0);
        line.DrawObject(0);
        tool.DeleteAll();
        chart.canvas = DrawTest::TDrawTestChart().canvas;
        tool.Add(14, 170, end.x(), end.y());
        tool.DrawObject(0);
        EXPECT_EQ(chart.canvas, lineChart.canvas) << end.x() << "," << end.y();
    }
}

// A ray's offset is Round(rise x dx / run) with halves to even: from (11, 100)
// to (87, 156) (qx 19, qy 14) the flattest ray (3 x 14 / 76) over dx = 399
// falls exactly on 220.5, which rounds to 220.
TEST_F(GanLineTest, RayOffsetsRoundTheirHalvesToEven)
{
    const std::vector<QPoint> ends = DrawGeometry::GanRayEnds({11, 100}, {87, 156}, chart.info.DrawRect);
    ASSERT_EQ(ends.size(), 6u);
    EXPECT_EQ(ends[5], QPoint(410, 320));
}

TEST_F(GanLineTest, AWideFanDrawsRaysBeyondTheMainLine)
{
    DrawTest::TDrawTestChart lineChart;
    TDrawLineObj line(&lineChart.canvas);
    line.SetDrawInfo(&lineChart.info);
    line.Add(14, 170, 114, 120, 0, 0);
    line.DrawObject(0);
    tool.Add(14, 170, 114, 120);
    tool.DrawObject(0);
    EXPECT_NE(chart.canvas, lineChart.canvas);
}

TEST_F(GanLineTest, HitsOnRaysMoveAndNearEndsResize)
{
    tool.Add(14, 170, 114, 120);
    EXPECT_EQ(hitAt(16, 168), QStringLiteral("rmStart"));
    EXPECT_EQ(hitAt(112, 121), QStringLiteral("rmEnd"));
    EXPECT_EQ(hitAt(64, 145), QStringLiteral("rmMove"));   // the main line
    // A quarter of the width, 14 + 25 = 39, at the full height of 50 pixels.
    EXPECT_EQ(hitAt(39, 120), QStringLiteral("rmMove"));   // the steepest ray
    EXPECT_EQ(hitAt(64, 200), QString());                  // below the start: another quadrant
    EXPECT_EQ(tool.HitIndex(), -1);
}

using PLineTest = ToolFixture<TDrawPLineObj>;

TEST_F(PLineTest, DraggingPlacesTheSecondPointAndTheThirdStaysOffset)
{
    drag({64, 170}, {114, 120});
    const TDrawPLineData& data = *tool.Item(0);
    EXPECT_EQ(data.N1, 110);
    EXPECT_EQ(data.N2, 120);
    // The drag does not set the third point: it stands 20 pixels right of and below the press, at
    // (84, 190), 4 bars after bar 110.
    EXPECT_EQ(data.N3, 114);
    EXPECT_FLOAT_EQ(data.P3, 23);
    EXPECT_EQ(hitAt(64, 170), QStringLiteral("rmStart"));
    EXPECT_EQ(hitAt(114, 120), QStringLiteral("rmEnd"));
    EXPECT_EQ(hitAt(84, 190), QStringLiteral("rmResize"));
    // The main line has x + y = 234. Shifted by (20, 20) it has x + y = 274, and 99 + 175 = 274.
    EXPECT_EQ(hitAt(99, 175), QStringLiteral("rmMove"));   // on the copy shifted by all four quarters
}

TEST_F(PLineTest, AThirdPointCloseToTheFirstStillHitsTheMainLine)
{
    tool.Add(64, 170, 114, 120, 65, 172);
    EXPECT_EQ(hitAt(89, 145), QStringLiteral("rmMove"));
    const QImage before = chart.canvas.copy();
    tool.DrawObject(0);
    // Whatever the first draw paints the second has to undo, so drawing an item again in place
    // erases it.
    tool.DrawObject(0);
    EXPECT_EQ(chart.canvas, before);
}

TEST_F(PLineTest, ResizingMovesTheChosenPointWithoutABoundsTest)
{
    tool.Add(64, 170, 114, 120, 84, 190);
    // x = 500 lies beyond the chart's right edge at 410 and is still accepted, unlike the golden
    // section's end on the edge. The bar is 110 + 436 / 5, cut to 197.
    tool.Resize(0, 500, 400, TDrawResizeMode::rmResize);
    EXPECT_EQ(tool.Item(0)->X3, 500);
    EXPECT_EQ(tool.Item(0)->N3, 197);
    EXPECT_FLOAT_EQ(tool.Item(0)->P3, 2);
}

}  // namespace
}  // namespace ZorControl
