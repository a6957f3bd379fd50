/*
 * Tests the full intraday graph: fitting its bounds, mouse and key handling, the leading line of
 * an index, and painting. A layout rectangle is first fitted to the number of days, and the cursor
 * then moves over 242 minutes for each day shown, numbered on from the oldest day to today. Input
 * tests call the handlers directly on a graph without a painter and read its public state. Tests
 * that need quotes or pixels use CursorPage, and LeadingLine is also tested alone as a plain
 * function. Graphs share one data module, which lives as long as something holds it.
 */
#include "GraphKit/intraday/GraphMinute.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

#include "intraday/CursorPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

constexpr int DayMinutes = 242;
// Not among the colours of the page's theme, so a pixel of this colour can only come from the
// hover box.
constexpr TColor FlyBorderColor = 0x808080;

// Both widths leave out the side margins, which the test adds back.
struct RectCase {
    int days;
    int plotWidth;
    int fittedWidth;
};

class CalcRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(CalcRectTest, ThePlottingWidthBecomesTheNearestMultipleOfTheDays)
{
    TGraphMinute graph(nullptr, Composite);
    graph.SetMinuteGraphDays(GetParam().days);
    const int margins = graph.Margin[0] + graph.Margin[2];
    const QRect in(10, 20, margins + GetParam().plotWidth, 400);
    QRect out;
    // Only the width is fitted; position and height pass through unchanged.
    graph.CalcRect(in, out);
    EXPECT_EQ(out, QRect(10, 20, margins + GetParam().fittedWidth, 400));
}

// A multiple of the days gives every day the same whole number of pixels: 803 over 5 days is 160
// with 3 left, so 161 x 5 = 805. An exact half goes up, as in 801 to 802 for 2 days and 805 to 810
// for 10.
INSTANTIATE_TEST_SUITE_P(Widths, CalcRectTest,
                         ::testing::Values(RectCase{5, 803, 805},  // a remainder of 3 rounds up
                                           RectCase{5, 802, 800}, RectCase{1, 803, 803}, RectCase{2, 801, 802},
                                           RectCase{10, 805, 810}, RectCase{10, 804, 800}));

TEST(GraphMinuteTest, TheBoundsFollowTheLayoutRectangle)
{
    TGraphMinute graph(nullptr, Composite);
    // The day count is set before the layout, since fitting the bounds depends on it.
    graph.SetMinuteGraphDays(5);
    const int margins = graph.Margin[0] + graph.Margin[2];
    graph.SetLayoutRect({0, 0, margins + 803, 500});
    EXPECT_EQ(graph.GetBoundsRect(), QRect(0, 0, margins + 805, 500));
    // The hover box starts 2 pixels from the left edge at the top of the plot, 60 wide and 176
    // high. The mouse tests below rely on this size.
    EXPECT_EQ(graph.FlyRect, QRect(2, graph.Margin[1], 60, 176));
}

TEST(GraphMinuteTest, TheGraphHoldsTheDataModuleWhileItLives)
{
    {
        TGraphMinute graph(nullptr, Composite);
        // AcquireMinuteGraphDM returns a handle that shares ownership, while MinuteGraphDM gives a
        // bare pointer that holds nothing. The inner scope releases the graph and this handle
        // before the pointer is expected to be null.
        const auto other = AcquireMinuteGraphDM();
        { TGraphMinute second(nullptr, Composite); }
        EXPECT_EQ(MinuteGraphDM(), other.get());  // the second graph's end freed nothing
    }
    EXPECT_EQ(MinuteGraphDM(), nullptr);
}

struct GraphMinuteMouseTest : ::testing::Test {
    GraphMinuteMouseTest() { graph.SetLayoutRect({0, 0, 600, 442}); }
    const QRect& bounds() const { return graph.GetBoundsRect(); }
    TGraphMinute graph{nullptr, Composite};
};

