/*
 * Checks the pixel arithmetic behind a pane's lines, sticks, zero line and columns against numbers
 * worked out by hand for the fixture's 400 x 200 pane. The tests write values, range and bar
 * window straight into the shared pane, build a scale or style from it where one is needed, and
 * then call a single drawing function. Scales are asked for rows, polygons are compared by height
 * and starting x, and the painting functions draw on a fresh black bitmap whose pixels are read
 * back. Range and window are set before the scale or style is built from the pane.
 */
#include "ZorControl/kline/tech/draw/TechLines.h"

#include "TechPaneFixture.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace ZorControl::TechDraw {
namespace {

// The plot of the fixture: line tops at 13 (Line) over HL = 170.
class TechLines : public TechPaneFixture {
protected:
    // The functions are called directly here, not through redraw(), so the rectangle and the range
    // they scale with have to be put into the pane by hand. With 0..10 over 170 pixels one unit is
    // 17 rows, which keeps the expected rows easy to work out.
    TechLines()
    {
        pane.PaneRect = {0, 0, Width, Height};
        pane.MaxTech = 10;
        pane.MinTech = 0;
    }
    // Drops the x positions, so a whole polygon can be compared with a list of rows; the tests
    // check the starting x separately.
    std::vector<int> ys(const QPolygon& points) const
    {
        std::vector<int> result;
        for (const QPoint& p : points)
            result.push_back(p.y());
        return result;
    }
};

TEST_F(TechLines, ScalesInSinglePrecisionAndKeepsLinesInTheirRange)
{
    // A row is the top plus the rounded share of the height: 5 gives 13 + 170 x 5 / 10 = 98, and
    // 2.5 gives 127.5, rounded to 128, so 141. Values outside the range, 99 and -7, stop at its
    // ends, and a NaN lands on the top row instead of reaching an undefined float to int
    // conversion.
    const TLineScale line = LineScale(pane, 13);
    const struct {
        float value;
        int y;
    } cases[] = {{10, 13}, {5, 98}, {0, 183}, {99, 13}, {-7, 183}, {2.5F, 141}, {std::nanf(""), 13}};
    for (const auto& c : cases)
        EXPECT_EQ(line.Y(c.value), c.y) << c.value;
    const TBarScale bars = BarScale(pane);  // from 12 over 172, values as they are
    EXPECT_EQ(bars.Y(10), 12);
    EXPECT_EQ(bars.Y(0), 184);
    // No clamping here: 20 lies a full range above the maximum, so it lands 172 rows above 12,
    // outside the picture.
    EXPECT_EQ(bars.Y(20), -160);
}

TEST_F(TechLines, EmptyRangeScalesToTheTop)
{
    // Maximum equal to minimum would make the scale divide by zero. Both scales answer with their
    // top row instead, and HasRange lets a caller tell this case apart.
    pane.MaxTech = pane.MinTech = 3;
    EXPECT_EQ(LineScale(pane, 13).Y(3), 13);
    EXPECT_EQ(BarScale(pane).Y(3), 12);
    EXPECT_FALSE(LineScale(pane, 13).HasRange());
}

TEST_F(TechLines, ZeroIsDrawnAtThePreviousPointsHeightExceptFirst)
{
    // Zeros stand at the start, between values and at the end, because each place can be treated
    // differently. The line style gives the leading zero its true row, 183, having no earlier
    // point to hold; the zero after 5 stays at 98 and those after 10 stay at 13.
    pane.TechValue = {{0, 5, 0, 10, 0, 0}};
    pane.ViewEndPos = 5;
    EXPECT_EQ(ys(LinePolygon(pane, 0, 0, LineStyle(pane, 0))), (std::vector<int>{183, 98, 98, 13, 13, 13}));
    // The plain style holds nothing: each zero falls to the bottom row. Its rows are one less than
    // those of the line style, 182 against 183 and 97 against 98.
    EXPECT_EQ(ys(LinePolygon(pane, 0, 0, PlainLineStyle(pane, 0))), (std::vector<int>{182, 97, 182, 12, 182, 182}));
    // Line-from-first skips the leading zeros and draws later ones at 0.
    const QPolygon fromFirst = LinePolygon(pane, 0, 0, LineFromFirstStyle(pane, 0, 13, 170));
    EXPECT_EQ(ys(fromFirst), (std::vector<int>{98, 183, 13, 183, 183}));
    // Five points for six bars: the leading zero is dropped, so the polygon begins at bar 1.
    // Points and bars no longer share an index.
    EXPECT_EQ(fromFirst.front().x(), pane.BarX(1));
}

// This pane skips values that are no number; GraphKit's K-line graph clamps
// them to the minimum (TOddValues::Clamp) and holds them only where it holds a zero.
TEST_F(TechLines, ValuesThatAreNoNumberFollowTheScalesRule)
{
    const float nan = std::nanf("");
    // A NaN at the start and one between numbers: the first has no earlier height to take over,
    // the second has. Under Skip the first is dropped and the second repeats 98; under Clamp both
    // become the minimum 0, which the line style then holds like any other zero and the plain
    // style draws at 182.
    pane.TechValue = {{nan, 5, nan, 10}};
    pane.ViewEndPos = 3;
    const struct {
        const char* name;
        TLineStyle style;
        TOddValues rule;
        int firstBar;
        std::vector<int> ys;
    } cases[] = {
        {"SkipLine", LineStyle(pane, 0), TOddValues::Skip, 1, {98, 98, 13}},
        {"SkipPlain", PlainLineStyle(pane, 0), TOddValues::Skip, 1, {97, 97, 12}},
        {"ClampLine", LineStyle(pane, 0), TOddValues::Clamp, 0, {183, 98, 98, 13}},
        {"ClampPlain", PlainLineStyle(pane, 0), TOddValues::Clamp, 0, {182, 97, 182, 12}},
    };
    // Taken by value because the rule is written into the style before the call.
    for (auto c : cases) {
        c.style.Scale.OddValues = c.rule;
        const QPolygon points = LinePolygon(pane, 0, 0, c.style);
        EXPECT_EQ(ys(points), c.ys) << c.name;
        // Stops the test before front() is called on an empty polygon, which would be undefined.
        ASSERT_FALSE(points.isEmpty()) << c.name;
        EXPECT_EQ(points.front().x(), pane.BarX(c.firstBar)) << c.name;
    }
    TLineScale scale = LineScale(pane, 13);
    // Skip hands the NaN through, so a caller can still recognise and leave out the value. Clamp
    // turns it into the minimum, and infinity into the maximum, so what comes back is a number
    // inside the range.
    EXPECT_TRUE(std::isnan(scale.Clamped(nan)));
    scale.OddValues = TOddValues::Clamp;
    EXPECT_EQ(scale.Clamped(nan), 0.0F);
    EXPECT_EQ(scale.Clamped(std::numeric_limits<float>::infinity()), 10.0F);
    EXPECT_EQ(scale.Y(nan), 183);
}

TEST_F(TechLines, SticksLeaveOutValuesThatAreNoNumberOnlyWhenSkipping)
{
    pane.MaxTech = 10;
    // The range spans zero, so sticks have a base line inside the plot and can run both ways from
    // it.
    pane.MinTech = -10;
    pane.TechValue = {{std::nanf(""), 5}};
    pane.ViewEndPos = 1;
    for (const TOddValues rule : {TOddValues::Skip, TOddValues::Clamp}) {
        pane.Bitmap = QImage(Width, Height, QImage::Format_RGB32);
        pane.Bitmap.fill(Qt::black);
        TLineScale scale = LineScale(pane, 13);
        scale.OddValues = rule;
        {
            // The painter lives in its own block so that it has ended before the pixels are read
            // and before the next round replaces the image it paints on.
            QPainter canvas(&pane.Bitmap);
            DrawSticks(canvas, MarkFrame(pane), scale, 0, 0);
        }
        const bool clamped = rule == TOddValues::Clamp;
        // Clamped to the minimum, the stick runs down from 0 in the falling colour.
        EXPECT_EQ(at(pane.BarX(0), scale.Y(-10) - 1) == rgb(pane.Color_PriceDown), clamped);
        // Control value: bar 1 has to show its rising stick under both rules, so a NaN in bar 0
        // does not stop the bars after it.
        EXPECT_EQ(at(pane.BarX(1), scale.Y(5) + 1), rgb(pane.Color_PriceUp));
    }
}

TEST_F(TechLines, LinesRunFromTheirStartBarToTheWindowsEnd)
{
    // Six values for bars 0..5 with the window starting at bar 1. The line begins at the later of
    // window start and start bar: start 0 gives bars 1..5, start 3 gives bars 3..5. A single
    // remaining bar makes no line, and a window end of 6, one past the last value, yields nothing
    // at all instead of a shortened line.
    pane.TechValue = {{1, 2, 3, 4, 5, 6}};
    pane.ViewStartPos = 1;
    pane.ViewEndPos = 5;
    const struct {
        const char* name;
        int line;
        int start;
        int viewEnd;
        int first;
        int count;
    } cases[] = {
        {"FromTheWindow", 0, 0, 5, 1, 5},   {"FromTheStartBar", 0, 3, 5, 3, 3},
        {"StartAtTheEnd", 0, 5, 5, 0, 0},   {"StartPastTheEnd", 0, 9, 5, 0, 0},
        {"LineTooShort", 0, 0, 6, 0, 0},    {"NoSuchLine", 1, 0, 5, 0, 0},
        {"NegativeLine", -1, 0, 5, 0, 0},
    };
    for (const auto& c : cases) {
        pane.ViewEndPos = c.viewEnd;
        const QPolygon points = LinePolygon(pane, c.line, c.start, LineStyle(pane, 0));
        ASSERT_EQ(points.size(), c.count) << c.name;
        if (c.count > 0) {
            EXPECT_EQ(points.front().x(), pane.BarX(c.first)) << c.name;
        }
    }
}

TEST_F(TechLines, NoLineWithoutARange)
{
    pane.TechValue = {{1, 2, 3}};
    pane.ViewEndPos = 2;
    // The second pair is an inverted range, maximum below minimum, which counts as no range just
    // like an equal pair.
    for (const auto& [maxValue, minValue] : {std::pair{3.0F, 3.0F}, std::pair{1.0F, 3.0F}}) {
        pane.MaxTech = maxValue;
        pane.MinTech = minValue;
        EXPECT_TRUE(LinePolygon(pane, 0, 0, LineStyle(pane, 0)).isEmpty());
    }
}

TEST_F(TechLines, LinePointsKeepOnePointPerPixelColumn)
{
    // A steep segment, (10, 0) to (13, 60), crosses 60 rows in three columns, and (5, 5) to (5,
    // 50) stays in one column. Both must still leave a single point per column, so the last y may
    // differ from the last vertex and only its x is compared.
    const QPolygon polylines[] = {
        QPolygon({QPoint(10, 0), QPoint(13, 60), QPoint(15, 60), QPoint(40, 2)}),
        QPolygon({QPoint(5, 5), QPoint(5, 50), QPoint(9, 50)}),
        QPolygon({QPoint(3, 3)}),
    };
    for (const QPolygon& polyline : polylines) {
        const TPointDynArray points = LinePoints(polyline, 0, Width - 1);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.front(), polyline.front());
        EXPECT_EQ(points.back().x(), polyline.back().x());
        for (std::size_t k = 1; k < points.size(); ++k)
            EXPECT_EQ(points[k].x(), points[k - 1].x() + 1);
    }
    EXPECT_TRUE(LinePoints({}, 0, Width - 1).empty());
}

