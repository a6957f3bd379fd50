#include "MinuteSeries.h"
#include "klinegraph/HistoryGraph.h"
#include "klinegraph/DayBars.h"
#include "DataCentreFixture.h"

#include "GraphKit/drawing/CursorTags.h"

#include "ZorControl/general/paint/Colors.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace klinecursortest {
namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr TColor Black = 0x000000;
constexpr TColor CursorBits = 0x00FF00;
constexpr TColor Highlight = 0xFFFFFF;
constexpr TColor Backgd = 0x404040;
constexpr TColor PriceUp = 0x0000FF;
constexpr TColor PriceDown = 0xFF0000;
constexpr int BarCount = 300;

float CloseOf(int bar)
{
    return 10.0F + 0.01F * float(bar);
}

// The graph laid out on a black 600 x 400 image of a form as large, its
// cursor shown in a colour that flips the green bits, its prices 10 to 14.
struct KLineCursor : ::testing::Test {
    KLineCursor()
    {
        palettehub::ColorThemeServices.set(theme);
        theme->colors->colors = {{QStringLiteral("Backgd"), Backgd},
                                 {QStringLiteral("PriceUp"), PriceUp},
                                 {QStringLiteral("PriceDown"), PriceDown}};
        theme->chart->colors = {{QStringLiteral("Highlight"), Highlight}};
        PublishDayBars(*centre.store->GetStockData(Pufa), DayBars(BarCount, QDate(2024, 1, 1), CloseOf));
        graph.SetBoundsRect(QRect(0, 0, 600, 400));
        graph.SetData();
        graph.IsIndex = false;
        graph.Draw();   // without a canvas: the layout and the view
        graph.Canvas = &painter;
        graph.MaxPrice = 14;
        graph.MinPrice = 10;
        graph.CursorLineColor = CursorBits;
        graph.CursorShown = true;
        form.resize(600, 400);
        graph.SetDrawingForm(&form);
        image.fill(ZorControl::colorOf(Black));
    }
    ~KLineCursor() override { palettehub::ColorThemeServices.reset(); }

    const TPixelRect& price() const { return graph.Areas.KLineRect; }
    int firstBar() const { return graph.View.ViewStartPos; }
    int lastBar() const { return graph.View.ViewEndPos; }
    // The cursor on bar at height y, drawn.
    void cursorAt(int bar, int y)
    {
        graph.CursorPos = bar;
        graph.CursorX = graph.XOfCursorPos();
        graph.CursorY = y;
        graph.DrawCursor();
    }
    int midPriceY() const { return (price().Top + price().Bottom) / 2; }
    TColor at(int x, int y) const { return ZorControl::tcolorOf(QColor(image.pixel(x, y))); }
    bool flipped(int x, int y) const { return at(x, y) == CursorBits; }
    // The flipped rows of column x from y1 to y2, both included.
    int flippedRows(int x, int y1, int y2) const { return CountColor(image, QRect(x, y1, 1, y2 - y1 + 1), CursorBits); }
    // The pixels of area that are clearly red, or blue (text in PriceUp or PriceDown, smoothed).
    int tinted(const QRect& area, bool red) const
    {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p(image.pixel(x, y));
                const int lead = red ? p.red() - std::max(p.green(), p.blue()) : p.blue() - std::max(p.red(), p.green());
                found += lead > 60 ? 1 : 0;
            }
        return found;
    }
    int flippedColumns(int y) const { return CountColor(image, QRect(0, y, 600, 1), CursorBits); }

    const DataCentre centre{false};
    std::shared_ptr<ChartTheme> theme = std::make_shared<ChartTheme>();
    TParamEntries params;
    THistoryGraph graph{params, Pufa};
    QImage image{600, 400, QImage::Format_RGB32};
    QPainter painter{&image};
    QWidget form;
};

TEST_F(KLineCursor, TheLinesFlipThePixelsUnderThem)
{
    image.fill(ZorControl::colorOf(0x102030));
    cursorAt(firstBar() + 10, midPriceY());
    EXPECT_EQ(at(graph.XOfCursorPos(), price().Top + 2), 0x102030U ^ CursorBits);
    EXPECT_EQ(at(price().Left + 2, midPriceY()), 0x102030U ^ CursorBits);
    EXPECT_EQ(at(price().Left, midPriceY()), 0x102030U);   // the line starts one in
}

