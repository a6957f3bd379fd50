/*
 * Calls the K-line graph's mouse and key handlers directly, with no window or event loop, and
 * checks the fields they leave behind. A fixture publishes 400 day bars, loads them and runs one
 * layout pass, because hit tests and coordinates are read from that layout. A press picks a drag
 * mode from what lies under the mouse and the current cursor shape, moves act on that mode and a
 * release ends it, so the tests keep to this order. The last group puts a second graph on the heap
 * and lets its own callbacks destroy it in the middle of an event.
 */
#include "klinegraph/DayBars.h"
#include "klinegraph/HistoryGraph.h"
#include "DataCentreFixture.h"

#include "GraphKit/klinegraph/KLineCursorShapes.h"

#include "QuoteStore/history/HisData2.h"
#include "ServiceFakes.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace klineinteractiontest {
namespace {

using namespace GraphKit;
using namespace graphkittest;
namespace Shape = KLineCursorShapes;

// Enough bars for a view of 200 to scroll both ways; the dates run from 2020-01-01 to 2021-02-03.
constexpr int BarCount = 400;

std::uint32_t DateOf(int bar)
{
    // Packs the date into decimal digits as yyyymmdd: bar 31 is 2020-02-01 and gives 20200201.
    // Weekends count too, so a bar's index and its date convert without a trading calendar.
    const QDate day = QDate(2020, 1, 1).addDays(bar);
    return std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day());
}

// Rising day bars on consecutive calendar days.
THisData RisingDays()
{
    THisData bars;
    for (int i = 0; i < BarCount; ++i) {
        // Each bar opens 0.1 above the one before, from 10.0 at bar 0 to 49.9 at bar 399.
        const float open = 10.0F + 0.1F * float(i);
        bars.push_back({DateOf(i), open, open + 1, open - 1, open + 0.5F, 1000.0F, 100.0F});
    }
    return bars;
}

// The graph on 400 day bars of a stock, laid out (without painting) in 600 x 500.
struct KLineInteraction : ::testing::Test {
    // The order matters: the bars are published before SetData loads them, and the bounds are set
    // before Draw lays the areas out. KDJ stands in the middle of the order, so the next and the
    // previous indicator are different ones, RSI and MACD.
    KLineInteraction()
    {
        params.order = {QStringLiteral("MACD"), QStringLiteral("KDJ"), QStringLiteral("RSI")};
        PublishDayBars(*centre.store->GetStockData(Pufa), RisingDays());
        graph.IsIndex = false;
        graph.SetBoundsRect(QRect(0, 0, 600, 500));
        graph.SetData();
        graph.SetTechName(QStringLiteral("KDJ"));
        graph.Draw();
    }

    const TPixelRect& price() const { return graph.Areas.KLineRect; }
    int midY() const { return (price().Top + price().Bottom) / 2; }
    // The centre x of bar i of the view.
    int xOf(int bar) const { return graph.Geometry().CentreX(bar); }
    void press(int x, int y) { graph.MouseDown(nullptr, Qt::LeftButton, {}, x, y); }
    void move(int x, int y) { graph.MouseMove(nullptr, {}, x, y); }
    void release(int x, int y) { graph.MouseUp(nullptr, Qt::LeftButton, {}, x, y); }
    // The button stays down afterwards, so that a test can check the drag mode and go on moving; a
    // test that needs the drag ended calls release itself.
    void drag(int x0, int y0, int x1, int y1)
    {
        press(x0, y0);
        move(x1, y1);
    }
    // A range over bars first..last of the view, the full price height.
    void select(int first, int last)
    {
        // The bounds are pixels, taken from the bars' present places, so the range has to be
        // selected after any scrolling. It keeps 10 rows clear of the price area's top and bottom.
        graph.AreaStat.SetBounds({graph.PosOfKLineIndex(first), price().Top + 10, graph.PosOfKLineIndex(last),
                                  price().Bottom - 10});
        // A failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(graph.GetShowAreaStat());
    }
    void cursorOn(int bar)
    {
        // Writes the fields directly, so no handler runs: CursorStateChanged does not fire, and
        // CursorDate keeps its old value until a key moves the cursor.
        graph.ShowCursor = true;
        graph.CursorShown = true;
        graph.CursorPos = bar;
    }
    // Reads the live view; a test that compares before and after a scroll has to save the value
    // first.
    int viewStart() const { return graph.View.ViewStartPos; }
    int viewEnd() const { return graph.View.ViewEndPos; }