TEST_F(GraphMinuteMouseTest, DraggingTheHoverBoxKeepsItInsideTheBounds)
{
    // The box can be dragged only while the cursor is shown; otherwise a press on it is an
    // ordinary click.
    graph.ShowCursor = true;
    // The press is 5 and 7 pixels inside the corner, and the box keeps that offset while it
    // follows the mouse. A mouse at y = 200 therefore puts its top at 193.
    const QPoint grab = graph.FlyRect.topLeft() + QPoint(5, 7);
    graph.MouseDown(nullptr, Qt::LeftButton, {}, grab.x(), grab.y());
    ASSERT_TRUE(graph.GetDragFlyData());

    graph.MouseMove(nullptr, {}, 5000, 200);
    // The box stops 2 pixels short of each side: 60 + 2 = 62 from the right edge, and 176 + 2 =
    // 178 from the bottom further down.
    EXPECT_EQ(graph.FlyRect.left(), bounds().x() + bounds().width() - 62);
    EXPECT_EQ(graph.FlyRect.top(), 200 - 7);
    EXPECT_EQ(graph.FlyRect.size(), QSize(60, 176));

    graph.MouseMove(nullptr, {}, -100, 5000);
    EXPECT_EQ(graph.FlyRect.left(), bounds().x() + 2);
    EXPECT_EQ(graph.FlyRect.top(), bounds().y() + bounds().height() - 178);

    graph.MouseUp(nullptr, Qt::LeftButton, {}, -100, 5000);
    EXPECT_FALSE(graph.GetDragFlyData());
}

TEST_F(GraphMinuteMouseTest, AClickOnTheHoverBoxWithoutCursorMovesTheCursor)
{
    const QPoint inBox = graph.FlyRect.center();
    graph.MouseDown(nullptr, Qt::LeftButton, {}, inBox.x(), inBox.y());
    EXPECT_FALSE(graph.GetDragFlyData());
    // -1 stands for no grab in progress.
    EXPECT_EQ(graph.GrabX, -1);
    EXPECT_EQ(QPoint(graph.CursorX, graph.CursorY), inBox);
}

TEST_F(GraphMinuteMouseTest, ADoubleClickTogglesTheCursorAndASingleClickOnlyMovesIt)
{
    graph.MouseDown(nullptr, Qt::LeftButton, {}, 300, 200);
    EXPECT_FALSE(graph.ShowCursor);
    EXPECT_EQ(QPoint(graph.CursorX, graph.CursorY), QPoint(300, 200));

    // The first double click shows the cursor and the next hides it, while the single click in
    // between leaves it shown.
    graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, 310, 210);
    EXPECT_TRUE(graph.ShowCursor);
    graph.MouseDown(nullptr, Qt::LeftButton, {}, 320, 220);
    EXPECT_TRUE(graph.ShowCursor);
    graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, 320, 220);
    EXPECT_FALSE(graph.ShowCursor);

    graph.MouseDoubleDown(nullptr, Qt::LeftButton, {}, 5000, 200);  // outside the bounds
    EXPECT_FALSE(graph.ShowCursor);
}

TEST_F(GraphMinuteMouseTest, TheMouseMovesTheCursorOverTheMinutes)
{
    graph.ShowCursor = true;
    // The first pixel inside the plot is minute 0 and its right edge is minute 241, so the whole
    // day can be reached with the mouse.
    const int left = graph.Margin[0] + 1;
    const int right = bounds().width() - graph.Margin[2];
    graph.MouseMove(nullptr, {}, left, 100);
    EXPECT_EQ(graph.CursorPos, 0);
    graph.MouseMove(nullptr, {}, right, 100);
    EXPECT_EQ(graph.CursorPos, DayMinutes - 1);
}

TEST_F(GraphMinuteMouseTest, HitTests)
{
    // The numbers are left, top, right, bottom and the value handed back on a hit. The right edge
    // is exclusive: x = 110 misses.
    graph.Mines.push_back({100, 30, 110, 40, 7});
    int mine = -1;
    EXPECT_TRUE(graph.IsInMine(105, 35, mine));
    EXPECT_EQ(mine, 7);
    EXPECT_FALSE(graph.IsInMine(110, 35, mine));

    // A caption runs from 200 up to but not including 260 and lies above the plot, so y at the top
    // margin already misses.
    graph.MultStockInfo.push_back({PingAn, 200, 260, graph.Margin[1], graph.Margin[1]});
    std::int32_t code = 0;
    EXPECT_TRUE(graph.IsInMultStockInfoArea(230, 5, code));
    EXPECT_EQ(code, PingAn);
    EXPECT_FALSE(graph.IsInMultStockInfoArea(260, 5, code));
    EXPECT_FALSE(graph.IsInMultStockInfoArea(230, graph.Margin[1], code));

    // The time axis accepts the mouse up to 8 pixels left of the plot and 8 below the axis; at 9
    // it misses.
    const int axisTop = bounds().height() - graph.Margin[3];
    EXPECT_TRUE(graph.MouseInTimeCoorArea(graph.Margin[0] - 8, axisTop));
    EXPECT_TRUE(graph.MouseInTimeCoorArea(300, axisTop + 8));
    EXPECT_FALSE(graph.MouseInTimeCoorArea(300, axisTop + 9));
    EXPECT_FALSE(graph.MouseInTimeCoorArea(graph.Margin[0] - 9, axisTop));
}