// The pass paints on after the cursor in the painter's state as it was.
TEST_F(KLineCursor, ThePainterKeepsItsState)
{
    graph.ShowChip = true;
    graph.MaxChipValue = graph.MinChipValue = 1;
    painter.setPen(QColor(1, 2, 3));
    painter.setBrush(QColor(4, 5, 6));
    const QFont font = painter.font();
    cursorAt(firstBar() + 10, midPriceY());
    ASSERT_NE(graph.LastChipLabelX, 0);
    EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(painter.brush().color(), QColor(4, 5, 6));
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_FALSE(painter.hasClipping());
}

// Drawing again first takes the last lines off, so a cursor that stays keeps
// one line and a cursor that moves leaves none behind.
TEST_F(KLineCursor, EachDrawingTakesTheLastLinesOff)
{
    struct Case {
        int secondBarShift;
        int secondYShift;
    };
    for (const Case c : {Case{0, 0}, Case{20, 30}}) {
        image.fill(ZorControl::colorOf(Black));
        graph.LastCursorLineX = graph.LastCursorLineY = 0;
        const int bar = firstBar() + 10;
        cursorAt(bar, midPriceY());
        const int oldX = graph.XOfCursorPos();
        cursorAt(bar + c.secondBarShift, midPriceY() + c.secondYShift);
        const int newX = graph.XOfCursorPos();
        SCOPED_TRACE(c.secondBarShift);
        EXPECT_TRUE(flipped(newX, price().Top + 2));
        EXPECT_TRUE(flipped(price().Left + 2, midPriceY() + c.secondYShift));
        EXPECT_EQ(flipped(oldX, price().Top + 2), c.secondBarShift == 0);
        EXPECT_EQ(flipped(price().Left + 2, midPriceY()), c.secondYShift == 0);
        EXPECT_EQ(graph.LastCursorLineX, newX);
        EXPECT_EQ(graph.LastCursorLineY, midPriceY() + c.secondYShift);
    }
}

TEST_F(KLineCursor, AFreshPassDrawsTheCursorWithoutTakingAnEarlierOneOff)
{
    graph.CursorPos = firstBar() + 10;
    graph.CursorY = midPriceY();
    graph.CursorShown = false;
    graph.Draw();
    const QImage chart = image.copy();
    const int x = graph.XOfCursorPos();
    graph.CursorShown = true;
    graph.LastCursorLineX = x - 20;   // what a cursor before the pass left
    graph.Draw();
    EXPECT_EQ(image.pixel(x, price().Top + 2), chart.pixel(x, price().Top + 2) ^ CursorBits);
    EXPECT_EQ(image.pixel(x - 20, price().Top + 2), chart.pixel(x - 20, price().Top + 2));
    EXPECT_EQ(graph.LastCursorLineX, x);
}

// A pass paints the chart anew, so the cursor it draws takes nothing off,
// also while the fly-data box is dragged and the cursor stays where it was.
TEST_F(KLineCursor, APassDuringAFlyDataDragKeepsTheCursorLines)
{
    graph.CursorPos = firstBar() + 10;
    graph.CursorY = midPriceY();
    graph.MouseDragMode = mdmFlyData;
    graph.CursorShown = false;
    graph.Draw();
    const QImage chart = image.copy();
    graph.CursorShown = true;
    graph.Draw();
    const int x = graph.XOfCursorPos();
    graph.Draw();   // the box moved; the cursor did not
    EXPECT_EQ(image.pixel(x, price().Top + 2), chart.pixel(x, price().Top + 2) ^ CursorBits);
    EXPECT_EQ(image.pixel(x + 20, graph.CursorY), chart.pixel(x + 20, graph.CursorY) ^ CursorBits);   // past the box
}

