/*
 * Paints parts of the chart's frame into a back buffer and reads single pixels back, so each test
 * fixes both the place and the colour of a line, tick, icon or text box. TTestChart holds the
 * state that the drawing functions read: colours, geometry, data and display mode. A test fills
 * that state first, then passes a drawing function or a lambda to chart.draw and probes the
 * result. Full and cursor redraws of the axis are compared with each other, because the second has
 * to fit over a picture left by the first.
 */
#include "ZorControl/kline/frame/KLineFrame.h"

#include "FrameTestChart.h"

#include <QDate>

#include <gtest/gtest.h>

#include <vector>

namespace ZorControl::KLineFrame {
namespace {

using KLineFrameTest::colour;
using KLineFrameTest::TTestChart;

// Probes name a role instead of a colour, so the tables hold for whatever palette the chart
// carries. colourOf turns the role into the chart's own colour.
enum class TRole { Background, Board, Grid, GridLine };

struct Probe {
    int x;
    int y;
    TRole role;
};

QColor colourOf(const TKLineColors& colors, TRole role)
{
    switch (role) {
    case TRole::Board: return colour(colors.Color_BoardColor);
    case TRole::Grid: return colour(colors.Color_GridColor);
    case TRole::GridLine: return colour(colors.Color_GridLineColor);
    // Leaves the switch for the common return below. With no default branch, a compiler can warn
    // when a new role is not handled.
    case TRole::Background: break;
    }
    return colour(colors.Color);
}

// Takes the state as non-const because DrawTitle stores the title's end in it.
void drawFrame(QPainter& canvas, TKLineChartState& chart)
{
    DrawBorder(canvas, chart);
    DrawTitle(canvas, chart);
    DrawCoor(canvas, chart);
}

struct ModeCase {
    TKLineDisplayMode mode;
    std::vector<Probe> probes;
};

// GoogleTest prints a failing parameter with this; without it the struct would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const ModeCase& c)
{
    return out << "mode " << int(c.mode);
}

class KLineFrameRender : public ::testing::TestWithParam<ModeCase> {};

// 800 x 600 without bars (a zero price and volume range), m = 10, margins 60, 20, 60, 22.
TEST_P(KLineFrameRender, DrawsTheFrameOfTheModeWithNoBars)
{
    const ModeCase& c = GetParam();
    TTestChart chart(800, 600, c.mode);
    chart.draw(drawFrame);

    const std::vector<Probe> common{{400, 0, TRole::Grid},       // top edge
                                    {0, 300, TRole::Grid},       // left edge
                                    {30, 599, TRole::Grid},      // bottom of the axis area
                                    {59, 18, TRole::Board},      // dotted line under the title
                                    {61, 18, TRole::Background}, // between its dots
                                    {400, 300, TRole::Background}};
    for (const std::vector<Probe>* probes : {&common, &c.probes}) {
        for (const Probe& p : *probes)
            EXPECT_EQ(chart.at(p.x, p.y), colourOf(chart.Colors, p.role)) << p.x << ", " << p.y;
    }
}

// A separator is often probed twice on one row: at x = 30, left of the 60-pixel margin, it has the
// grid colour, and at x = 300 the board colour. Background probes on rows where another mode has a
// line make sure that the line is gone.
INSTANTIATE_TEST_SUITE_P(
    Modes, KLineFrameRender,
    ::testing::Values(
        // K pane 40..461, volume pane 495..599 with lines at 495, 531 and 565
        ModeCase{kdmKVT,
                 {{300, 481, TRole::Board}, {30, 481, TRole::Grid}, {300, 599, TRole::Board},
                  {300, 495, TRole::GridLine}, {300, 531, TRole::GridLine}, {300, 565, TRole::GridLine},
                  {300, 566, TRole::Background}, {58, 495, TRole::Grid}, {13, 590, TRole::Grid},
                  {300, 100, TRole::Background}}},
        ModeCase{kdmKV,
                 {{300, 481, TRole::Board}, {30, 481, TRole::Grid}, {300, 599, TRole::Background},
                  {300, 531, TRole::GridLine}, {13, 590, TRole::Grid}}},
        // K pane 26..579
        ModeCase{kdmK,
                 {{300, 599, TRole::Board}, {30, 599, TRole::Grid}, {300, 481, TRole::Background},
                  {300, 495, TRole::Background}, {13, 590, TRole::Background}}},
        ModeCase{kdmKT, {{300, 599, TRole::Board}, {300, 531, TRole::Background}, {13, 590, TRole::Background}}},
        // volume pane 26..579 with lines at 26, 211 and 395
        ModeCase{kdmV,
                 {{300, 599, TRole::Background}, {30, 481, TRole::Background}, {300, 26, TRole::GridLine},
                  {300, 211, TRole::GridLine}, {300, 395, TRole::GridLine}, {58, 211, TRole::Grid},
                  {13, 570, TRole::Grid}}},
        // no panes; the separator lies at the bottom + 2m - 22
        ModeCase{kdmT,
                 {{300, 598, TRole::Board}, {300, 481, TRole::Background}, {300, 26, TRole::Background},
                  {30, 481, TRole::Background}}}));

// A K pane 450 high (26..476) from 10 to 12: lines at 11.0, 11.5 and 10.5.
TEST(KLineFrameRenderAxis, FullRedrawDrawsGridLinesTheCursorRedrawOnlyTicks)
{
    for (const bool full : {true, false}) {
        TTestChart chart(800, 497, kdmK);
        chart.Data.MaxPrice = 12;
        chart.Data.MinPrice = 10;
        chart.draw([full](QPainter& canvas, const TKLineChartState& state) {
            full ? DrawCoor(canvas, state) : DrawCoorEX(canvas, state);
        });
        const QColor grid = colour(chart.Colors.Color_GridColor);
        const QColor line = full ? colour(chart.Colors.Color_GridLineColor) : colour(chart.Colors.Color);
        // 225 pixels make one price unit, so 11.0 lies at 476 - 225 = 251. The values 10.5 and
        // 11.5 fall on the halves 363.5 and 138.5 and are drawn on rows 364 and 138.
        for (const int y : {364, 251, 138}) {
            // The tick left of the pane is expected from both redraws. Only the line across the
            // pane, up to x = 737, depends on the full one.
            EXPECT_EQ(chart.at(57, y), grid) << y;
            EXPECT_EQ(chart.at(300, y), line) << y;
            EXPECT_EQ(chart.at(737, y), line) << y;
            EXPECT_EQ(chart.at(738, y), colour(chart.Colors.Color)) << y;
            EXPECT_EQ(chart.at(300, y + 2), colour(chart.Colors.Color)) << y;
        }
        EXPECT_EQ(chart.at(300, 476), colour(chart.Colors.Color)) << "10.0 on the bottom edge is not drawn";
        EXPECT_EQ(chart.at(20, 496), grid) << "the line under the pane";
    }
}

// The cursor redraw labels the values the full redraw labelled: its axis
// over a cleared strip repeats the full redraw's strip pixel for pixel.
TEST(KLineFrameRenderAxis, CursorRedrawOverTheClearedStripRepeatsTheFullAxis)
{
    for (const TKLineDisplayMode mode : {kdmKVT, kdmK, kdmV}) {
        TTestChart chart(800, 600, mode);
        // Uneven limits, so that both redraws have to arrive at the same rounded labels and rows.
        chart.Data.MinPrice = 0.52F;
        chart.Data.MaxPrice = 8.7F;
        chart.Data.MaxVolume = 1234567;
        chart.draw(DrawCoor);
        const TPixelRect strip = AxisStripRect(chart);
        // The strip's right and bottom are exclusive, while a QRect built from two points includes
        // both corners, hence the -1.
        const QRect area(QPoint(strip.Left, strip.Top), QPoint(strip.Right - 1, strip.Bottom - 1));
        // The copy has to be taken before the second draw, which clears the strip in the same back
        // buffer.
        const QImage full = chart.BackBuffer.copy(area);
        chart.draw([&area](QPainter& canvas, const TKLineChartState& state) {
            canvas.fillRect(area, colour(state.Colors.Color));
            DrawCoorEX(canvas, state);
        });
        EXPECT_EQ(chart.BackBuffer.copy(area), full) << int(mode);
    }
}

struct AxisLineCase {
    const char* name;
    int gridNum;
    float min;
    float max;
    bool full;
    bool bottomLine;  // the line under the K pane
};

std::ostream& operator<<(std::ostream& out, const AxisLineCase& c)
{
    return out << c.name << (c.full ? ", full" : ", cursor");
}

class KLineFrameRenderAxisLine : public ::testing::TestWithParam<AxisLineCase> {};

TEST_P(KLineFrameRenderAxisLine, DrawsThePriceAxisWithAGridAndAStep)
{
    const AxisLineCase& c = GetParam();
    TTestChart chart(800, 497, kdmK);
    chart.Geometry.KLineGridNum = c.gridNum;
    chart.Data.MinPrice = c.min;
    chart.Data.MaxPrice = c.max;
    chart.draw([&c](QPainter& canvas, const TKLineChartState& state) {
        c.full ? DrawCoor(canvas, state) : DrawCoorEX(canvas, state);
    });
    const QColor background = colour(chart.Colors.Color);
    EXPECT_EQ(chart.at(20, 496), c.bottomLine ? colour(chart.Colors.Color_GridColor) : background);
    // Runs over the rows strictly inside the pane, leaving out its edges at 26 and 476. The
    // assertion stops at the first wrong row instead of reporting hundreds.
    for (int y = 27; y < 476; ++y)
        ASSERT_EQ(chart.at(300, y), background) << "no grid line at " << y;
}

// Without a grid neither redraw draws the line under the pane, and with a zero range both do. The
// two differ when no step is wide enough: the full redraw leaves the line out, the cursor redraw
// draws it.
INSTANTIATE_TEST_SUITE_P(Cases, KLineFrameRenderAxisLine,
                         ::testing::Values(AxisLineCase{"no grid", 0, 10, 12, true, false},
                                           AxisLineCase{"no grid", 0, 10, 12, false, false},
                                           AxisLineCase{"no step wide enough", 10, 0, 1e6F, true, false},
                                           AxisLineCase{"no step wide enough", 10, 0, 1e6F, false, true},
                                           AxisLineCase{"zero range", 10, 10, 10, true, true},
                                           AxisLineCase{"zero range", 10, 10, 10, false, true}));

TEST(KLineFrameRenderDate, TicksTheFirstBarsOfNewMonths)
{
    TTestChart chart(800, 600);
    chart.ShowRectDate = true;
    PlaceDateRect(chart);
    THisData bars;
    for (QDate day(2013, 7, 22); day <= QDate(2013, 9, 13); day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5) {
            const auto date = std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day());
            bars.push_back(THisDataItem{date, 10, 10, 10, 10, 1, 1});
        }
    }
    chart.Data.SetHisData(bars);
    // The bar numbers below count from the first bar, so the view has to start there.
    ASSERT_EQ(chart.Data.View.ViewStartPos, 0);
    chart.draw(DrawDate);

