/*
 * Checks the geometry of a history graph: the rectangles of its areas in each display mode, the
 * zoom level, the number of bars drawn, the visible window and the pixel position of a bar. Most
 * tests set bounds, mode or view fields by hand, call one layout step and compare whole pixels,
 * without loading bars. The steps depend on each other: areas come from the bounds and the mode,
 * zoom and bar count from the width of the price area, and bar positions from the placed view.
 * Extreme ints are fed in to show that sums are computed wide and clamped.
 */
#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinegraph/KLineNames.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace graphhistorylayouttest {
namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();

// Publishes no bars and leaves the parameters empty, so tests that need a bar count write
// View.KLineLen themselves.
struct GraphHistoryLayout : ::testing::Test {
    // A graph 500 wide and height high at the origin: areas from x = 60 (left margin) to 500.
    void layOut(TKLineDisplayMode mode, int height, int techModuleType = 0)
    {
        graph.SetBoundsRect(QRect(0, 0, 500, height));
        graph.KLineDisplayMode = mode;
        graph.TechModuleType = techModuleType;
        // Comes last because the areas are worked out from the bounds, the mode and the indicator
        // kind set above.
        graph.CalcDrawRect();
    }

    const DataCentre centre{false};
    TParamEntries params;
    THistoryGraph graph{params, Pufa};
};

TEST_F(GraphHistoryLayout, StartsAsTheKLinePageShowsIt)
{
    EXPECT_EQ(graph.GetZoomFactor(), 12);
    // Minus one means that no number of bars is asked for, so drawing leaves the zoom level alone.
    EXPECT_EQ(graph.View.DayNum, -1);
    EXPECT_EQ(graph.View.MoveOffset, 0);
    EXPECT_EQ(graph.KLineDisplayMode, kdmKVT);
    EXPECT_EQ(graph.MouseDragMode, mdmNone);
    EXPECT_EQ(graph.GetPeriod(), THistoryPeriod::Day);
    EXPECT_TRUE(graph.IsIndex);
    EXPECT_TRUE(graph.IsHistoryGraph);
    EXPECT_EQ(graph.GetMargin(2), 0);
    EXPECT_EQ(graph.MAGroupNum, 1);
    EXPECT_EQ(graph.CursorDate, 20100101);
    EXPECT_EQ(graph.ChildAreaX, 483);
    EXPECT_EQ(graph.ChildAreaY, 97);
    EXPECT_EQ(graph.KShapeInfoPos.size(), 1U);
    EXPECT_FALSE(graph.GetMiniFlyData());
    EXPECT_EQ(graph.FlyDataHeight, 342);
    // Construction alone must already have told the shared module the display type, the code and
    // the period of slot 0.
    const auto module = AcquireMinuteGraphDM();
    EXPECT_EQ(module->GetDisplayType(), TGraphDisplayType::gdtHistory);
    EXPECT_EQ(module->GetCodeNum(0), Pufa);
    EXPECT_EQ(module->GetPeriod(0), THistoryPeriod::Day);
}

TEST_F(GraphHistoryLayout, ANewBoundsRectPutsTheFlyDataBoxBackAtTheTopLeft)
{
    graph.FlyDataX = 300;
    // The box goes 20 below the new top edge, but its x is 2 whatever the left edge is, here 10.
    graph.SetBoundsRect(QRect(10, 40, 500, 400));
    EXPECT_EQ(graph.FlyDataX, 2);
    EXPECT_EQ(graph.FlyDataY, 40 + 20);
}

TEST_F(GraphHistoryLayout, MiniFlyDataSwitchesTheBoxSizes)
{
    graph.SetMiniFlyData(true);
    EXPECT_TRUE(graph.GetMiniFlyData());
    EXPECT_EQ(graph.FlyDataRowDist, 24);
    EXPECT_EQ(graph.FlyDataHeight, 255);
    // Switching back must restore the full sizes, not merely clear the flag.
    graph.SetMiniFlyData(false);
    EXPECT_EQ(graph.FlyDataWidth, 66);
}

// The expected top and bottom of the three areas and the number of price rows. A pair of zeros
// stands for an area the mode does not lay out, which works only on a graph that has had no
// earlier layout.
struct TAreaCase {
    TKLineDisplayMode mode;
    int height, techModuleType;
    int priceTop, priceBottom, volumeTop, volumeBottom, techTop, techBottom, gridNum;
};