// Points far off the picture: only its columns are traced.
TEST_F(TechLines, LinePointsStayOnThePictureColumns)
{
    // Coordinates near the int limit: a product of such differences overflows 32 bits, and walking
    // two billion columns would take far too long. The third case checks the entry rows: 100 of
    // 599 columns along a rise of 100 is 16.7, so 17 at column 0, and 499 of 599 gives 83 at
    // column 399. In the second, the steep segment already enters column 30 at row 39, which is
    // the point kept.
    const struct {
        QPolygon polyline;
        QPoint first;
        QPoint last;
    } cases[] = {
        {QPolygon({QPoint(10, 50), QPoint(2'000'000'000, 50)}), QPoint(10, 50), QPoint(Width - 1, 50)},
        {QPolygon({QPoint(-2'000'000'000, 20), QPoint(20, 20), QPoint(30, 40)}), QPoint(0, 20), QPoint(30, 39)},
        {QPolygon({QPoint(-100, 0), QPoint(Width + 99, 100)}), QPoint(0, 17), QPoint(Width - 1, 83)},
    };
    for (const auto& c : cases) {
        const TPointDynArray points = LinePoints(c.polyline, 0, Width - 1);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.front(), c.first);
        EXPECT_EQ(points.back(), c.last);
        EXPECT_EQ(int(points.size()), c.last.x() - c.first.x() + 1);
    }
    // Wholly left of the picture, and a single point one column right of it: nothing is left to
    // trace.
    EXPECT_TRUE(LinePoints(QPolygon({QPoint(-9, 0), QPoint(-1, 5)}), 0, Width - 1).empty());
    EXPECT_TRUE(LinePoints(QPolygon({QPoint(Width, 3)}), 0, Width - 1).empty());
}

TEST_F(TechLines, ThreeDecimalZeros)
{
    // The limit is where three decimals round up: 0.0004 counts as zero, 0.0006 becomes 0.001 and
    // does not. Negative values do not count, not even -0.0004, and neither does NaN.
    const struct {
        float value;
        bool zero;
    } cases[] = {{0, true},     {0.0004F, true},     {1e-9F, true},          {0.0006F, false},
                 {0.001F, false}, {-0.0006F, false}, {-0.0004F, false}, {std::nanf(""), false}, {12.5F, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintsAsZero(c.value), c.zero) << c.value;
}

TEST_F(TechLines, ZeroLineOnlyInsideTheRange)
{
    // Zero has to lie strictly between the two ends: a range that merely touches it, 10..0 or
    // 0..-10, gets no line.
    const struct {
        float maxValue;
        float minValue;
        bool drawn;
    } cases[] = {{10, -10, true}, {10, 0, false}, {0, -10, false}, {5, 5, false}};
    for (const auto& c : cases) {
        pane.Bitmap = QImage(Width, Height, QImage::Format_RGB32);
        pane.Bitmap.fill(Qt::black);
        pane.MaxTech = c.maxValue;
        pane.MinTech = c.minValue;
        {
            QPainter canvas(&pane.Bitmap);
            DrawZeroLine(canvas, pane, pane.Color_GridColor);
        }
        EXPECT_EQ(anyIn(QRect(61, 0, 1, Height), pane.Color_GridColor), c.drawn) << c.maxValue << " " << c.minValue;
        if (c.drawn) {
            EXPECT_EQ(at(61, 12 + 85), rgb(pane.Color_GridColor));  // R.Top + T + Round(HL x Max / (Max - Min))
        }
    }
}

// DDX columns around a baseline of 100: each at most 6 pixels up or down.
TEST_F(TechLines, ColumnsStayWithinSixPixelsAndSkipZeros)
{
    pane.Bitmap = QImage(Width, Height, QImage::Format_RGB32);
    pane.Bitmap.fill(Qt::black);
    pane.MaxTech = 2;
    pane.MinTech = -8;
    // The larger of |Max| and |Min|, here 8, stands for six pixels in both directions. So 1 gives
    // 0.75, rounded to one pixel, and -0.5 gives 0.375, which would round away but is raised to
    // one. Values outside the range are clamped first: 50 is drawn like 2, two pixels high.
    pane.TechValue = {{2, -8, 0.0004F, 1, -0.5F, 0.0001F, 50, -50}};
    pane.ViewEndPos = 7;
    constexpr int Baseline = 100;
    {
        QPainter canvas(&pane.Bitmap);
        DrawColumns(canvas, pane, Baseline, 0);
    }
    const struct {
        int bar;
        int top;      // first coloured row, -1 for none
        int bottom;   // last coloured row
        TColor color;
    } columns[] = {
        {0, 98, 99, pane.Color_PriceUp},     // 2 of 8: Round(1.5) = 2
        {1, 100, 105, pane.Color_PriceDown}, // the full 6
        {2, -1, -1, 0},                      // "0.000"
        {3, 99, 99, pane.Color_PriceUp},     // at least 1
        {4, 100, 100, pane.Color_PriceDown},
        {5, -1, -1, 0},
        {6, 98, 99, pane.Color_PriceUp},     // clamped to Max
        {7, 100, 105, pane.Color_PriceDown}, // clamped to Min
    };
    for (const auto& c : columns) {
        // A column is two pixels wide, x - 1 and x. Rising ones end on row 99, just above the
        // baseline, and falling ones start on row 100.
        const int x = pane.BarX(c.bar);
        if (c.top < 0) {
            EXPECT_TRUE(blank(QRect(x - 1, 0, 2, Height))) << c.bar;
            continue;
        }
        EXPECT_TRUE(blank(QRect(x - 1, 0, 2, c.top))) << c.bar;
        // The height reaches past the picture; blank() cuts the rectangle to the bitmap.
        EXPECT_TRUE(blank(QRect(x - 1, c.bottom + 1, 2, Height))) << c.bar;
        EXPECT_EQ(at(x - 1, c.top), rgb(c.color)) << c.bar;
        EXPECT_EQ(at(x, c.bottom), rgb(c.color)) << c.bar;
    }
}

TEST_F(TechLines, ColumnsBeforeTheFirstDataDateAreSkippedAfterTheFirst)
{
    pane.Bitmap = QImage(Width, Height, QImage::Format_RGB32);
    pane.Bitmap.fill(Qt::black);
    pane.MaxTech = 8;
    pane.MinTech = -8;
    pane.TechValue = {{4, 4, 4, 4}};
    pane.ViewEndPos = 3;
    {
        QPainter canvas(&pane.Bitmap);
        // The date of bar 2 is passed as the first data date. Bar 1 is older and stays empty,
        // while bar 0 is older too and is drawn all the same. A value of 4 out of 8 is three
        // pixels, rows 97 to 99, so row 99 is enough to tell.
        DrawColumns(canvas, pane, 100, std::int32_t(pane.HisData[2].Date));
    }
    for (const auto& [bar, drawn] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, true}, std::pair{3, true}})
        EXPECT_EQ(at(pane.BarX(bar), 99), rgb(drawn ? pane.Color_PriceUp : pane.Color)) << bar;
}

}  // namespace
}  // namespace ZorControl::TechDraw
