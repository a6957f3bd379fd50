/*
 * Turns mouse clicks on two stacked arrows into steps of a bounded position. A press picks the
 * button and arms it if its direction has room, moves only track whether the pointer is still
 * inside, and the release takes the step through SetPosition. Painting reads the same range, so an
 * arrow at its limit gets the disabled colour.
 */
#include "SectorQuotes/misctabs/ylScroller.h"

#include "ZorControl/general/paint/Canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace SectorQuotes {

using ZorControl::colorOf;
using ZorControl::sbLeft;
using ZorControl::sbRight;
namespace Canvas = ZorControl::Canvas;

TylScroller::TylScroller(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(pWidth - 1, pHeight);
    setCursor(Qt::PointingHandCursor);
}

void TylScroller::SetPosition(int value)
{
    // When the range reports no change, neither a repaint nor OnClick follows.
    if (!range_.SetPosition(value))
        return;
    update();
    if (OnClick)
        OnClick(this);
}

bool TylScroller::canScroll(TylScrollBtn button) const
{
    return button == sbLeft ? CanScrollLeft() : CanScrollRight();
}

bool TylScroller::insideButton(QPoint point, TylScrollBtn button) const
{
    if (!rect().contains(point))
        return false;
    return button == sbLeft ? point.y() < pWidth : point.y() >= pWidth;
}

void TylScroller::drawArrow(QPainter& canvas, TylScrollBtn button, QPoint at)
{
    // One 11 by 7 image serves both arrows, so each call wipes what the last one drew.
    bitmap_.fill(colorOf(color_));
    {
        // The block ends this painter before bitmap_ is drawn onto the widget.
        QPainter arrow(&bitmap_);
        const QColor fill = colorOf(canScroll(button) ? btnEnableColor_ : btnDisableColor_);
        arrow.setPen(fill);
        arrow.setBrush(fill);
        arrow.drawPolygon(button == sbLeft ? QPolygon({{1, 5}, {5, 1}, {9, 5}}) : QPolygon({{1, 1}, {9, 1}, {5, 5}}));
    }
    canvas.drawImage(at, bitmap_);
}

void TylScroller::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Canvas::FillRect(canvas, rect(), color_);
    drawArrow(canvas, sbLeft, {1, 1});
    drawArrow(canvas, sbRight, {1, 9});
}

void TylScroller::press(QPoint point)
{
    current_ = point.y() < pWidth ? sbLeft : sbRight;
    if (!canScroll(current_))
        return;
    pressed_ = true;
    down_ = true;
    // Qt's implicit grab keeps the mouse with the scroller until the release.
    update();
}

void TylScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press(event->position().toPoint());
}

// Qt delivers the second of two quick presses as a double click, so without this handler that
// click would be lost.
void TylScroller::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press(event->position().toPoint());
}

void TylScroller::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const bool inside = insideButton(event->position().toPoint(), current_);
    if (inside != down_) {
        down_ = inside;
        update();
    }
}

void TylScroller::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press ends even when the pointer has left the button; down_ is false then and no step is
    // taken.
    pressed_ = false;
    if (!down_)
        return;
    down_ = false;
    SetPosition(range_.Position() + (current_ == sbLeft ? -change_ : change_));
}

}  // namespace SectorQuotes