// Areas a mode hides stay at 0 after construction.
TEST_F(GraphHistoryLayout, AreasPerDisplayMode)
{
    // In the first row the prices run from 30 to 30 + 202 = 232, a gap of 14 puts the volume at
    // 246 to 246 + 67 = 313, and another 14 puts the indicator at 327. The indicator ends 4 above
    // the bottom there, while the last area ends 2 above it in the modes with fewer areas.
    for (const TAreaCase c : {
             // H' = 337: price round(337 x 0.6) = 202, volume round(337 x 0.2) = 67.
             TAreaCase{kdmKVT, 400, 0, 30, 232, 246, 313, 327, 396, 4},
             // A split indicator area gives the prices 0.35: round(117.95) = 118.
             TAreaCase{kdmKVT, 400, 1, 30, 148, 162, 229, 243, 396, 4},
             TAreaCase{kdmKVT, 400, 2, 30, 148, 162, 229, 243, 396, 4},
             // Too low: 40 and 35 pixels at least; the indicator area ends above its top.
             TAreaCase{kdmKVT, 80, 0, 30, 70, 84, 119, 133, 76, 4},
             // H' = 351: round(280.8) = 281.
             TAreaCase{kdmKV, 400, 0, 30, 311, 325, 398, 0, 0, 6},
             TAreaCase{kdmKV, 100, 0, 30, 71, 85, 98, 0, 0, 4},    // round(40.8) = 41
             TAreaCase{kdmKV, 80, 0, 30, 70, 84, 78, 0, 0, 4},     // 25 raised to 40
             TAreaCase{kdmK, 400, 0, 30, 398, 0, 0, 0, 0, 8},
             TAreaCase{kdmKT, 400, 0, 30, 311, 0, 0, 325, 398, 6},
             TAreaCase{kdmT, 400, 0, 0, 0, 0, 0, 30, 398, 4},
         }) {
        // A new graph for each case, because a hidden area keeps the rectangle of the previous
        // layout and would spoil the zeros expected.
        THistoryGraph fresh{params, Pufa};
        fresh.SetBoundsRect(QRect(0, 0, 500, c.height));
        fresh.KLineDisplayMode = c.mode;
        fresh.TechModuleType = c.techModuleType;
        fresh.CalcDrawRect();
        const TKLineAreaLayout& areas = fresh.Areas;
        const std::string label = "mode " + std::to_string(c.mode) + ", " + std::to_string(c.height) + " px, kind " +
                                  std::to_string(c.techModuleType);
        EXPECT_EQ(areas.KLineRect.Top, c.priceTop) << label;
        EXPECT_EQ(areas.KLineRect.Bottom, c.priceBottom) << label;
        EXPECT_EQ(areas.VolumeRect.Top, c.volumeTop) << label;
        EXPECT_EQ(areas.VolumeRect.Bottom, c.volumeBottom) << label;
        EXPECT_EQ(areas.TechRect.Top, c.techTop) << label;
        EXPECT_EQ(areas.TechRect.Bottom, c.techBottom) << label;
        EXPECT_EQ(fresh.KLineGridNum, c.gridNum) << label;
        EXPECT_EQ(fresh.TitleRect, (TPixelRect{60, 0, 500, 16})) << label;
        EXPECT_EQ(fresh.DateRect, (TPixelRect{60, c.height - 1, 500, c.height - 1})) << label;
        EXPECT_EQ(areas.KLineRect.Left, 60) << label;
        EXPECT_EQ(areas.TechRect.Right, 500) << label;
    }
}

TEST_F(GraphHistoryLayout, HiddenAreasKeepWhereTheyWere)
{
    layOut(kdmKVT, 400);
    // Lays out the prices alone, so the volume and indicator rectangles checked next are still
    // those of the pass before.
    layOut(kdmK, 400);
    EXPECT_EQ(graph.Areas.VolumeRect.Top, 246);
    EXPECT_EQ(graph.Areas.VolumeRect.Bottom, 313);
    EXPECT_EQ(graph.Areas.TechRect.Top, 327);
    // Now the prices are hidden: their bottom stays at 398 from the kdmK pass, and the row count
    // stays with them.
    layOut(kdmT, 400);
    EXPECT_EQ(graph.Areas.KLineRect.Bottom, 398);
    EXPECT_EQ(graph.KLineGridNum, 8) << "kept from the last mode with prices";
}

