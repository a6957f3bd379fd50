/*
 * Lets the user move a grid within its parent by dragging its title row. A hover over the handle
 * sets the hand cursor, a left press under that cursor records the starting positions, and later
 * moves shift the widget until the button is released. The cursor therefore doubles as state: a
 * press starts a drag only if an earlier move has set it.
 */
#include "GraphKit/infogrids/SGridExDragBase.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/infogrids/GridOuterLines.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QMouseEvent>

#include <algorithm>

namespace GraphKit {

namespace {

QString dragBaseUnit() { return QStringLiteral("unTSGridExDragBase"); }

}  // namespace

TSGridExDragBase::TSGridExDragBase(QWidget* parent) : TSGridExBase(parent) {}

TColor TSGridExDragBase::FrameColor() { return ThemeColor(QStringLiteral("Border")); }

void TSGridExDragBase::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    TSGridExBase::DrawCell(col, row, rect, state);
    ZorControl::Canvas::FillRect(Canvas(), rect, ZorControl::tcolorOf(GetColor()));
    DrawGridOuterLines(Canvas(), rect, col, row, GetColCount(), GetRowCount(), FrameColor());
}

bool TSGridExDragBase::showsHandCursor() const { return cursor().shape() == Qt::PointingHandCursor; }

bool TSGridExDragBase::inDragHandle(QPoint at) const
{
    // With a width of 400 and a title height of 22 the handle spans 2 to 398 across and 2 to 18
    // down.
    return ZorControl::EdgeRect(2, 2, width() - 2, GetRowHeights(0) - 4).contains(at);
}

void TSGridExDragBase::mousePressEvent(QMouseEvent* event)
{
    TSGridExBase::mousePressEvent(event);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), dragBaseUnit(), QStringLiteral("MouseDown"), [&] {
        const QPoint at = event->position().toPoint();
        if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton ||
            event->modifiers() != Qt::NoModifier || !showsHandCursor() || MouseToCell(at.x(), at.y()).Y != 0)
            return;
        moving_ = true;
        // Global coordinates are kept because local ones would shift as the grid moves under the
        // pointer.
        pressGlobal_ = event->globalPosition().toPoint();
        startPos_ = pos();
        FDragging = true;
    });
}

void TSGridExDragBase::mouseMoveEvent(QMouseEvent* event)
{
    if (moving_ && (event->buttons() & Qt::LeftButton)) {
        ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), dragBaseUnit(), QStringLiteral("MouseMove"),
                                     [&] { moveWithPointer(event->globalPosition().toPoint()); });
        return;
    }
    // Reached with moving_ still set when the left button is no longer down, so a missed release
    // ends the drag here.
    moving_ = false;
    TSGridExBase::mouseMoveEvent(event);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), dragBaseUnit(), QStringLiteral("MouseMove"),
                                 [&] { trackTitle(event->position().toPoint()); });
}

void TSGridExDragBase::trackTitle(QPoint at)
{
    const bool inTitle = MouseToCell(at.x(), at.y()).Y == 0;
    if (inTitle && inDragHandle(at)) {
        setCursor(Qt::PointingHandCursor);
        return;
    }
    // Inside the handle FDragging is left as it is; it is cleared once the pointer leaves.
    if (inTitle || showsHandCursor()) {
        unsetCursor();
        FDragging = false;
    }
}

// The grid follows the pointer and stays wholly inside its parent.
void TSGridExDragBase::moveWithPointer(QPoint globalAt)
{
    QPoint to = startPos_ + (globalAt - pressGlobal_);
    if (const QWidget* parent = parentWidget()) {
        // In a parent 800 wide a grid of 300 can reach x 500 at most. The inner max keeps the
        // upper bound from falling below 0, which std::clamp does not allow; a grid wider than its
        // parent stays at 0.
        to.setX(std::clamp(to.x(), 0, std::max(parent->width() - width(), 0)));
        to.setY(std::clamp(to.y(), 0, std::max(parent->height() - height(), 0)));
    }
    move(to);
}

void TSGridExDragBase::mouseReleaseEvent(QMouseEvent* event)
{
    TSGridExBase::mouseReleaseEvent(event);
    // After a drag FDragging stays true past the release, until trackTitle or a release without a
    // drag clears it.
    if (std::exchange(moving_, false))
        return;
    FDragging = false;
}

}  // namespace GraphKit