    // The declaration order is needed: the store exists before the graph that reads from it, and
    // params, which the graph gets by reference, is built before the graph and destroyed after it.
    const DataCentre centre{false};
    TParamEntries params;
    THistoryGraph graph{params, Pufa};
};

TEST_F(KLineInteraction, ADoubleClickTogglesTheCrossCursorAndOffPutsTheStatisticAway)
{
    // Counts one notification per double click, hence 2 at the end: one for switching on, one for
    // switching off.
    int fired = 0;
    graph.CursorStateChanged = [&](int) { ++fired; };
    const int bar = viewStart() + 40;   // clear of the range result box
    graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, xOf(bar), midY());
    EXPECT_TRUE(graph.ShowCursor);
    EXPECT_TRUE(graph.CursorShown);
    EXPECT_EQ(graph.CursorPos, bar);
    EXPECT_FALSE(graph.AreaStat.GetResizing()) << "a double click draws no range";

    // Set up while the cursor is on, so that the double click that switches it off has a statistic
    // to put away.
    select(viewStart() + 5, viewStart() + 20);
    graph.SetScopeStatType(sstStockInfo);
    graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, xOf(bar), midY());
    EXPECT_FALSE(graph.ShowCursor);
    EXPECT_FALSE(graph.CursorShown);
    EXPECT_EQ(graph.GetScopeStatType(), sstNone);
    EXPECT_EQ(fired, 2);
}

TEST(KLineInteractionWithoutBars, KeysAndClicksBeforeAnyBarIsDrawnAreIgnored)
{
    // Builds its own graph instead of using the fixture, which would already have loaded and laid
    // out its bars.
    const DataCentre centre{false};
    TParamEntries params;
    params.entries[QStringLiteral("MACD")] = {};
    params.entries[QStringLiteral("KDJ")] = {};
    params.order = {QStringLiteral("MACD"), QStringLiteral("KDJ")};
    THistoryGraph graph{params, Pufa};
    graph.SetBoundsRect(QRect(0, 0, 600, 400));
    graph.SetTechName(QStringLiteral("MACD"));
    // The name alone could not show a switch: with two indicators EndKey would go from MACD to KDJ
    // and HomeKey straight back to MACD. The count would then be 2.
    int techChanges = 0;
    graph.OnTechChange = [&](QObject*) { ++techChanges; };
    ASSERT_EQ(graph.KLineDrawNum(), 0);
    graph.MoveLeft({}, 1);
    graph.MoveRight({}, 1);
    graph.EndKey();
    graph.HomeKey();
    graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, 300, 100);
    EXPECT_FALSE(graph.ShowCursor);
    EXPECT_FALSE(graph.CursorShown);
    EXPECT_EQ(graph.TechName, QStringLiteral("MACD"));
    EXPECT_EQ(techChanges, 0);
}

TEST_F(KLineInteraction, AnExRightsArrowSetsTheReferenceDateAndASecondClickClearsIt)
{
    const int bar = viewEnd() - 10;
    TQuanDataItem exRights;
    exRights.QuanDate = DateOf(bar);
    exRights.QuanCash = 0.1F;
    centre.store->GetNStockData(Pufa)->SetQuan({exRights});
    // The fixture loaded and laid out the bars before this item existed, so both steps run again
    // to give the arrow its place.
    graph.SetData();
    graph.Draw();
    // Cleared so that the match with CodeNum below is the click's doing.
    graph.PrevCodeNum = 0;
    const int arrowY = price().Top - 5;
    press(xOf(bar), arrowY);
    EXPECT_EQ(graph.UseQuanDate, std::int32_t(DateOf(bar)));
    EXPECT_EQ(graph.PrevCodeNum, graph.CodeNum);
    EXPECT_TRUE(graph.KeyMoved);
    press(xOf(bar), arrowY);
    EXPECT_EQ(graph.UseQuanDate, 0);
    press(xOf(bar - 30), arrowY);
    EXPECT_EQ(graph.UseQuanDate, 0) << "no arrow there";
}