// The vertical line through the price area runs from 11 rows above it to its
// bottom, or, with a range statistic shown, from 7 rows above it to 6 rows
// above its bottom.
TEST_F(KLineCursor, ThePriceAreaLineLeavesRoomForTheRangeStatistic)
{
    struct Case {
        TScopeStatType stat;
        int topAbove;
        int bottomInset;
    };
    for (const Case c : {Case{sstNone, 11, 0}, Case{sstStockInfo, 7, 6}}) {
        graph.SetScopeStatType(c.stat);
        image.fill(ZorControl::colorOf(Black));
        graph.LastCursorLineX = 0;
        cursorAt(firstBar() + 10, 0);
        const int x = graph.XOfCursorPos();
        const int top = price().Top - c.topAbove;
        const int bottom = price().Bottom - c.bottomInset;   // left out
        SCOPED_TRACE(c.stat);
        EXPECT_FALSE(flipped(x, top - 1));
        EXPECT_EQ(flippedRows(x, top, bottom - 1), bottom - top);
        EXPECT_FALSE(flipped(x, bottom));
    }
}

TEST_F(KLineCursor, TheLineRunsThroughTheVolumeAndTheIndicatorAreaUnlessItIsNotAvailable)
{
    graph.ShowTimeTags = false;   // no date label over the indicator area's bottom
    for (const bool techNA : {false, true}) {
        graph.TechNA = techNA;
        image.fill(ZorControl::colorOf(Black));
        graph.LastCursorLineX = 0;
        cursorAt(firstBar() + 10, 0);
        const int x = graph.XOfCursorPos();
        const TPixelRect& volume = graph.Areas.VolumeRect;
        const TPixelRect& tech = graph.Areas.TechRect;
        SCOPED_TRACE(techNA);
        EXPECT_EQ(flippedRows(x, volume.Top + 1, volume.Bottom - 1), volume.Bottom - volume.Top - 1);
        EXPECT_EQ(flippedRows(x, tech.Top + 1, tech.Bottom - 1), techNA ? 0 : tech.Bottom - tech.Top - 1);
    }
}

TEST_F(KLineCursor, AMinorGraphDrawsNoVerticalLineButRemembersIt)
{
    graph.IsMajor = false;
    cursorAt(firstBar() + 10, 0);
    EXPECT_EQ(flippedRows(graph.XOfCursorPos(), 0, 399), 0);
    EXPECT_EQ(graph.LastCursorLineX, graph.XOfCursorPos());
}

// The horizontal line and the price label only within the price area's rows
// under its top and above its bottom row.
TEST_F(KLineCursor, NoHorizontalLineOrPriceLabelOutsideThePriceAreasInnerRows)
{
    struct Case {
        int y;
        bool drawn;
    };
    for (const Case c : {Case{price().Top, false}, Case{price().Top + 1, true}, Case{price().Bottom - 1, true},
                         Case{price().Bottom, false}}) {
        image.fill(ZorControl::colorOf(Black));
        graph.LastCursorLineX = graph.LastCursorLineY = graph.LastPriceLabelY = 0;
        cursorAt(firstBar() + 10, c.y);
        SCOPED_TRACE(c.y);
        const int x = graph.XOfCursorPos();
        EXPECT_EQ(CountColor(image, QRect(price().Left, c.y, x - price().Left - 1, 1), CursorBits),
                  c.drawn ? x - price().Left - 2 : 0);
        EXPECT_EQ(graph.LastPriceLabelY, c.drawn ? c.y : 0);
        EXPECT_EQ(at(price().Left - 50, c.y - 1) == CursorTagFrameColor, c.drawn);
        EXPECT_GT(graph.LastDateLabelX, 0);   // the date label all the same
    }
}