class AddressLog : public servicefakes::NullAddressServices {
public:
    void EnterAddressByName(const QString& name, const QString& param) override { entered << name + u'=' + param; }
    QStringList entered;
};

TEST(GraphMinuteTest, AClickOnAnOverlayCaptionOpensItsIntradayPage)
{
    CursorPage<TGraphMinute> page(Composite);
    const auto addresses = std::make_shared<AddressLog>();
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned{ZorPlugInterface::AddressServices, addresses};
    page.graph.MultStockInfo.push_back({PingAn, 200, 260, 20, 20});
    page.graph.MultStockInfo.push_back({Pufa, 300, 360, 20, 20});
    // A marker: a click that went on to the ordinary handling would move CursorX to 230.
    page.graph.CursorX = 1;

    page.graph.MouseDown(nullptr, Qt::LeftButton, {}, 230, 10);
    // The click changes the store's current code as well as opening the page, so both are checked.
    EXPECT_EQ(page.centre.store->GetCurCodeNum(), QStringLiteral("1000001"));
    page.graph.MouseDown(nullptr, Qt::LeftButton, {}, 330, 10);
    EXPECT_EQ(page.centre.store->GetCurCodeNum(), QStringLiteral("600000"));
    EXPECT_EQ(addresses->entered, (QStringList{QStringLiteral("分时走势=1000001"), QStringLiteral("分时走势=600000")}));
    EXPECT_EQ(page.graph.CursorX, 1);  // the click did nothing else
}

// A graph reading a slot the data module does not have: every read raises,
// and no painting, mouse or key handler lets it out.
TEST(GraphMinuteTest, NothingRaisedLeavesTheHandlers)
{
    CursorPage<TGraphMinute> page(Composite);
    page.graph.DataIndex = 5;
    page.graph.ShowCursor = true;
    // Proves that slot 5 really raises; otherwise the handlers below could pass without meeting an
    // exception.
    ASSERT_THROW(AcquireMinuteGraphDM()->GetStaticData(5), std::out_of_range);
    const std::vector<std::function<void()>> handlers{
        [&] { page.draw(); },
        [&] { page.graph.MouseMove(nullptr, {}, 200, 100); },
        [&] { page.graph.MouseDown(nullptr, Qt::LeftButton, {}, 200, 100); },
        [&] { page.graph.MouseUp(nullptr, Qt::LeftButton, {}, 200, 100); },
        [&] { page.graph.EndKey(); },
        [&] { page.graph.HomeKey(); },
        [&] { page.graph.MoveUp({}, 1); },
        [&] { page.graph.MoveDown({}, 1); },
        [&] { page.graph.DrawFlyData(nullptr); },
        [&] { page.graph.DrawLingXian(nullptr); },
    };
    for (std::size_t i = 0; i < handlers.size(); ++i)
        EXPECT_NO_THROW(handlers[i]()) << i;
}

// A hidden cursor is part of the case, because the first key press then shows it at a fixed place
// instead of moving it from startPos.
struct KeyCase {
    const char* name;
    int days;
    bool shown;
    int startPos;
    void (*press)(TGraphMinute&);
    int cursorPos;  // in minutes of the days, 242 each
};

class GraphMinuteKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GraphMinuteKeyTest, KeysShowAndMoveTheCursor)
{
    TGraphMinute graph(nullptr, Composite);
    graph.SetLayoutRect({0, 0, 600, 442});
    graph.SetMinuteGraphDays(GetParam().days);
    graph.ShowCursor = GetParam().shown;
    graph.CursorPos = GetParam().startPos;
    GetParam().press(graph);
    EXPECT_TRUE(graph.ShowCursor);
    // KeyMoved is set even when the cursor is already at its limit and stays there.
    EXPECT_TRUE(graph.KeyMoved);
    EXPECT_EQ(graph.CursorPos, GetParam().cursorPos);
}

// These give the handlers, which differ in their arguments, the one signature that KeyCase can
// point to.
void Left(TGraphMinute& graph) { graph.MoveLeft({}, 1); }
void Right(TGraphMinute& graph) { graph.MoveRight({}, 1); }
void Home(TGraphMinute& graph) { graph.HomeKey(); }