    const QColor tick = colour(chart.Colors.Color_BoardColor);
    const QColor background = colour(chart.Colors.Color);
    const int top = chart.Geometry.DateRect.Top;
    // Eight weekdays lie between July 22 and August 1, and August 2013 has 22 more, which gives
    // bars 8 and 30.
    for (const int bar : {8, 30}) {  // 2013-08-01 and 2013-09-02
        const int x = chart.BarX(bar);
        // A tick covers rows top + 2 to top + 7 and is one pixel wide, so its neighbours above,
        // below and to the left must still be background.
        EXPECT_EQ(chart.at(x, top + 2), tick) << bar;
        EXPECT_EQ(chart.at(x, top + 7), tick) << bar;
        EXPECT_EQ(chart.at(x, top + 8), background) << bar;
        EXPECT_EQ(chart.at(x, top + 1), background) << bar;
        EXPECT_EQ(chart.at(x - 1, top + 5), background) << bar;
    }
    EXPECT_EQ(chart.at(chart.BarX(9), top + 5), background);
}

struct IconCase {
    bool shown;
    bool hover;
    int icons;
    int expected;  // -1: nothing drawn
};

class KLineFrameRenderIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(KLineFrameRenderIcon, DrawsTheDockPictureOfTheState)
{
    const IconCase& c = GetParam();
    TTestChart chart(800, 600);
    for (int i = 0; i < c.icons; ++i) {
        QImage icon(18, 18, QImage::Format_RGB32);
        // The red part carries the index, so the colour on the chart tells which picture was
        // drawn. Index 11 gives 220, still within 255.
        icon.fill(QColor(20 * i, 100, 200));
        chart.DockIconList.push_back(icon);
    }
    chart.DockPanelShown = c.shown;
    chart.DockBtnHover = c.hover;
    chart.draw(DrawIcon);
    const QColor expected = c.expected < 0 ? colour(chart.Colors.Color) : QColor(20 * c.expected, 100, 200);
    // An 18-pixel icon flush with the right edge of 800 covers x 782 to 799 and rows 1 to 18.
    // These are two opposite corners, so both position and size are checked.
    EXPECT_EQ(chart.at(782, 1), expected);
    EXPECT_EQ(chart.at(799, 18), expected);
}