// After a key the cursor goes to the close of its bar, or of the view's last
// bar when its bar lies outside the view, wherever the mouse left it; the
// prices span 4 from the close, which stands on the top row, the bottom row
// or the middle. Only a line inside the price area's rows is drawn.
TEST_F(KLineCursor, AKeyMoveSnapsTheCursorAndItsPriceToTheClose)
{
    enum class Row { Top, Middle, Bottom };
    struct Case {
        int bar;
        int closeBar;
        Row row;
    };
    const int inView = firstBar() + 10;
    ASSERT_GT(firstBar(), 0);
    for (const Case c : {Case{inView, inView, Row::Top}, Case{inView, inView, Row::Bottom},
                         Case{inView, inView, Row::Middle}, Case{firstBar() - 1, lastBar(), Row::Top},
                         Case{lastBar() + 1, lastBar(), Row::Middle}}) {
        image.fill(ZorControl::colorOf(Black));
        graph.LastCursorLineX = graph.LastCursorLineY = 0;
        const float close = CloseOf(c.closeBar);
        graph.MaxPrice = c.row == Row::Top ? close : c.row == Row::Bottom ? close + 4 : close + 2;
        graph.MinPrice = graph.MaxPrice - 4;
        graph.KeyMoved = true;
        graph.CursorPos = c.bar;
        graph.CursorX = 0;
        graph.CursorY = 0;   // the mouse was never over the price area
        graph.DrawCursor();
        SCOPED_TRACE(c.bar);
        const int expectedY = c.row == Row::Top ? price().Top : c.row == Row::Bottom ? price().Bottom : midPriceY();
        EXPECT_EQ(graph.CursorY, expectedY);
        EXPECT_FLOAT_EQ(graph.CursorPrice, close);
        EXPECT_EQ(graph.CursorX, graph.XOfCursorPos());
        EXPECT_FALSE(graph.KeyMoved);
        if (c.row == Row::Middle) {
            EXPECT_EQ(graph.LastCursorLineY, graph.CursorY);
            EXPECT_GT(flippedColumns(graph.CursorY), 100);
        } else {
            EXPECT_EQ(graph.LastCursorLineY, 0) << "no line on the area's edge row";
            EXPECT_LE(flippedColumns(graph.CursorY), 1) << "the vertical line's pixel only";
        }
    }
}

TEST_F(KLineCursor, TheDateLabelStandsLeftOfTheCursorNearTheRightEdge)
{
    struct Case {
        int cursorX;
        int labelX;
    };
    const int left = price().Left;
    const int right = price().Right;
    for (const Case c : {Case{left - 20, left}, Case{left + 30, left + 30}, Case{right - 67, right - 67},
                         Case{right - 66, right - 132}, Case{right - 10, right - 76}}) {
        graph.CursorX = c.cursorX;
        graph.CursorY = 0;
        graph.DrawCursor();
        SCOPED_TRACE(c.cursorX);
        EXPECT_EQ(graph.LastDateLabelX, c.labelX);
        EXPECT_EQ(at(c.labelX, 400 - 15), CursorTagFrameColor);
        EXPECT_EQ(at(c.labelX + 1, 400 - 14), CursorTagFillColor);
    }
}

TEST_F(KLineCursor, TheLabelsLastDrawnAreHandedToTheFormToRepaint)
{
    cursorAt(firstBar() + 10, midPriceY());
    const int dateX = graph.LastDateLabelX;
    const int priceY = graph.LastPriceLabelY;
    cursorAt(firstBar() + 20, midPriceY() + 10);
    EXPECT_EQ(graph.DateLabelRect, (TPixelRect{dateX, 400 - 16, dateX + 67, 400 - 1}));
    EXPECT_EQ(graph.PriceLabelRect, (TPixelRect{price().Left - 51, priceY - 17, price().Left + 1, priceY + 1}));
}

TEST_F(KLineCursor, NoLabelsWhileTheFlyDataBoxIsDragged)
{
    graph.MouseDragMode = mdmFlyData;
    cursorAt(firstBar() + 10, midPriceY());
    EXPECT_EQ(graph.LastDateLabelX, 0);
    EXPECT_EQ(graph.LastPriceLabelY, 0);
    EXPECT_EQ(graph.LastCursorLineY, midPriceY());
}

// "yyyy-mm-dd" for a day, "hh:nn" for a minute bar: the minute text leaves
// the label's right half empty.
TEST_F(KLineCursor, AMinutePeriodLabelsTheBarWithItsClockTime)
{
    for (const THistoryPeriod period : {THistoryPeriod::Day, THistoryPeriod::Min5}) {
        image.fill(ZorControl::colorOf(Black));
        graph.Period = period;
        graph.LastDateLabelX = 0;
        graph.CursorX = price().Left + 100;
        cursorAt(firstBar() + 10, 0);
        const QRect rightHalf(graph.LastDateLabelX + 40, 400 - 14, 25, 12);
        const int fill = CountColor(image, rightHalf, CursorTagFillColor);
        SCOPED_TRACE(int(period));
        EXPECT_EQ(fill == rightHalf.width() * rightHalf.height(), period == THistoryPeriod::Min5);
    }
}

