/*
 * Converts between a pixel x on the intraday plot and CursorOffset, the slot count from the left
 * edge over the shown days, and applies the cursor keys. The left and right keys, Home and End go
 * through moveTo, which stores the offset and derives FCursorX from it. The day-count keys work
 * the other way: followMouse takes x from the mouse and derives the offset from x. Readers then
 * turn the offset into a day and slot with GetCursorDateTime and check the result with IsDataSlot
 * before using it. Offsets depend on the day count and session length, so they must be recomputed
 * after either changes.
 */
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"

#include <algorithm>

namespace ZorControl::MinuteCursor {

namespace {

int dayCount(const TMinuteData& chart)
{
    return std::max(chart.GetMinuteGraphDays(), 1);
}

// The plot's left on the call-auction pane: the strip of (W - 1) div `parts` comes off.
int auctionLeft(const TMinuteGeometry& g, int parts)
{
    return parts > 0 ? g.L + (g.W - 1) / parts : g.L;
}

// (x - left) * slotCount div span, 0 for an empty span.
int slotOf(int x, int left, int slotCount, int span)
{
    // Multiplying before dividing keeps the fraction: 10 pixels into a 484 pixel span with 242
    // slots give 2420 / 484 = 5, while 242 / 484 alone would be 0. An x left of the start gives
    // zero or a negative slot.
    return span > 0 ? (x - left) * slotCount / span : 0;
}

// A key puts the cursor on a slot; `always` places it there even when it is there already.
// Only a key that moves it makes the next drawing follow the price: a key
// that leaves it is no move, and the next mouse move keeps its own y.
TCursorKeyResult moveTo(TMinuteData& chart, int offset, bool always)
{
    // Visibility is read before anything changes, because the result tells the widget whether it
    // still has to show the cursor.
    const bool hidden = !chart.GetShowCursor();
    const bool redraw = always || hidden || offset != chart.CursorOffset;
    chart.CursorOffset = offset;
    if (redraw) {
        chart.FKeyCursor = true;
        SetCursorX(chart);
    }
    return {hidden, redraw};
}

void followMouse(TMinuteData& chart, QPoint mouse)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    // The inner max keeps the upper bound from falling below the lower one on a very narrow plot,
    // which std::clamp requires.
    chart.FCursorX = std::clamp(mouse.x(), g.L + 1, std::max(g.L + 1, g.R - 1));
    chart.FCursorY = mouse.y();
    // Uses the clamped x, not the raw mouse x, so the offset belongs to a point inside the plot.
    chart.CursorOffset = DayChangeOffset(chart, chart.FCursorX);
}

bool changeDays(TMinuteData& chart, QPoint mouse, int step)
{
    const int days = chart.GetMinuteGraphDays();
    const int wanted = days + step;
    // At either limit the key is refused before the day count or the cursor is touched.
    if (wanted < 1 || wanted > MinuteMaxDays)
        return false;
    // The call-auction tab forces one day whatever was asked, so a step there counts as a change
    // only if several days were set before.
    chart.SetMinuteGraphDays(chart.GetTabIndex() == mtGatherCompetePrice ? 1 : wanted);
    // Must follow SetMinuteGraphDays, since DayChangeOffset scales by the new day count.
    followMouse(chart, mouse);
    const bool changed = chart.GetMinuteGraphDays() != days;
    if (changed)
        chart.FKeyCursor = true;
    return changed;
}

}  // namespace

int MouseMoveOffset(const TMinuteData& chart, int x)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int left = ShowsCallAuction(chart) ? auctionLeft(g, chart.XGridNum) : g.L;
    // With left 50, R 536 and one day of 242 slots the span is 484, so x 292 gives 242 * 242 / 484
    // = slot 121.
    return slotOf(x, left, chart.SessionCount() * dayCount(chart), g.R - left - 2);
}

int MouseDownOffset(const TMinuteData& chart, int x)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    return slotOf(x, g.L + 1, (chart.SessionCount() - 1) * dayCount(chart), g.W - 1);
}