TEST(KLineGridNum, OneRowPer45PixelsAndAtLeastFour)
{
    // The height is divided by 45 and rounded down: 224 gives 4, 225 gives 5. Zero and negative
    // heights fall back to four rows, so nothing that divides by the count meets a 0.
    for (const auto& [height, rows] : {std::pair{0, 4}, {224, 4}, {225, 5}, {269, 5}, {270, 6}, {-50, 4}})
        EXPECT_EQ(KLineGridNum(TPixelRect{0, 100, 10, 100 + height}), rows) << height;
}

TEST_F(GraphHistoryLayout, IndicatorThirdsIncludeTheTitleRow)
{
    // The title row adds 13 above the area: (200 + 13) / 3 = 71 for a third, and the parts start
    // at 300 - 13 = 287, then 358 and 429.
    graph.Areas.TechRect = {0, 300, 100, 500};
    EXPECT_EQ(graph.TechTopOfPart3H(), 71);
    EXPECT_EQ(graph.TechTopOfPart3(0), 287);
    EXPECT_EQ(graph.TechTopOfPart3(1), 358);
    EXPECT_EQ(graph.TechTopOfPart3(2), 429);
}

TEST_F(GraphHistoryLayout, ZoomFitsTheBarsAskedForIntoThePriceArea)
{
    struct Case {
        int width, dayNum, before, after;
    };
    // Five bars are added to the number asked for, and the width less one pixel is counted in
    // eighths: (601 - 1) x 8 = 4800, divided by 95 + 5, is 48, exactly the step of level 12. For
    // 1000 bars 4792 div 1005 is 4, below the 7 of level 0, so the level stays as it was.
    for (const Case c : {Case{661, 95, 0, 12},     // price area 601 wide: 4800 div 100 = 48
                         Case{660, 100, 3, 11},    // 4792 div 105 = 45: step 40
                         Case{660, -1, 3, 3},      // no fit asked for
                         Case{660, 1000, 5, 5}}) { // not even level 0 fits
        graph.SetBoundsRect(QRect(0, 0, c.width, 400));
        graph.CalcDrawRect();
        // Given a known level before drawing, so that a kept level can be told from a fitted one.
        graph.SetZoomFactor(c.before);
        graph.View.DayNum = c.dayNum;
        graph.Draw();
        EXPECT_EQ(graph.GetZoomFactor(), c.after) << c.width << " px, " << c.dayNum << " bars";
        EXPECT_EQ(graph.View.DayNum, c.dayNum) << "the request stays";
    }
}

TEST_F(GraphHistoryLayout, ZoomStaysWithinTheTable)
{
    for (const auto& [asked, kept] : {std::pair{-1, 0}, {21, 20}, {IntMin, 0}, {IntMax, 20}}) {
        graph.SetZoomFactor(asked);
        EXPECT_EQ(graph.GetZoomFactor(), kept) << asked;
    }
    // No level can fit this many bars, so the 20 left by the last turn of the loop must remain. A
    // sum that wrapped round to a negative number could pick another level.
    graph.View.DayNum = IntMax;   // DayNum + 5 computed wide
    graph.CalcFZoomFactor();
    EXPECT_EQ(graph.GetZoomFactor(), 20);
}

// The bars held, the period and the zoom level, with the number of bars to be drawn.
struct TDrawNumCase {
    int bars;
    THistoryPeriod period;
    int zoom;
    int drawn;
};

TEST_F(GraphHistoryLayout, BarsDrawnFitThePriceAreaForTheBarPeriodsOnly)
{
    graph.SetBoundsRect(QRect(0, 0, 661, 400));   // price area 601 wide
    graph.CalcDrawRect();
    // The result is the smaller of the bars held and the bars that fit. At level 12, 4800 div 48 =
    // 100 fit, so 500 bars give 100 and 50 give 50. Custom and Default draw one bar whatever the
    // width, and no bars give 0.
    for (const TDrawNumCase c : {TDrawNumCase{500, THistoryPeriod::Day, 12, 100},
                                 TDrawNumCase{50, THistoryPeriod::Week, 12, 50},
                                 TDrawNumCase{500, THistoryPeriod::Min5, 20, 10},   // 4800 div 440
                                 TDrawNumCase{500, THistoryPeriod::Min60, 0, 500},  // 685 fit
                                 TDrawNumCase{500, THistoryPeriod::Custom, 12, 1},
                                 TDrawNumCase{500, THistoryPeriod::Default, 12, 1},
                                 TDrawNumCase{1, THistoryPeriod::Day, 0, 1},
                                 TDrawNumCase{1, THistoryPeriod::Custom, 20, 1},
                                 TDrawNumCase{0, THistoryPeriod::Day, 12, 0}}) {
        graph.SetPeriod(c.period);
        graph.SetZoomFactor(c.zoom);
        graph.View.KLineLen = c.bars;
        EXPECT_EQ(graph.GetKLineDrawNum(), c.drawn) << c.bars << " bars, period " << int(c.period);
    }
}