// The index is 2 with the panel shown and 3 with it hidden, plus 8 under the mouse. The last two
// cases ask for an index that the list does not hold (11 of 4, 2 of 0), and nothing may be drawn.
INSTANTIATE_TEST_SUITE_P(States, KLineFrameRenderIcon,
                         ::testing::Values(IconCase{true, false, 12, 2}, IconCase{true, true, 12, 10},
                                           IconCase{false, false, 12, 3}, IconCase{false, true, 12, 11},
                                           IconCase{false, true, 4, -1}, IconCase{true, false, 0, -1}));

TEST(KLineFrameRenderTitle, FillsTheTitleBoxAndStoresItsEnd)
{
    TTestChart chart(800, 600);
    chart.CodeName = QStringLiteral("浦发银行");
    chart.Colors.Color_TitleBackgdColor = 0x203040;
    int end = 0;
    chart.draw([&end](QPainter& canvas, TKLineChartState& state) { end = DrawTitle(canvas, state); });
    // The end is handed out twice, as the return value and in the state, and both have to agree.
    EXPECT_EQ(chart.TitleEnd, end);
    EXPECT_GT(end, 60 + 30);
    // The box starts at x = 62, so the pixel before it keeps the chart's background.
    EXPECT_EQ(chart.at(62, 8), colour(0x203040));
    EXPECT_EQ(chart.at(61, 8), colour(chart.Colors.Color));
}