TEST_F(KLineInteraction, ArrowKeysWithoutTheCursorShowItOnTheFarEndOfTheView)
{
    // The cursor enters at the end from which the key can travel: a left key starts at the last
    // bar in view, a right key at the first.
    graph.MoveLeft({}, 1);
    EXPECT_TRUE(graph.ShowCursor);
    EXPECT_TRUE(graph.CursorShown);
    EXPECT_EQ(graph.CursorPos, viewEnd());
    EXPECT_TRUE(graph.SkipMouseMove);
    // Hidden again, or the right key would move the cursor that the left key has just shown.
    graph.ShowCursor = false;
    graph.MoveRight({}, 1);
    EXPECT_EQ(graph.CursorPos, viewStart());
    EXPECT_EQ(graph.CursorDate, std::int32_t(DateOf(viewStart())));
}

TEST_F(KLineInteraction, ArrowKeysWithARangeSelectedMoveTheRangeByWholeBars)
{
    select(viewStart() + 10, viewStart() + 20);
    // One bar's width in whole pixels; the division drops any remainder.
    const int barWidth = graph.KLineStep() / 8;
    const int left = graph.AreaStat.GetBound(TAreaStat::sdLeft);
    const int width = graph.AreaStat.GetWidth();
    graph.MoveLeft({}, 1);
    EXPECT_FALSE(graph.ShowCursor);
    EXPECT_EQ(graph.AreaStat.GetBound(TAreaStat::sdLeft), left - barWidth);
    EXPECT_EQ(graph.AreaStat.GetWidth(), width);
    // One step left and two right end one bar to the right of the start: left - w + 2w = left + w.
    graph.MoveRight({}, 1);
    graph.MoveRight({}, 1);
    EXPECT_EQ(graph.AreaStat.GetBound(TAreaStat::sdLeft), left + barWidth);
    EXPECT_EQ(graph.AreaStat.GetWidth(), width);
}

TEST_F(KLineInteraction, ArrowKeysWithTheCursorMoveItAndScrollAtTheEdges)
{
    // 200 bars drawn: Ctrl moves 21 bars.
    graph.View.KLineDrawNum = 200;
    // The offset shifts the requested bars 200 to 399 back by 100, so the view holds bars 100 to
    // 299.
    graph.View.MoveOffset = -100;
    graph.SetKLineDrawPos(BarCount - 200, BarCount - 1);
    ASSERT_EQ(viewStart(), 100);
    EXPECT_EQ(graph.GetCursorStep(Qt::ControlModifier), 21);
    EXPECT_EQ(graph.GetCursorStep({}), 1);

    // 150 - 21 = 129 still lies within 100 to 299, so only the cursor moves.
    cursorOn(150);
    graph.MoveLeft(Qt::ControlModifier, 1);
    EXPECT_EQ(graph.CursorPos, 129);
    EXPECT_EQ(viewStart(), 100) << "inside the view nothing scrolls";

    // 110 - 21 = 89 lies before the view's first bar 100. The view itself scrolls by 21 to start
    // at 79, and the cursor lands on that first bar, not on 89.
    cursorOn(110);
    graph.MoveLeft(Qt::ControlModifier, 1);
    EXPECT_EQ(viewStart(), 79);
    EXPECT_EQ(graph.CursorPos, 79) << "on the view's first bar";
    EXPECT_EQ(graph.CursorDate, std::int32_t(DateOf(79)));

    // The view is now 79 to 278. The same step from its last bar scrolls it back to 100 to 299,
    // with the cursor on 299.
    cursorOn(viewEnd());
    graph.MoveRight(Qt::ControlModifier, 1);
    EXPECT_EQ(viewStart(), 100);
    EXPECT_EQ(graph.CursorPos, viewEnd());
}

TEST_F(KLineInteraction, HomeAndEndPutTheCursorOnTheFirstAndLastBarOfTheView)
{
    // Starts inside the view, so neither key finds the cursor already in place. The indicator must
    // stay KDJ, since these keys switch it only while the cursor is hidden.
    cursorOn(viewEnd() - 5);
    graph.HomeKey();
    EXPECT_EQ(graph.CursorPos, viewStart());
    graph.EndKey();
    EXPECT_EQ(graph.CursorPos, viewEnd());
    EXPECT_EQ(graph.TechName, QStringLiteral("KDJ"));
}