TEST_F(GraphHistoryLayout, NoBarsFitAPriceAreaNarrowerThanAStep)
{
    // The price area starts and ends at 60, so the answer is 0 and not a minimum of one; callers
    // have to cope with an empty view.
    graph.SetBoundsRect(QRect(0, 0, 60, 400));   // the left margin takes all
    graph.CalcDrawRect();
    graph.View.KLineLen = 500;
    EXPECT_EQ(graph.GetKLineDrawNum(), 0);
}

// The offset asked for, the window it should give and the offset left behind once the window has
// been held within the bars.
struct TViewCase {
    int offset;
    int start, end, movedOffset;
};

// 100 bars, 40 drawn: the natural window is 60..99.
TEST_F(GraphHistoryLayout, ViewStaysWithinTheBarsAndTheOffsetFollows)
{
    graph.View.KLineLen = 100;
    for (const TViewCase c : {TViewCase{0, 60, 99, 0},
                              TViewCase{-30, 30, 69, -30},
                              TViewCase{-70, 0, 39, -60},       // the start stops at the first bar
                              TViewCase{5, 60, 99, 0},          // the end stops at the newest bar
                              TViewCase{1000, 60, 99, 0},       // beyond the newest bar: never past the end
                              TViewCase{IntMin, 0, 39, -60},
                              TViewCase{IntMax, 60, 99, 0}}) {
        // Written anew each turn, because placing the view replaces it with the shift really
        // applied.
        graph.View.MoveOffset = c.offset;
        // The natural window is moved by the offset and then held within the bars at its full
        // width of 40. An offset of -70 would give -10 to 29, so the window stops at 0 to 39 and
        // the offset becomes 0 - 60 = -60.
        graph.SetKLineDrawPos(60, 99);
        EXPECT_EQ(graph.View.ViewStartPos, c.start) << c.offset;
        EXPECT_EQ(graph.View.ViewEndPos, c.end) << c.offset;
        EXPECT_EQ(graph.View.MoveOffset, c.movedOffset) << c.offset;
        // The series must carry the same window as the view, since other code reads the visible
        // range from it.
        EXPECT_EQ(graph.KLine->GetViewStartPos(), c.start) << c.offset;
        EXPECT_EQ(graph.KLine->GetViewEndPos(), c.end) << c.offset;
    }
}

TEST_F(GraphHistoryLayout, PlacingTheViewTakesTheZoomLevelsWidths)
{
    // The step is in eighths of a pixel, so 48 is 6 pixels and 440 is 55, while the candle width
    // is in whole pixels. In these rows the third value is half the candle width, rounded down.
    for (const auto& [zoom, candle, step, para] : {std::tuple{0, 1, 7, 0}, {12, 5, 48, 2}, {20, 40, 440, 20}}) {
        graph.SetZoomFactor(zoom);
        // The widths are read after this call, which is what takes them over from the zoom level;
        // the window itself does not matter here.
        graph.SetKLineDrawPos(0, 0);
        EXPECT_EQ(graph.CandleWidth(), candle) << zoom;
        EXPECT_EQ(graph.KLineStep(), step) << zoom;
        EXPECT_EQ(graph.KLinePara(), para) << zoom;
    }
}

TEST_F(GraphHistoryLayout, BarSlotsStartAtTruncatedEighths)
{
    graph.Areas.KLineRect = {60, 30, 661, 200};
    graph.View.KLineLen = 100;
    graph.SetZoomFactor(0);
    graph.View.MoveOffset = -10;
    graph.SetKLineDrawPos(40, 99);   // view 30..89
    EXPECT_EQ(graph.PosOfKLineIndex(30), 60);
    // Seven bars into the view at 7 eighths each make 49 eighths, or 6 whole pixels. The next bar
    // reaches 56 eighths, exactly 7. Rounding happens once per position, so errors do not add up
    // along the bars.
    EXPECT_EQ(graph.PosOfKLineIndex(37), 66);   // 6.125
    EXPECT_EQ(graph.PosOfKLineIndex(38), 67);
    EXPECT_EQ(graph.PosOfKLineIndex(29), 60) << "-0.875 truncates toward zero";
    EXPECT_EQ(graph.KLineRight(), 60 + 60 * 0);   // step 7 div 8 = 0 whole pixels
    EXPECT_EQ(graph.Geometry().CentreX(37), 66 + 1 + 0);
}

