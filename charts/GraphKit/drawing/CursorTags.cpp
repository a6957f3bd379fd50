/*
 * Paints a tag as two nested fills, sets its text font and asks the form to repaint a removed
 * tag's area.
 */
#include "GraphKit/drawing/CursorTags.h"

#include "ZorControl/general/paint/Canvas.h"

namespace GraphKit {

void FillCursorTag(QPainter& canvas, const QRect& tag)
{
    ZorControl::Canvas::FillRect(canvas, tag, CursorTagFrameColor);
    // Must come second, or the frame colour would cover it.
    ZorControl::Canvas::FillRect(canvas, tag.adjusted(1, 1, -1, -1), CursorTagFillColor);
}

void SelectCursorTagFont(QPainter& canvas, TColor color)
{
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, color);
}

void RepaintCursorTagArea(const QPointer<QWidget>& form, const QRect& area)
{
    // QPointer turns null once the form is destroyed; update only queues the repaint.
    if (form && !area.isEmpty())
        form->update(area);
}

}  // namespace GraphKit