// The span needs the control's right edge in its parent at least the right
// margin, the read-outs' end and its width away.
TEST(KLineFrameRenderDateSpan, DrawnOnlyWithRoomRightOfTheReadOuts)
{
    TTestChart chart(800, 600);
    // All bars share one date except the last. The span's text takes the first and last dates and
    // the number of bars, 25.
    THisData bars(25, THisDataItem{20130801, 10, 10, 10, 10, 1, 1});
    bars.back().Date = 20130905;
    chart.Data.SetHisData(bars);
    const QImage blank = chart.BackBuffer.copy();
    int width = 0;
    chart.draw([&width](QPainter& canvas, const TKLineChartState&) {
        // The width only fits if this is the font the span is drawn with, so the two have to be
        // changed together.
        canvas.setFont(QFont(QStringLiteral("宋体"), 9));
        width = canvas.fontMetrics().horizontalAdvance(QStringLiteral("2013/08/01-2013/09/05(25日)"));
    });
    ASSERT_GT(width, 0);
    constexpr int x = 400;
    // 60 is the right margin. One pixel below the needed width nothing is drawn, one pixel above
    // it the span appears.
    for (const auto& [right, drawn] : {std::pair{60 + x + width - 1, false}, std::pair{60 + x + width + 1, true}}) {
        // Each round starts from the blank picture, otherwise a span drawn earlier would count as
        // drawn now.
        chart.BackBuffer = blank.copy();
        // A plain capture of a structured binding is not allowed in C++17, so the value gets a
        // named copy.
        chart.draw([right = right](QPainter& canvas, const TKLineChartState& state) {
            DrawDateSpan(canvas, state, x, right);
        });
        EXPECT_EQ(chart.BackBuffer != blank, drawn) << right;
    }
}

TEST(KLineFrameRenderReadOuts, NothingWithoutBars)
{
    TTestChart chart(800, 600);
    // Starts at -1, so the expected 0 can only come from the call itself.
    int x = -1;
    chart.draw([&x](QPainter& canvas, const TKLineChartState& state) { x = DrawValueAtPos(canvas, state, 5); });
    EXPECT_EQ(x, 0);
}

TEST(KLineFrameColors, ColorByPriceAgainstTheReference)
{
    const TKLineColors colors;
    // The reference comes before the price that is judged: 10.01 against 10 counts as up.
    EXPECT_EQ(ColorByPriceEx(colors, 10, 10.01), colors.Color_PriceUpColor);
    EXPECT_EQ(ColorByPriceEx(colors, 10, 10), colors.Color_PriceSameColor);
    EXPECT_EQ(ColorByPriceEx(colors, 10, 9.99), colors.Color_PriceDownColor);
}

}  // namespace
}  // namespace ZorControl::KLineFrame