// Left enters from the end and Right from the start. With 5 days the last minute is 5 x 242 - 1 =
// 1209.
INSTANTIATE_TEST_SUITE_P(
    Keys, GraphMinuteKeyTest,
    ::testing::Values(KeyCase{"LeftFromHiddenShowsTodaysLastMinute", 5, false, 0, Left, 5 * DayMinutes - 1},
                      KeyCase{"LeftStepsBack", 1, true, 10, Left, 9},
                      KeyCase{"LeftStopsAtTheFirstMinute", 1, true, 0, Left, 0},
                      KeyCase{"RightFromHiddenShowsTheFirstMinute", 5, false, 100, Right, 0},
                      KeyCase{"RightStopsAtTheLastMinute", 2, true, 2 * DayMinutes - 1, Right, 2 * DayMinutes - 1},
                      KeyCase{"HomeShowsTheFirstMinute", 3, false, 50, Home, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphMinuteTest, SetCursorXSpreadsTheMinutesOverThePlottingWidth)
{
    TGraphMinute graph(nullptr, Composite);
    graph.SetLayoutRect({0, 0, 600, 442});
    graph.CursorPos = 0;
    // The inverse of moving the mouse: 241 steps between 242 minutes cover the plot exactly, so
    // the first and last minutes fall on its two edges.
    graph.SetCursorX();
    EXPECT_EQ(graph.CursorX, graph.Margin[0]);
    graph.CursorPos = DayMinutes - 1;
    graph.SetCursorX();
    EXPECT_EQ(graph.CursorX, 600 - graph.Margin[2]);
}

struct EndKeyCase {
    int days;
    int moment;
    int cursorPos;
};

class GraphMinuteEndKeyTest : public ::testing::TestWithParam<EndKeyCase> {};

TEST_P(GraphMinuteEndKeyTest, EndGoesToTodaysLastTradedMinute)
{
    CursorPage<TGraphMinute> page(Composite);
    page.tradeIndex(Composite, {3000});
    // Must come after tradeIndex, which sets the moment to the close.
    page.centre.store->GetIndexData(Composite)->SetMoment(GetParam().moment);
    page.graph.SetMinuteGraphDays(GetParam().days);
    page.graph.EndKey();
    EXPECT_TRUE(page.graph.ShowCursor);
    EXPECT_EQ(page.graph.CursorPos, GetParam().cursorPos);
}

// At 10:00 the market has been open for 30 minutes, which gives position 30. With 3 days two full
// days come first, so today starts at 484 and 10:00 is 514. Before the open the cursor goes to the
// start of today's column.
INSTANTIATE_TEST_SUITE_P(Moments, GraphMinuteEndKeyTest,
                         ::testing::Values(EndKeyCase{1, 0, 0},                   // before the open
                                           EndKeyCase{3, 0, 2 * DayMinutes},      // today's column starts
                                           EndKeyCase{3, 85000, 2 * DayMinutes},  // the morning before the open
                                           EndKeyCase{1, 100000, 30},
                                           EndKeyCase{3, 100000, 2 * DayMinutes + 30}));

// Prices flat at 100, then 103 from minute 3: the 3-minute average first moves at minute 3 by 1.
std::vector<float> StepPrices()
{
    std::vector<float> prices(DayMinutes, 103.0F);
    std::fill(prices.begin(), prices.begin() + 3, 100.0F);
    return prices;
}

// The scale is the factor on a one-point move of the average, which depends on the index code.
struct LeadCase {
    std::int32_t indexCode;
    float scale;
};

class LeadingLineTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadingLineTest, MovesAreScaledAndAveragedOverThreeMinutes)
{
    const float k = GetParam().scale;
    // 10 is the last traded minute. The 3-minute averages are 100, 101, 102 and 103 at minutes 2
    // to 5, then stay at 103, so minutes 3, 4 and 5 each move by 1.
    const std::vector<float> lead = LeadingLine(StepPrices(), 10, 100, 100, GetParam().indexCode);
    ASSERT_EQ(lead.size(), std::size_t(DayMinutes));
    EXPECT_FLOAT_EQ(lead[2], 0);
    EXPECT_FLOAT_EQ(lead[3], k / 3);          // moves 0, 0 and 1 x k
    EXPECT_FLOAT_EQ(lead[4], (k + k) / 3);    // the average moves 1 again
    EXPECT_FLOAT_EQ(lead[5], (k + k + k) / 3);
    EXPECT_FLOAT_EQ(lead[6], 0);              // no move, no bar
    EXPECT_FLOAT_EQ(lead[11], 0);             // after the last minute
}

INSTANTIATE_TEST_SUITE_P(Indexes, LeadingLineTest,
                         ::testing::Values(LeadCase{ComponentIndex, 50}, LeadCase{Composite, 100}));

TEST(LeadingLineTest, TheOpeningGapShiftsEveryBar)
{
    // The open of 101 against a previous close of 100 adds 1 to the bar of minute 3. Minute 2 has
    // no move, so it stays at 0 and is not shifted.
    const std::vector<float> lead = LeadingLine(StepPrices(), 10, 101, 100, Composite);
    EXPECT_FLOAT_EQ(lead[3], 100.0F / 3 + 1);
    EXPECT_FLOAT_EQ(lead[2], 0);
}

TEST(LeadingLineTest, AnUnmovedIndexHasNoBars)
{
    const std::vector<float> lead = LeadingLine(std::vector<float>(DayMinutes, 3000), DayMinutes - 1, 3000, 3000, 1);
    // All 242 entries have to be zero, with 241 passed as the last traded minute.
    EXPECT_EQ(std::count(lead.begin(), lead.end(), 0.0F), DayMinutes);
}

TEST(GraphMinuteTest, AFullPaintWithTheCursorShowsTheHoverBoxWhereItWasDragged)
{
    CursorPage<TGraphMinute> page(Composite);
    page.theme->colors->colors.insert(QStringLiteral("FlyDataBorder"), FlyBorderColor);
    // The constructor has already read the colours, so the border added above is picked up only by
    // reading them again.
    page.graph.ReadMinuteColor();
    page.tradeIndex(Composite, {3000, 3010});
    page.graph.ShowCursor = true;
    page.graph.FlyRect.moveTo(200, 100);
    page.draw();
    const QRgb border = ZorControl::colorOf(FlyBorderColor).rgb();
    EXPECT_EQ(page.image.pixel(200, 100), border);
    // From (200, 100) a box of 60 by 176 ends at pixel (259, 275), and (260, 276) is the first one
    // beyond the corner.
    EXPECT_EQ(page.image.pixel(259, 275), border);
    EXPECT_NE(page.image.pixel(260, 276), border);
}

struct LingXianPage : CursorPage<TGraphMinute> {
    LingXianPage() : CursorPage<TGraphMinute>(ComponentIndex) { graph.SetTransparent(true); }
    // Covers both price sections, one above and one below the zero line, drawn in by a pixel so
    // that the frame is not counted.
    QRect priceArea() const
    {
        return {plotLeft() + 1, plotTop() + 1, plotRight() - plotLeft() - 2, 2 * graph.GetSectHeight(0) - 2};
    }
};

TEST(GraphMinuteLingXianTest, AnIndexWithoutPriceChangesDrawsNoBars)
{
    LingXianPage page;
    // A single price is repeated for the whole day, so the average does not move.
    page.tradeIndex(ComponentIndex, {3000});
    page.draw();
    EXPECT_EQ(page.count(page.priceArea(), RisingColor), 0);
    EXPECT_EQ(page.count(page.priceArea(), FallingColor), 0);
}

TEST(GraphMinuteLingXianTest, RisesDrawBarsAboveThePreviousCloseAndFallsBelow)
{
    LingXianPage page;
    std::vector<float> prices(DayMinutes, 3000.0F);
    // The price climbs to 3120 at minute 120 and falls to 2999 at minute 241. It is still above
    // the previous close for nearly all of the fall, so the falling bars below the line show that
    // the side follows the direction of the move and not the price level.
    for (int i = 0; i < DayMinutes; ++i)  // up for two hours, then down
        prices[std::size_t(i)] = 3000.0F + float(i < 120 ? i : 240 - i);
    page.tradeIndex(ComponentIndex, prices);
    page.draw();
    // The bars start from the line between the two price sections.
    const int zeroY = page.plotTop() + page.graph.GetSectHeight(0);
    const QRect above(page.plotLeft() + 1, page.plotTop() + 1, page.plotRight() - page.plotLeft() - 2,
                      zeroY - page.plotTop());
    // `above` ends on the zero line's row and this area starts two rows under it, so bars touching
    // the line are not counted on the wrong side.
    const QRect below = page.priceArea().adjusted(0, zeroY - page.plotTop() + 1, 0, 0);
    EXPECT_GT(page.count(above, RisingColor), 0);
    EXPECT_EQ(page.count(below, RisingColor), 0);
    EXPECT_GT(page.count(below, FallingColor), 0);
    EXPECT_EQ(page.count(above, FallingColor), 0);
}

}  // namespace
