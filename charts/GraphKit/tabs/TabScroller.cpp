/*
 * Draws one arrow button and turns a left press and release over it into a single step of its
 * group's position. The press arms the button, moves while it is held switch the pressed look, and
 * the release disarms it and steps the group by Change. The group is found by its index in the
 * strip on each use, so no pointer to it is kept between events.
 */
#include "GraphKit/tabs/TabScroller.h"

#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/tabs/TabParam.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace GraphKit::composite {

TScroller::TScroller(TScrollBtn direction, TCompositeTabs& strip)
    : QWidget(&strip)
    , strip_(strip)
    , direction_(direction)
{
    // Qt then does not erase the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(Size);
}

TTabParam* TScroller::GetTabParam() const
{
    return strip_.GetTabParam(groupIndex_);
}

void TScroller::SetTabParam(TTabParam* group)
{
    groupIndex_ = strip_.IndexOfTabParam(group);
    // Replaces whatever handler OnClick held. The group is looked up when the click comes, not
    // captured here.
    OnClick = [this](QObject*) {
        if (TTabParam* group = GetTabParam())
            group->ScrollClick();
    };
}

void TScroller::SetDisable(bool value)
{
    if (std::exchange(disable_, value) != value)
        update();
}

void TScroller::SetColor(ZorControl::TColor value)
{
    color_ = value;
    update();
}

bool TScroller::CanScroll() const
{
    const TTabParam* group = GetTabParam();
    if (!group)
        return false;
    // With a range of 0 to 4 and the position at 0, only the right arrow can scroll; at 4, only
    // the left one.
    if (direction_ == ZorControl::sbRight)
        return group->GetPosition() < group->GetMax();
    return group->GetMin() < group->GetPosition();
}

void TScroller::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    ZorControl::Canvas::FillRect(canvas, rect(), color_);
    const bool enabled = !disable_ && CanScroll();
    ZorControl::PaintScrollArrow(picture_, direction_, pressed_ && inside_, color_,
                                 enabled ? BtnEnableColor : BtnDisableColor);
    canvas.drawImage(0, 0, picture_);
}

void TScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || disable_ || !CanScroll())
        return;
    pressed_ = true;
    inside_ = true;
    update();
}

void TScroller::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so without this every other click of a
    // quick series would be lost.
    mousePressEvent(event);
}

bool TScroller::hits(QPoint point) const
{
    // The outermost pixels do not count as a hit.
    return ZorControl::EdgeRect(1, 1, width() - 2, height() - 2).contains(point);
}

void TScroller::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    const bool inside = hits(event->position().toPoint());
    if (std::exchange(inside_, inside) != inside)
        update();
}

void TScroller::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || disable_)
        return;
    GuardedHandler("unTCompositeTabs", "TScroller.MouseUp", [&] {
        // Judged from the release point itself, and before pressed_ is cleared, since a release
        // without an accepted press must not step.
        inside_ = pressed_ && hits(event->position().toPoint());
        pressed_ = false;
        release();
    });
}

// A release over the button steps its group and reports the click.
void TScroller::release()
{
    update();
    TTabParam* group = GetTabParam();
    if (!inside_ || !group)
        return;
    inside_ = false;
    // Worked out in 64 bits, so neither negating Change nor adding it to the position can overflow
    // before the clamp.
    const qint64 step = direction_ == ZorControl::sbLeft ? -qint64(Change) : qint64(Change);
    group->SetPosition(ZorControl::ClampToInt(group->GetPosition() + step));
    ZorControl::fireEvent(OnClick, this);
}

}  // namespace GraphKit::composite
