/*
 * Checks the arithmetic that links the cursor's x, its offset and the day and minute under it. The
 * offset counts slots from the left edge over all days shown, while days are numbered back from
 * today, so day 0 is the rightmost. Keys change the offset and derive x from it; the mouse gives x
 * and the offset follows. The key functions report whether to show the cursor or redraw, and set
 * the key flag when something changed.
 */
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"

#include "CursorTestChart.h"

#include <gtest/gtest.h>

#include <limits>

namespace ZorControl::MinuteCursor {
namespace {

using CursorTest::TCursorChart;

// Slots of one A-share day: 121 minutes from 09:30 to 11:30 and 121 from 13:00 to 15:00, both ends
// counted.
constexpr int N = 242;

TEST(MinuteCursorKeys, EndKeyShowsTheCursorAtTheLastTradedMinuteOfTheCurrentDay)
{
    // With three days the current one is the rightmost, so without added slots the offset is 2 x
    // 242 + 61 = 545, which must read back as day 0, slot 61.
    for (const int days : {1, 3}) {
        TCursorChart chart;
        chart.SetMinuteGraphDays(days);
        chart.Moment = 103000;
        const TCursorKeyResult result = EndKey(chart);
        EXPECT_TRUE(result.showCursor);
        EXPECT_TRUE(result.redraw);
        EXPECT_TRUE(chart.FKeyCursor);
        const TCursorSlot at = GetCursorDateTime(chart);
        EXPECT_EQ(at.Day, 0) << days;
        EXPECT_EQ(at.Slot, 61) << days;
    }
}

TEST(MinuteCursorKeys, EndKeyBeforeTheOpenStaysOnTheFirstSlot)
{
    TCursorChart chart;
    chart.Moment = 80000;
    EndKey(chart);
    EXPECT_EQ(chart.CursorOffset, 0);
}

TEST(MinuteCursorKeys, KeysPlaceTheCursorXOnTheSlot)
{
    TCursorChart chart;
    chart.Moment = 103000;
    EndKey(chart);
    EXPECT_EQ(chart.FCursorX, 60 + 2 * 61);
    HomeKey(chart);
    EXPECT_EQ(chart.CursorOffset, 0);
    EXPECT_EQ(chart.FCursorX, 60);
}

// Multiplying such an offset by the slot width would overflow an int and could wrap to the other
// side. The result has to stay on the side the offset points to.
TEST(MinuteCursorKeys, AnOffsetFromThePageFarOutsideTheDaysPutsTheCursorAtAnEdge)
{
    TCursorChart chart;
    chart.CursorOffset = std::numeric_limits<int>::max();
    EXPECT_GE(CursorXOfOffset(chart), chart.geometry().R);
    chart.CursorOffset = std::numeric_limits<int>::min() + 1;
    EXPECT_LE(CursorXOfOffset(chart), chart.geometry().L);
}

// A hidden cursor ignores its old offset of 100 and enters from the end the arrow comes from:
// right starts at the first slot, left at the last. At an end the key changes nothing, so it
// neither redraws nor sets the key flag.
TEST(MinuteCursorKeys, ArrowsShowAHiddenCursorAtAnEndAndStopAtTheEnds)
{
    struct Case {
        const char* name;
        bool shown;
        int offset;
        bool right;
        int wantOffset;
        bool wantShow, wantRedraw;  // a key that redraws also makes the cursor follow the price
    } const cases[] = {
        {"right, hidden", false, 100, true, 0, true, true},
        {"right", true, 100, true, 101, false, true},
        {"right at the last slot", true, N - 1, true, N - 1, false, false},
        {"left, hidden", false, 100, false, N - 1, true, true},
        {"left", true, 100, false, 99, false, true},
        {"left at the first slot", true, 0, false, 0, false, false},
    };
    for (const Case& c : cases) {
        TCursorChart chart;
        chart.setShowCursor(c.shown);
        chart.CursorOffset = c.offset;
        const TCursorKeyResult result = c.right ? MoveRight(chart) : MoveLeft(chart);
        EXPECT_EQ(chart.CursorOffset, c.wantOffset) << c.name;
        EXPECT_EQ(result.showCursor, c.wantShow) << c.name;
        EXPECT_EQ(result.redraw, c.wantRedraw) << c.name;
        EXPECT_EQ(chart.FKeyCursor, c.wantRedraw) << c.name;
    }
}

// The return value says whether the day count changed, and the key flag follows it. The
// call-auction pane stays at one day even where the limit of ten would allow more.
TEST(MinuteCursorKeys, UpAndDownChangeTheDaysWithinOneToTenAndOnlyOneOnTheCallAuctionPane)
{
    struct Case {
        int days;
        TMinuteTab tab;
        bool up;
        int wantDays;
        bool wantChanged;
    } const cases[] = {
        {10, mtVolume, true, 10, false},
        {1, mtVolume, false, 1, false},
        {3, mtVolume, true, 4, true},
        {3, mtVolume, false, 2, true},
        {1, mtGatherCompetePrice, true, 1, false},
        {1, mtGatherCompetePrice, false, 1, false},
    };
    for (const Case& c : cases) {
        TCursorChart chart;
        chart.SetMinuteGraphDays(c.days);
        chart.setTab(c.tab);
        const bool changed = c.up ? MoveUp(chart, {300, 100}) : MoveDown(chart, {300, 100});
        EXPECT_EQ(chart.GetMinuteGraphDays(), c.wantDays) << c.days << (c.up ? " up" : " down");
        EXPECT_EQ(changed, c.wantChanged) << c.days << (c.up ? " up" : " down");
        EXPECT_EQ(chart.FKeyCursor, c.wantChanged) << c.days << (c.up ? " up" : " down");
    }
}

TEST(MinuteCursorKeys, ADayChangeMovesTheCursorToTheMouseInsideThePlot)
{
    TCursorChart chart;
    chart.SetMinuteGraphDays(2);
    MoveUp(chart, {1000, 120});
    EXPECT_EQ(chart.FCursorX, 541) << "kept left of R";
    EXPECT_EQ(chart.FCursorY, 120);
    // After the change there are three days, so the new count is in the formula: 480 x 241 x 3 /
    // 481 gives 721, rounded down. Scaling with the old count of two would put the cursor on the
    // wrong day.
    EXPECT_EQ(chart.CursorOffset, (541 - 61) * (N - 1) * 3 / (542 - 61));
    MoveDown(chart, {0, 120});
    EXPECT_EQ(chart.FCursorX, 61) << "kept right of L";
    EXPECT_EQ(chart.CursorOffset, 0);
}

TEST(MinuteCursorPosition, DayAndSlotUnderTheOffset)
{
    struct Case {
        int days, offset, offSet;
        int wantDay, wantSlot;
    } const cases[] = {
        {1, 0, 0, 0, 0},
        {1, 61, 0, 0, 61},
        {1, N - 1, 0, 0, N - 1},
        {1, 300, 0, 0, N - 1},   // past the day: its last slot
        {1, -5, 0, 0, 0},        // left of the plot: the first slot
        {3, 0, 0, 2, 0},         // the oldest day is leftmost
        {3, N, 0, 1, 0},
        {3, 3 * N - 1, 0, 0, N - 1},
        {3, 3 * N, 0, 0, N - 1},
        {2, 250, 8, 0, 0},       // 250 slots a day with the added ones
    };
    // The offset divided by the slots per day gives the day from the left, and the remainder the
    // slot. For three days, offset 242 is the second day from the left, which is day 1, slot 0.
    // Offsets beyond either end are held at the first or last slot.
    for (const Case& c : cases) {
        TCursorChart chart;
        chart.SetMinuteGraphDays(c.days);
        chart.OffSet = c.offSet;
        chart.CursorOffset = c.offset;
        const TCursorSlot at = GetCursorDateTime(chart);
        EXPECT_EQ(at.Day, c.wantDay) << c.days << " days, offset " << c.offset;
        EXPECT_EQ(at.Slot, c.wantSlot) << c.days << " days, offset " << c.offset;
    }
}

TEST(MinuteCursorPosition, MouseRulesGiveSlotsAcrossThePlot)
{
    TCursorChart chart;
    EXPECT_EQ(MouseMoveOffset(chart, 60), 0);
    // The two mouse rules differ at the edges. A move counts from 60, so 240 pixels give 240 x 242
    // / 480 = 121; a press counts from 61 and reaches the last slot exactly at 542.
    EXPECT_EQ(MouseMoveOffset(chart, 60 + 240), 240 * N / 480);
    EXPECT_EQ(MouseDownOffset(chart, 61), 0);
    EXPECT_EQ(MouseDownOffset(chart, 542), N - 1);
    chart.setTab(mtGatherCompetePrice);
    const int strip = 481 / 8;
    EXPECT_EQ(MouseMoveOffset(chart, 60 + strip), 0) << "the call-auction strip comes off the left";
    EXPECT_EQ(DayChangeOffset(chart, 60 + strip), 0);
}

TEST(MinuteCursorPosition, AChartWithoutWidthGivesTheFirstSlot)
{
    TCursorChart chart;
    // The margins are 60 on each side, so R falls to 40, left of L at 60. The width is negative
    // and must not be used as a divisor.
    chart.FDataRect = QRect(0, 0, 100, 400);  // the margins take more than the width
    chart.CursorOffset = 10;
    EXPECT_EQ(MouseMoveOffset(chart, 50), 0);
    EXPECT_EQ(MouseDownOffset(chart, 50), 0);
    EXPECT_EQ(DayChangeOffset(chart, 50), 0);
    // Added slots of -242 bring the slots per day to zero. The day -1 tells the caller that there
    // is nothing to look up, so it must not be used as an index.
    chart.OffSet = -N;
    EXPECT_EQ(GetCursorDateTime(chart).Day, -1) << "no slots a day: no day";
}

}  // namespace
}  // namespace ZorControl::MinuteCursor
