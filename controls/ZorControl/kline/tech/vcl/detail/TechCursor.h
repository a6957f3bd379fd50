#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>

namespace ZorControl {
class TTechPaneData;
}

// The pane's cursor: a vertical line drawn by exclusive-or on the back
// buffer, so that drawing it again takes it off, and a date tip on the date
// strip, painted over it and taken off by putting back what lay under it.
namespace ZorControl::TechCursor {

inline constexpr int TipWidth = 75;
inline constexpr int TipHeight = 16;
inline constexpr TColor TipFrameColor = 0x000100FA;
inline constexpr TColor TipFaceColor = 0x810000;

// The bar under x: (x - L0 - 1) x 8 div BarSpacing8 + ViewStartPos, bar 1
// without a spacing; left of the plot the view's first bar. Always a bar of
// the pane when it has any (0 when it has none).
ZORCONTROL_EXPORT int GetCursorPos(const TTechPaneData& pane, int x);
// The bar the cursor stands on: CursorPos kept in the view window; -1 when
// the window starts past the bars.
ZORCONTROL_EXPORT int CursorBarInView(const TTechPaneData& pane);
// x(bar), or L0 + 1 when that lies outside L0 .. R.Right.
ZORCONTROL_EXPORT int CursorLineX(const TTechPaneData& pane, int bar);
// max(R.Left, x), 75 pixels further left when at or beyond R.Right - 75.
ZORCONTROL_EXPORT int CursorTipX(const TTechPaneData& pane, int lineX);

class ZORCONTROL_EXPORT TTechCursor {
public:
    // Moves the line and the tip to the cursor bar: the last ones drawn are
    // taken off first. Nothing without a valid cursor bar with a date.
    void Draw(TTechPaneData& pane);
    // Takes the line and the tip off the back buffer.
    void Erase(TTechPaneData& pane);
    // After a full redraw: nothing of the cursor is on the new picture.
    void Forget(TTechPaneData& pane);

private:
    QImage underTip_;  // what the tip covers, at tipAt_
    QPoint tipAt_;
};

}  // namespace ZorControl::TechCursor