TEST_F(KLineInteraction, HomeAndEndWithoutTheCursorSwitchToTheNeighbouringIndicator)
{
    int changes = 0;
    graph.OnTechChange = [&](QObject*) { ++changes; };
    // From KDJ the end key goes on to RSI; two home keys then go back over KDJ to MACD, which
    // makes three changes in all.
    graph.EndKey();
    EXPECT_EQ(graph.TechName, QStringLiteral("RSI"));
    EXPECT_EQ(changes, 1);
    graph.HomeKey();
    graph.HomeKey();
    EXPECT_EQ(graph.TechName, QStringLiteral("MACD"));
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(graph.ShowCursor);
}

TEST_F(KLineInteraction, ZoomStopsAtItsEndsAndOnlyForgetsTheFitRequestThere)
{
    // Levels run from 0 to 20. At either end the level stays and ZoomChanged stays false, while a
    // step from 10 gives 11 or 9 and sets it.
    struct Case {
        int level;
        bool in;
        int expected;
    } const cases[] = {{20, true, 20}, {0, false, 0}, {10, true, 11}, {10, false, 9}};
    for (const Case& c : cases) {
        graph.SetZoomFactor(c.level);
        // Any value but -1 will do: each zoom call has to reset it, even one that cannot change
        // the level.
        graph.View.DayNum = 30;
        graph.ZoomChanged = false;
        c.in ? graph.ZoomIn(nullptr) : graph.ZoomOut(nullptr);
        EXPECT_EQ(graph.GetZoomFactor(), c.expected) << c.level << (c.in ? " in" : " out");
        EXPECT_EQ(graph.View.DayNum, -1);
        EXPECT_EQ(graph.ZoomChanged, c.level != c.expected);
    }
}

