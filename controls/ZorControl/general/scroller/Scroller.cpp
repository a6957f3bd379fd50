/*
 * Draws a pair of arrow buttons and steps a position while one of them is held. A press picks the
 * half of the widget under the pointer and starts a timer if the position can still move that way;
 * each tick runs RepeatStep, which goes through SetPosition to clamp, repaint and fire OnClick.
 * tracking_ says that a button is held and pressedInside_ that the pointer is over its half, so
 * leaving the half pauses the stepping and coming back resumes it. Release and hiding both end in
 * endRepeat.
 */
#include "ZorControl/general/scroller/Scroller.h"

#include "ZorControl/general/paint/Canvas.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <limits>

namespace ZorControl {

TScroller::TScroller(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the widget before a paint, so Paint has to fill the whole rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(16, 13);
}

TScroller::~TScroller() = default;

// A bound is taken only while Min stays below Max, so the order of calls counts: from the initial
// 0 .. 0, SetMin(5) is refused, but SetMax(10) followed by SetMin(5) gives 5 .. 10.
void TScroller::SetMin(int value)
{
    range_.SetMin(value);
}

void TScroller::SetMax(int value)
{
    range_.SetMax(value);
}

void TScroller::SetPosition(int value)
{
    if (!range_.SetPosition(value))
        return;
    update();
    fireEvent(OnClick, this);
}

void TScroller::SetDisable(bool value)
{
    if (disable_ == value)
        return;
    disable_ = value;
    update();
}

void TScroller::SetDrawVerLine(bool value)
{
    if (drawVerLine_ == value)
        return;
    drawVerLine_ = value;
    update();
}

void TScroller::SetColor(TColor value)
{
    color_ = value;
    update();
}

void TScroller::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}

void TScroller::Paint(QPainter& canvas)
{
    Canvas::FillRect(canvas, rect(), color_);
    drawArrow(canvas, sbLeft, 1);
    if (drawVerLine_)
        Canvas::VertLine(canvas, width() / 2 - 1, btnEnableColor_, 2, height() - 2);
    drawArrow(canvas, sbRight, width() / 2 + 2);
}

void PaintScrollArrow(QImage& picture, TScrollBtn side, bool pressed, TColor background, TColor color)
{
    // With ay = 2 the left arrow's columns run from y 5 to 7 at i = 0 and widen to y 2 to 10 at i
    // = 3; the right arrow takes the same columns in reverse.
    const int ax = pressed ? 1 : 0;
    const int ay = pressed ? 3 : 2;
    picture.fill(colorOf(background));
    QPainter bitmap(&picture);
    for (int i = 0; i < 4; ++i) {
        if (side == sbLeft)
            Canvas::VertLine(bitmap, ax + i, color, ay - i + 3, ay + i + 5);
        else
            Canvas::VertLine(bitmap, ax + i, color, ay + i, ay - i + 8);
    }
}

void TScroller::drawArrow(QPainter& canvas, TScrollBtn side, int left)
{
    // An arrow also takes the disabled colour when the position has reached the bound on its side.
    const bool enabled = !disable_ && (side == sbLeft ? CanScrollLeft() : CanScrollRight());
    const bool down = tracking_ && pressedInside_ && pressed_ == side;
    PaintScrollArrow(arrow_, side, down, color_, enabled ? btnEnableColor_ : btnDisableColor_);
    canvas.drawImage(left, 0, arrow_);
}

void TScroller::DoMouseDown(int x)
{
    if (disable_)
        return;
    pressed_ = x < width() / 2 ? sbLeft : sbRight;
    if (!(pressed_ == sbLeft ? CanScrollLeft() : CanScrollRight()))
        return;
    tracking_ = true;
    pressedInside_ = true;
    // The press itself moves nothing; the first step comes with the first tick, RepeatMs later.
    timer_.start(RepeatMs, this);
    update();
}

bool TScroller::inPressedHalf(QPoint point) const
{
    const int half = width() / 2;
    if (point.y() < 0 || point.y() >= height())
        return false;
    return pressed_ == sbLeft ? point.x() >= 0 && point.x() <= half : point.x() > half && point.x() < width();
}

void TScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        DoMouseDown(event->position().toPoint().x());
}

void TScroller::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TScroller::mouseMoveEvent(QMouseEvent* event)
{
    if (disable_ || !tracking_)
        return;
    const bool inside = inPressedHalf(event->position().toPoint());
    if (inside != pressedInside_) {
        pressedInside_ = inside;
        update();
    }
}

void TScroller::mouseReleaseEvent(QMouseEvent* event)
{
    // a release always ends the repeat, also outside the pressed half or
    // after the scroller was disabled while the button was held
    if (event->button() == Qt::LeftButton)
        endRepeat();
}

// A hidden scroller gets no release of the button held on it.
void TScroller::hideEvent(QHideEvent* event)
{
    endRepeat();
    QWidget::hideEvent(event);
}

void TScroller::endRepeat()
{
    tracking_ = false;
    timer_.stop();
    if (pressedInside_) {
        pressedInside_ = false;
        update();
    }
}

void TScroller::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        RepeatStep();
    else
        QWidget::timerEvent(event);
}

void TScroller::RepeatStep()
{
    // The timer keeps running while the pointer is outside the pressed half or the scroller is
    // disabled; those ticks do nothing, so stepping resumes without a new press.
    if (disable_ || !pressedInside_ || !tracking_)
        return;
    try {
        // a step past the integer range stops at its bound rather than wrapping round
        const qint64 step = pressed_ == sbLeft ? -qint64(change_) : qint64(change_);
        // With Max 10, position 9 and a change of 3, 12 is passed on and SetPosition clamps it to
        // 10.
        SetPosition(int(std::clamp<qint64>(GetPosition() + step, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max())));
    } catch (const std::exception& error) {
        ZorPlugInterface::WriteDebug(
            QStringLiteral("GraphKit.bpl->unTScroller->WMTimer 发生错误!错误信息:") + QString::fromUtf8(error.what()));
        // an exception must not leave a Qt event handler: the repeat ends here
        timer_.stop();
    }
}

}  // namespace ZorControl