TEST_F(GraphHistoryLayout, BarXIsClampedWhereItLeavesTheIntRange)
{
    // With the left edge this close to the largest int, and the widest step, almost any bar lands
    // outside the int range. The results must stop at the limits and not wrap.
    graph.Areas.KLineRect = {IntMax - 10, 0, IntMax, 100};
    graph.View.KLineLen = 2;
    graph.SetZoomFactor(20);
    graph.SetKLineDrawPos(0, 1);
    EXPECT_EQ(graph.PosOfKLineIndex(IntMax), IntMax);
    EXPECT_EQ(graph.PosOfKLineIndex(IntMin), IntMin);
    EXPECT_EQ(graph.KLineRight(), IntMax);
    graph.Areas.TechRect = {0, IntMin, 10, IntMax};
    EXPECT_EQ(graph.TechTopOfPart3(0), IntMin) << "13 above the top, clamped";
    // The full int range plus 13 does not fit in an int, so the expected third is computed in 64
    // bits, as the graph must do.
    const std::int64_t third = (std::int64_t(IntMax) - IntMin + 13) / 3;
    EXPECT_EQ(graph.TechTopOfPart3H(), third);
    // Starts from the unclamped top, 13 below the smallest int. Clamping that sum before adding
    // the thirds would put the last part 13 pixels too low, so only the final result may be
    // clamped.
    EXPECT_EQ(graph.TechTopOfPart3(2), std::int64_t(IntMin) - 13 + 2 * third);
}

TEST_F(GraphHistoryLayout, DrawPaintsTheBackgroundAndNeverThrows)
{
    QImage image(600, 400, QImage::Format_RGB32);
    // White to begin with, so that any other colour afterwards was painted by the graph.
    image.fill(Qt::white);
    QPainter painter(&image);
    graph.Canvas = &painter;
    graph.SetBoundsRect(QRect(0, 0, 600, 400));
    EXPECT_NO_THROW(graph.Draw());
    EXPECT_NE(image.pixel(5, 5), qRgb(255, 255, 255)) << "the background is filled";
    // Bounds at the far end of the int range, together with the largest number of bars asked for,
    // push the sums of a whole pass towards overflow.
    graph.SetBoundsRect(QRect(IntMax - 100, IntMax - 100, 100, 100));
    graph.View.DayNum = IntMax;
    EXPECT_NO_THROW(graph.Draw());
    // A rectangle of one pixel is smaller than the margins, so the areas come out inverted or
    // empty and the pass has to cope with that.
    graph.SetBoundsRect(QRect(-5, -5, 1, 1));
    graph.KLineDisplayMode = kdmT;
    EXPECT_NO_THROW(graph.Draw());
}

TEST_F(GraphHistoryLayout, AFailureDuringThePassStaysInDraw)
{
    graph.SetBoundsRect(QRect(0, 0, 600, 400));
    // The handler is called from within a drawing pass, so the exception starts inside Draw and
    // has to be stopped there.
    graph.KLineDrawInfo->OnCodeNumChange = [] { throw std::runtime_error("drawing objects unavailable"); };
    EXPECT_NO_THROW(graph.Draw());
}

TEST(KLineNames, MenusAndLevel2Indicators)
{
    // The enum values index the name tables directly, so the order of the names must follow the
    // order of the enums.
    EXPECT_EQ(QString::fromUtf16(KLineDisplayModeNames[kdmKVT]), QStringLiteral("K线 + 量 + 指标"));
    EXPECT_EQ(QString::fromUtf16(KLineDisplayModeNames[kdmT]), QStringLiteral("指标"));
    EXPECT_EQ(QString::fromUtf16(KLineTypeNames[ktAmerican]), QStringLiteral("美国线"));
    EXPECT_EQ(QString::fromUtf16(KLineTypeNames[ktSingle]), QStringLiteral("走势线"));
    for (const char* name : {"大单买入", "散户线", "主力持仓", "DDX", "DDZ", "当日增量"})
        EXPECT_TRUE(IsL2TechName(QString::fromUtf8(name))) << name;
    // The lower case spelling of a name accepted above is refused, so the match is by exact case;
    // an empty name matches nothing.
    for (const char* name : {"ddx", "MACD", "ICI", ""})
        EXPECT_FALSE(IsL2TechName(QString::fromUtf8(name))) << name;
}

}  // namespace
}  // namespace graphhistorylayouttest