TEST_F(KLineInteraction, CursorPriceIsZeroOnThePriceAreasTopAndBottomRows)
{
    // Set after the layout pass and used without another one. With prices of 10 to 20 a result of
    // 0 cannot be a real price, so it stands for no price on the two edge rows.
    graph.MaxPrice = 20;
    graph.MinPrice = 10;
    struct Case {
        int y;
        bool zero;
    } const cases[] = {{price().Top, true}, {price().Bottom, true}, {price().Top + 1, false}, {price().Bottom - 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(graph.GetCursorPrice(0, c.y) == 0, c.zero) << c.y;
}

TEST_F(KLineInteraction, DraggingTheChartKeepsTheGrabbedBarUnderTheMouse)
{
    // The shape decides what the press does: with this one it grabs the chart, with the default
    // one the same press would begin a range.
    graph.CursorShape = Shape::HorizontalResize;
    const int grabbed = viewEnd() - 20;
    const int x = xOf(grabbed);
    press(x, midY());
    ASSERT_EQ(graph.MouseDragMode, mdmKLIne);
    const int start = viewStart();
    const int offset = graph.View.MoveOffset;
    move(x + 1, midY());
    EXPECT_EQ(viewStart(), start) << "within the grabbed bar's slot";
    EXPECT_EQ(graph.View.MoveOffset, offset);

    // Taken before the move, because the scroll changes which bar lies at an x. Dragging right by
    // five bars brings earlier bars in, so the view starts five bars sooner and this x then
    // belongs to the grabbed bar.
    const int fiveBarsOn = xOf(grabbed + 5);
    move(fiveBarsOn, midY());
    EXPECT_EQ(viewStart(), start - 5);
    EXPECT_EQ(graph.BarUnderX(fiveBarsOn), grabbed);
    release(fiveBarsOn, midY());
    EXPECT_EQ(graph.MouseDragMode, mdmNone);
}

TEST_F(KLineInteraction, ARangeDrawnFurtherThanAClickAsksForItsStatistic)
{
    // Up to 2 pixels from the press still counts as a click; 3 pixels in one direction alone is
    // enough for a range.
    struct Case {
        int dx;
        int dy;
        bool fired;
    } const cases[] = {{2, 2, false}, {-2, 0, false}, {3, 0, true}, {0, 40, true}};
    for (const Case& c : cases) {
        int fired = 0;
        graph.OnAreaStatMouseUp = [&](QObject*) { ++fired; };
        // Resets the left bound that the case before has left.
        graph.AreaStat.SetBound(TAreaStat::sdLeft, 0);
        const int x = xOf(viewStart() + 30);
        press(x, midY());
        ASSERT_TRUE(graph.AreaStat.GetResizing());
        move(x + c.dx, midY() + c.dy);
        release(x + c.dx, midY() + c.dy);
        EXPECT_EQ(fired == 1, c.fired) << c.dx << "," << c.dy;
        EXPECT_FALSE(graph.AreaStat.GetResizing());
    }
}

TEST_F(KLineInteraction, DrawingARangeFollowsTheMouseWithinThePriceArea)
{
    const int x = xOf(viewStart() + 10);
    press(x, midY());
    // Moves 100 rows below the price area; the range's bottom stops on the last row inside it,
    // while its top stays on the row of the press.
    move(x + 60, price().Bottom + 100);
    EXPECT_EQ(graph.AreaStat.GetBound(TAreaStat::sdTop), midY());
    EXPECT_EQ(graph.AreaStat.GetBound(TAreaStat::sdBottom), price().Bottom - 1) << "held in the price area";
    EXPECT_GT(graph.AreaStat.GetBound(TAreaStat::sdRight), x);
}

TEST_F(KLineInteraction, DraggingABoxMovesItWithTheMouse)
{
    // Member pointers let one loop drive both boxes, as they follow the same rule with different
    // position fields.
    struct Case {
        bool flyData;
        TMouseDragMode mode;
        int TGraphHistory::*x;
        int TGraphHistory::*y;
    } const cases[] = {{true, mdmFlyData, &TGraphHistory::FlyDataX, &TGraphHistory::FlyDataY},
                       {false, mdmAreaStatResult, &TGraphHistory::ChildAreaX, &TGraphHistory::ChildAreaY}};
    for (const Case& c : cases) {
        graph.ShowCursor = c.flyData;   // the fly data is grabbed while the cursor shows
        graph.SetScopeStatType(c.flyData ? sstNone : sstStockInfo);
        // The press at 210,110 grabs the box 10 pixels inside its corner. The move to 230,140 is
        // 20 across and 30 down, so the corner goes from 200,100 to 220,130.
        graph.*c.x = 200;
        graph.*c.y = 100;
        drag(210, 110, 230, 140);
        EXPECT_EQ(graph.MouseDragMode, c.mode);
        EXPECT_EQ(graph.*c.x, 220);
        EXPECT_EQ(graph.*c.y, 130);
        release(230, 140);
    }
}

TEST_F(KLineInteraction, TheFlyDataBoxIsDraggedByItsHandAndStaysOnTheGraph)
{
    cursorOn(viewEnd());
    drag(graph.FlyDataX + 5, graph.FlyDataY + 5, 300, 100);
    EXPECT_EQ(graph.CursorShape, Shape::Hand);
    // Still the same drag: the box stops at the graph's left edge, and then with its right side on
    // the right edge of the 600 pixels.
    move(-100, 100);
    EXPECT_EQ(graph.FlyDataX, 0);
    move(1000, 100);
    EXPECT_EQ(graph.FlyDataX, 600 - graph.FlyDataWidth);
}

TEST_F(KLineInteraction, DraggingTheBorderUnderThePriceAreaMovesIt)
{
    const int bottom = price().Bottom;
    // The press is one row below the border, yet the border ends on the mouse's row, bottom - 30,
    // rather than moving by the 31 rows travelled.
    drag(300, bottom + 1, 300, bottom - 30);
    EXPECT_EQ(graph.MouseDragMode, mdmResize);
    EXPECT_EQ(graph.ResizeBorder, 0);
    EXPECT_EQ(price().Bottom, bottom - 30);
    EXPECT_EQ(graph.CursorShape, Shape::VerticalSplit);
}

TEST_F(KLineInteraction, DraggingInsideTheRangeMovesItAndOnItsSideResizesIt)
{
    select(viewStart() + 10, viewStart() + 20);
    const int barWidth = graph.KLineStep() / 8;
    const int left = graph.AreaStat.GetBound(TAreaStat::sdLeft);
    const int right = graph.AreaStat.GetBound(TAreaStat::sdRight);
    const int width = graph.AreaStat.GetWidth();
    // Grabbed three bars inside the left side and moved two bars on, so the whole range shifts by
    // two bars and keeps its width.
    drag(left + 3 * barWidth, midY(), left + 5 * barWidth, midY());
    EXPECT_EQ(graph.MouseDragMode, mdmAreaStat);
    EXPECT_EQ(graph.AreaStat.GetBound(TAreaStat::sdLeft), left + 2 * barWidth);
    EXPECT_EQ(graph.AreaStat.GetWidth(), width);
    release(left + 5 * barWidth, midY());

    const int movedRight = graph.AreaStat.GetBound(TAreaStat::sdRight);
    // A move without a button has to come first, as it sets the resize shape over the side.
    move(movedRight - 2, midY());
    ASSERT_EQ(graph.CursorShape, Shape::HorizontalResize);
    // The side goes to the mouse's own x: the mouse travels three bars and 2 pixels, the side
    // exactly three bars.
    drag(movedRight - 2, midY(), movedRight + 3 * barWidth, midY());
    EXPECT_EQ(graph.MouseDragMode, mdmAreaStatResize);
    EXPECT_EQ(graph.AreaStat.GetBound(TAreaStat::sdRight), movedRight + 3 * barWidth);
    EXPECT_NE(right, movedRight);
}

TEST_F(KLineInteraction, TheIdleMouseShowsTheCursorOfWhatLiesUnderIt)
{
    const int bottom = price().Bottom;
    move(300, midY());
    EXPECT_EQ(graph.CursorShape, Shape::Default);
    move(300, bottom + 1);
    EXPECT_EQ(graph.CursorShape, Shape::VerticalSplit);
    EXPECT_EQ(Shape::QtCursorShape(graph.CursorShape), Qt::SplitVCursor);
    // The result box can be hit only while a statistic is selected.
    graph.SetScopeStatType(sstStockInfo);
    move(graph.ChildAreaX + 10, graph.ChildAreaY + 10);
    EXPECT_EQ(graph.CursorShape, Shape::Hand);
}

TEST_F(KLineInteraction, TheMoveAfterAKeyIsSkippedAndEventsBeforeBarsAreIgnored)
{
    // The key sets SkipMouseMove. The next move goes to the border row, where it would otherwise
    // show the split shape; it is swallowed and clears the flag, so only one move is lost.
    graph.MoveLeft({}, 1);
    move(300, price().Bottom + 1);
    EXPECT_EQ(graph.CursorShape, Shape::Default);
    EXPECT_FALSE(graph.SkipMouseMove);

    // Stands for a graph without bars; the press is on the border, where it would otherwise start
    // a resize.
    graph.View.KLineDrawNum = 0;
    press(300, price().Bottom + 1);
    EXPECT_EQ(graph.MouseDragMode, mdmNone);
}

TEST_F(KLineInteraction, WithADrawingToolTheMouseDrawsInsteadOfSelecting)
{
    QImage image(600, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    // The canvas has to be set before Draw, so that the pass has an image for the drawings to work
    // on.
    graph.Canvas = &painter;
    graph.Draw();   // the drawings draw on the pass's image
    graph.SetDrawingMode(TDrawingMode::dmLine);
    const int y = midY();
    const int from = xOf(viewStart() + 10);
    const int to = xOf(viewStart() + 40);
    move(from, y);
    EXPECT_EQ(graph.CursorShape, Shape::Cross);
    press(from, y);
    move(to, y);
    release(to, y);
    EXPECT_FALSE(graph.AreaStat.GetResizing());
    EXPECT_FALSE(graph.GetShowAreaStat());
    EXPECT_FALSE(graph.ShowCursor);
    // The drawing mode outlives the finished line; the hover checks below depend on it.
    ASSERT_NE(graph.GetDrawingMode(), TDrawingMode::dmNone);
    move((from + to) / 2, y);
    EXPECT_EQ(graph.CursorShape, Shape::FourWayMove) << "over the line drawn";
    move(from, y);
    EXPECT_EQ(graph.CursorShape, Shape::Hand) << "over its start";
    // The painter and the image are locals and go before the fixture's graph does, so the graph
    // must not keep the pointer.
    graph.Canvas = nullptr;
}

TEST_F(KLineInteraction, HandlersTakeFarAwayPointsWithoutFailing)
{
    // The recorder is installed before the first event, so that a failure a handler reports
    // becomes a line in it.
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    ZorPlugInterface::DebugServers.set(debug);
    constexpr int far = std::numeric_limits<int>::max();
    constexpr int nearest = std::numeric_limits<int>::min();
    const QRect bounds = graph.BoundsRect;
    for (const int x : {far, nearest}) {
        // Set directly, since no press on the box comes before these moves. The fly-data box must
        // stay whole within the bounds; for the result box only its corner is checked.
        graph.MouseDragMode = mdmFlyData;
        move(x, x);
        EXPECT_TRUE(bounds.contains(QRect(graph.FlyDataX, graph.FlyDataY, graph.FlyDataWidth, graph.FlyDataHeight)))
            << x;
        graph.MouseDragMode = mdmAreaStatResult;
        move(x, x);
        EXPECT_TRUE(bounds.contains(graph.ChildAreaX, graph.ChildAreaY)) << x;
        graph.MouseDragMode = mdmNone;
    }
    // Uses -far instead of the smallest int, which cannot be negated without overflow. The
    // distance between the two points still does not fit an int, so handlers that subtract them
    // plainly would overflow.
    for (const int x : {far, -far}) {
        graph.CursorShape = Shape::HorizontalResize;
        press(x, x);
        move(x, -x);
        release(-x, x);
        graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, x, x);
        move(-x, x);
        release(x, x);
        EXPECT_EQ(graph.MouseDragMode, mdmNone);
        EXPECT_LE(viewStart(), viewEnd());
    }
    // The global recorder is removed before the check, so a failed check leaves none behind; the
    // local pointer keeps the lines readable.
    ZorPlugInterface::DebugServers.reset();
    EXPECT_TRUE(debug->lines().empty()) << "no handler failed";
}

// A second graph, on the heap, that an owner's handler frees; what the
// handler interrupted must not go on with it (the sanitizer build shows any
// touch of the freed graph).
struct OwnerFreesTheGraph : KLineInteraction {
    // Same bars and bounds as the fixture's own graph, so xOf and midY, which read that graph,
    // also give the right points for this one and stay usable after it is freed.
    OwnerFreesTheGraph()
    {
        doomed->IsIndex = false;
        doomed->SetBoundsRect(QRect(0, 0, 600, 500));
        doomed->SetData();
        doomed->Draw();
        doomed->CursorStateChanged = [this](int) { ++cursorEvents; };
    }

    std::unique_ptr<THistoryGraph> doomed = std::make_unique<THistoryGraph>(params, Pufa);
    // Lives in the fixture, not in the graph, so it can be read once the graph is gone.
    int cursorEvents = 0;
};

TEST_F(OwnerFreesTheGraph, AShapeCaptionClickThatFreesTheGraphPlacesNoCursor)
{
    const int x = xOf(viewStart() + 40);
    const int y = midY();
    doomed->KShapeEngineType = TKShapeEngineType(1);
    // Places one caption 20 pixels to each side of the click and 10 rows above and below it, so
    // the double click hits it.
    doomed->KShapeInfoPos = {{1, 7, x - 20, x + 20, y + 10, y - 10}};
    doomed->OnKShapeClick = [this](QObject*, std::int32_t, std::int32_t) { doomed.reset(); };
    // A plain pointer to start the event with; it dangles once the handler has run and is not used
    // after that.
    THistoryGraph* const g = doomed.get();
    g->MouseDoubleDown(nullptr, Qt::LeftButton, {}, x, y);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(cursorEvents, 0) << "the double click's cursor toggle ran on the freed graph";
}

TEST_F(OwnerFreesTheGraph, ARangeReleaseThatFreesTheGraphEndsTheRelease)
{
    const int x = xOf(viewStart() + 30);
    THistoryGraph* const g = doomed.get();
    g->OnAreaStatMouseUp = [this](QObject*) { doomed.reset(); };
    g->MouseDown(nullptr, Qt::LeftButton, {}, x, midY());
    ASSERT_TRUE(g->AreaStat.GetResizing());
    // 40 across and 20 down is well beyond a click's 2 pixels, so the release calls the handler
    // that frees the graph.
    g->MouseMove(nullptr, {}, x + 40, midY() + 20);
    g->MouseUp(nullptr, Qt::LeftButton, {}, x + 40, midY() + 20);
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(OwnerFreesTheGraph, ACursorHandlerThatFreesTheGraphEndsTheKey)
{
    THistoryGraph* const g = doomed.get();
    // Replaces the counting handler from the constructor. It counts before the reset, because
    // freeing the graph can destroy this closure too, along with the pointer it captured.
    g->CursorStateChanged = [this](int) {
        ++cursorEvents;
        doomed.reset();
    };
    // With the cursor shown the key moves it and raises the handler; without it the key would
    // switch the indicator instead.
    g->ShowCursor = true;
    g->EndKey();   // MoveLast, the handler, then the form's repaint
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(cursorEvents, 1);
}

}  // namespace
}  // namespace klineinteractiontest