// The chip label: up and down shares of the chips beside the cursor, right of
// it unless near the price area's right edge; never for an index, near the
// price area's top, without chips or with the chips hidden.
TEST_F(KLineCursor, TheChipLabelStandsBesideTheCursorWithBothShares)
{
    struct Case {
        bool showChip;
        bool index;
        int barFromEnd;   // bars before the last in view
        int yBelowTop;
        float up;
        float down;
        int side;   // -1 left, 1 right, 0 none
    };
    const Case cases[] = {
        {true, false, 50, 60, 3, 1, 1},   {true, false, 0, 60, 3, 1, -1},  {false, false, 50, 60, 3, 1, 0},
        {true, true, 50, 60, 3, 1, 0},    {true, false, 50, 7, 3, 1, 0},   {true, false, 50, 8, 3, 1, 1},
        {true, false, 50, 60, 0, 0, 0},
    };
    for (const Case& c : cases) {
        image.fill(ZorControl::colorOf(Black));
        graph.LastCursorLineX = graph.LastCursorLineY = graph.LastChipLabelX = graph.LastChipLabelY = 0;
        graph.ShowChip = c.showChip;
        graph.IsIndex = c.index;
        graph.MaxChipValue = c.up;
        graph.MinChipValue = c.down;
        const int y = price().Top + c.yBelowTop;
        cursorAt(lastBar() - c.barFromEnd, y);
        const int x = graph.XOfCursorPos();
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(graph.LastChipLabelX, c.side != 0 ? x : 0);
        const QRect label = c.side < 0 ? QRect(x - 42, y - 13, 41, 26) : QRect(x + 2, y - 13, 43, 26);
        const bool drawn = c.side != 0;
        EXPECT_EQ(CountColor(image, label.adjusted(0, 1, 0, -1), Backgd) > 0, drawn);
        if (drawn) {
            EXPECT_GT(tinted(QRect(label.left(), y - 12, label.width(), 11), true), 0);
            EXPECT_GT(tinted(QRect(label.left(), y + 1, label.width(), 11), false), 0);
        }
    }
}

// With a range statistic shown the chip label goes right only when the range
// starts before the cursor bar and the price area's right edge is far enough.
TEST_F(KLineCursor, WithARangeStatisticTheChipLabelGoesRightOnlyAfterTheRangesStart)
{
    struct Case {
        int rangeStartShift;   // from the cursor bar
        int barFromEnd;
        bool right;
    };
    graph.ShowChip = true;
    graph.MaxChipValue = 1;
    graph.MinChipValue = 1;
    graph.SetScopeStatType(sstStockInfo);
    for (const Case c : {Case{-5, 50, true}, Case{0, 50, false}, Case{5, 50, false}, Case{-5, 0, false}}) {
        const int bar = lastBar() - c.barFromEnd;
        graph.AreaStat.SetIndex(false, bar + c.rangeStartShift);
        graph.LastChipLabelX = graph.LastChipLabelY = 0;
        cursorAt(bar, midPriceY());
        SCOPED_TRACE(c.rangeStartShift);
        EXPECT_EQ(graph.ChipLabelRect.Left > graph.XOfCursorPos(), c.right);
    }
}

TEST_F(KLineCursor, TheChipLabelsDottedEdgesGoWithIt)
{
    graph.ShowChip = true;
    graph.MaxChipValue = 1;
    graph.MinChipValue = 1;
    const int y = midPriceY();
    cursorAt(firstBar() + 10, y);
    const int x = graph.XOfCursorPos();
    ASSERT_TRUE(flipped(x + 1, y - 13));   // the first dot of the top edge
    cursorAt(firstBar() + 40, y + 40);
    EXPECT_FALSE(flipped(x + 1, y - 13));
    EXPECT_FALSE(flipped(x + 45, y));   // the closing line
}

}  // namespace
}  // namespace klinecursortest