int DayChangeOffset(const TMinuteData& chart, int x)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int left = ShowsCallAuction(chart) ? auctionLeft(g, 8) : g.L + 1;
    return slotOf(x, left, (chart.SessionCount() - 1) * dayCount(chart), g.R - left);
}

int CursorXOfOffset(const TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int left = ShowsCallAuction(chart) ? auctionLeft(g, 8) : g.L;
    const int slotCount = (chart.SessionCount() - 1) * dayCount(chart);
    if (slotCount <= 0)
        return left;
    // The page may write any offset: beyond the days it only puts the cursor at an edge.
    const int offset = std::clamp(chart.CursorOffset, -slotCount, 2 * slotCount);
    // The last slot lands on R: with left 50, R 532 and 241 steps each slot is 2 pixels wide, so
    // offset 100 gives x 250.
    return left + (g.R - left) * offset / slotCount;
}

void SetCursorX(TMinuteData& chart)
{
    chart.FCursorX = CursorXOfOffset(chart);
}

TCursorSlot GetCursorDateTime(const TMinuteData& chart)
{
    const int n = chart.SessionCount();
    const int days = dayCount(chart);
    const int perDay = n + chart.OffSet;
    // Avoids dividing by zero below; day -1 is turned down by IsDataSlot.
    if (perDay <= 0)
        return {-1, 0};
    int c = std::max(chart.CursorOffset, 0);
    TCursorSlot at;
    if (days == 1) {
        // The day is worked out from the offset before it is capped, so an offset far past the end
        // can give a negative day.
        at.Day = (perDay - c - 1) / perDay;
        c = std::min(c, n - 1);
    } else {
        // Offsets grow to the right while day numbers grow to the left. Over three days of 242
        // slots with OffSet 0, offset 300 gives (726 - 300 - 1) / 242 = day 1 and slot 58.
        at.Day = (n * days + chart.OffSet - c - 1) / perDay;
        // Without the cap, offset 726 of 726 would wrap to slot 0 instead of staying on 241.
        c = std::min(c, perDay * days - 1);
    }
    at.Slot = c % perDay;
    return at;
}

bool IsDataSlot(const TMinuteData& chart, TCursorSlot at)
{
    return at.Day >= 0 && at.Day < dayCount(chart) && at.Slot >= 0 && at.Slot < chart.SessionCount();
}

TCursorKeyResult HomeKey(TMinuteData& chart)
{
    return moveTo(chart, 0, true);
}

TCursorKeyResult EndKey(TMinuteData& chart)
{
    const int n = chart.SessionCount();
    const TTimeCoorType coorType = chart.IsAHCode ? tctHK : tctMainland;
    const int now = MinuteSlots::MomentToOffset(chart.Moment, coorType);
    // Puts the cursor at the current moment on the rightmost day: three days of 242 slots and
    // moment slot 100 give 726 + 100 - 242 = 584. A negative result becomes 0.
    return moveTo(chart, std::max(n * dayCount(chart) + now - n, 0), true);
}

TCursorKeyResult MoveLeft(TMinuteData& chart)
{
    // A hidden cursor enters from the right edge at the last slot; MoveRight brings it in at slot
    // 0 instead.
    if (!chart.GetShowCursor())
        return moveTo(chart, chart.SessionCount() * dayCount(chart) - 1, true);
    return moveTo(chart, chart.CursorOffset > 0 ? chart.CursorOffset - 1 : chart.CursorOffset, false);
}

TCursorKeyResult MoveRight(TMinuteData& chart)
{
    if (!chart.GetShowCursor())
        return moveTo(chart, 0, true);
    const int last = chart.SessionCount() * dayCount(chart) - 1;
    // At the last slot the offset is passed on unchanged, so moveTo reports no redraw.
    return moveTo(chart, chart.CursorOffset < last ? chart.CursorOffset + 1 : chart.CursorOffset, false);
}

bool MoveUp(TMinuteData& chart, QPoint mouse)
{
    return changeDays(chart, mouse, +1);
}

bool MoveDown(TMinuteData& chart, QPoint mouse)
{
    return changeDays(chart, mouse, -1);
}

}  // namespace ZorControl::MinuteCursor
