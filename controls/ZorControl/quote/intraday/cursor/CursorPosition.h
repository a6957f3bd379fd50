#pragma once

#include "ZorControl_export.h"

#include <QPoint>

// Where the intraday chart's cursor is: the slot under an x, the x of the
// cursor's slot, the day and slot it points at, and the moves of the keys.
// The widget redraws when a move asks for it.
namespace ZorControl {
class TMinuteData;
}

namespace ZorControl::MinuteCursor {

// CursorOffset counts slots from the left edge over all days.
ZORCONTROL_EXPORT int MouseMoveOffset(const TMinuteData& chart, int x);
ZORCONTROL_EXPORT int MouseDownOffset(const TMinuteData& chart, int x);
ZORCONTROL_EXPORT int DayChangeOffset(const TMinuteData& chart, int x);

// The x of CursorOffset, stored as the cursor's x.
ZORCONTROL_EXPORT int CursorXOfOffset(const TMinuteData& chart);
ZORCONTROL_EXPORT void SetCursorX(TMinuteData& chart);

// The day (0 the current, rightmost one) and its slot under CursorOffset.
// An offset past the last slot is capped at it; one among the last slots of
// several days stays put (724 over three days of 242 slots: day 0, slot 240).
struct TCursorSlot {
    int Day = 0;
    int Slot = 0;
};
ZORCONTROL_EXPORT TCursorSlot GetCursorDateTime(const TMinuteData& chart);
// The day and slot hold data to show: a shown day and a slot of the session.
ZORCONTROL_EXPORT bool IsDataSlot(const TMinuteData& chart, TCursorSlot at);

// What a key asks of the widget.
struct TCursorKeyResult {
    bool showCursor = false;  // the hidden cursor is to be shown
    bool redraw = false;      // the cursor moved: redraw the chart
};
ZORCONTROL_EXPORT TCursorKeyResult HomeKey(TMinuteData& chart);
ZORCONTROL_EXPORT TCursorKeyResult EndKey(TMinuteData& chart);
ZORCONTROL_EXPORT TCursorKeyResult MoveLeft(TMinuteData& chart);
ZORCONTROL_EXPORT TCursorKeyResult MoveRight(TMinuteData& chart);
// One day more (up to 10) or less (down to 1); the cursor follows the mouse,
// given in client coordinates. The call-auction pane shows one day only.
// True when the day count changed; the page reloads the days and redraws.
ZORCONTROL_EXPORT bool MoveUp(TMinuteData& chart, QPoint mouse);
ZORCONTROL_EXPORT bool MoveDown(TMinuteData& chart, QPoint mouse);

}  // namespace ZorControl::MinuteCursor
