/*
 * Joins the scroll-bar model and its pictures to a widget. Mouse events go to the owner's handlers
 * first and then to the model, whose result applyPointer turns into repaints and into starts and
 * stops of the repeat timer. Drags and timer ticks both end in SetPosition, which fires OnChange
 * when the model has taken a new position. Since a handler may destroy the bar, no member is
 * touched after OnChange, and the press, move and release handlers go on only if FireOwnerEvent
 * reports the bar alive. The last pointer place and buttons are kept for the timer ticks, which
 * bring none of their own.
 */
#include "GraphKit/gridbase/ZorScrollBarX.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "ZorControl/general/paint/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace GraphKit {

namespace {

void guarded(const char* routine, auto&& body)
{
    GuardedHandler("unTZorScrollBarX", routine, std::forward<decltype(body)>(body));
}

constexpr int MaxScrollInterval = 9999;

}  // namespace

TZorScrollBarX::TZorScrollBarX(QWidget* parent) : QWidget(parent)
{
    repeat_.setInterval(DefaultScrollInterval);
    connect(&repeat_, &QTimer::timeout, this, &TZorScrollBarX::DoScrollTimer);
    // Without tracking Qt sends moves only while a button is held, and areas would not turn hot
    // under a passing pointer.
    setMouseTracking(true);
    resize(TScrollBarXPictures::SystemTileSize(), DefaultLength);
    recalculateAreas();
}

void TZorScrollBarX::SetKind(TScrollBarKind kind)
{
    if (kind == model_.GetKind())
        return;
    // The model must know the new kind before the resize, because a resize event lays the areas
    // out by it.
    model_.SetKind(kind);
    const int tile = TScrollBarXPictures::SystemTileSize();
    if (kind == sbVertical) {
        resize(tile, DefaultLength);
        pictures_.CutTrack(kind, width());
    } else {
        resize(DefaultLength, tile);
        pictures_.CutTrack(kind, height());
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so the areas are laid
    // out here as well.
    recalculateAreas();
    update();
}

void TZorScrollBarX::SetMin(int value)
{
    if (model_.SetMin(value))
        update();
}

void TZorScrollBarX::SetMax(int value)
{
    if (model_.SetMax(value))
        update();
}

void TZorScrollBarX::SetPosition(int value)
{
    if (!model_.SetPosition(value))
        return;
    // These three areas together span everything between the arrows, so the place the thumb has
    // left is repainted along with its new one.
    repaintAreas({saTrackDown, saScroller, saTrackUp});
    ScrollerChanged();
}

void TZorScrollBarX::ScrollerChanged()
{
    ZorControl::fireEvent(OnChange, this);
}

void TZorScrollBarX::SetScrollInterval(int value)
{
    // A value outside 1 to 9999 is ignored and the old interval stays.
    if (value >= 1 && value <= MaxScrollInterval)
        repeat_.setInterval(value);
}

void TZorScrollBarX::SetStyleBitmap(const QImage& bitmap)
{
    pictures_.SetStyle(bitmap, model_.GetKind());
    recalculateAreas();
}

void TZorScrollBarX::recalculateAreas() { model_.Layout(size(), pictures_.TileSize()); }

void TZorScrollBarX::resizeEvent(QResizeEvent* event)
{
    recalculateAreas();
    QWidget::resizeEvent(event);
}

void TZorScrollBarX::repaintAreas(const std::vector<TZorScrollbarArea>& areas)
{
    for (const TZorScrollbarArea area : areas)
        update(model_.AreaRect(area));
}

void TZorScrollBarX::paintEvent(QPaintEvent*)
{
    guarded("Paint", [this] {
        // The system's scroll-bar width may have changed since the last paint; the areas must then
        // be laid out for the new tile size before they are drawn.
        const int tileBefore = pictures_.TileSize();
        if (pictures_.NormaliseStyle() != tileBefore)
            recalculateAreas();
        QPainter painter(this);
        for (const TZorScrollbarArea area : ScrollBarAreas)
            paintArea(painter, area);
    });
}

void TZorScrollBarX::paintArea(QPainter& painter, TZorScrollbarArea area)
{
    const QRect rect = model_.AreaRect(area);
    const TAreaState state = model_.AreaState(area);
    switch (area) {
    case saArrowDown:
    case saArrowUp:
        painter.drawImage(rect.topLeft(), pictures_.Style(), pictures_.ArrowTile(model_.GetKind(), area, state));
        break;
    case saTrackDown:
    case saTrackUp:
        if (pictures_.Track().width() == 0)
            ZorControl::Canvas::FillRect(painter, rect, trackColor_);
        else
            painter.fillRect(rect, QBrush(pictures_.Track()));
        break;
    // Hot and pressed thumbs share one picture.
    case saScroller: painter.drawImage(rect.topLeft(), pictures_.Thumb(state != asCold)); break;
    case saNone: break;
    }
}

// Each move over the held area reports it as pressed again, hence the isActive test: restarting
// the timer would put off the next step for as long as the pointer keeps moving.
void TZorScrollBarX::applyPointer(const TScrollBarXModel::TPointerResult& result)
{
    if (result.stopRepeat)
        repeat_.stop();
    // The first step comes with the first tick, not with the press.
    if (result.pressed && *result.pressed != saScroller && !repeat_.isActive())
        repeat_.start();
    repaintAreas(result.changed);
}

void TZorScrollBarX::mousePressEvent(QMouseEvent* event)
{
    guarded("MouseDown", [&] {
        const QPoint point = event->position().toPoint();
        if (!FireOwnerEvent(*this, OnMouseDown, this, event->button(), event->modifiers(), point.x(), point.y()))
            return;
        lastPoint_ = point;
        lastButtons_ = event->buttons();
        applyPointer(model_.Press(point, event->buttons() & Qt::LeftButton));
    });
}

void TZorScrollBarX::mouseMoveEvent(QMouseEvent* event)
{
    guarded("MouseMove", [&] {
        const QPoint point = event->position().toPoint();
        if (FireOwnerEvent(*this, OnMouseMove, this, event->buttons(), event->modifiers(), point.x(), point.y()))
            moveOver(point, event->buttons());
    });
}

void TZorScrollBarX::moveOver(QPoint point, Qt::MouseButtons buttons)
{
    lastPoint_ = point;
    lastButtons_ = buttons;
    const bool leftButton = buttons & Qt::LeftButton;
    if (model_.DraggingThumb(leftButton)) {
        if (const auto position = model_.DragPosition(point))
            SetPosition(*position);
        // Leaves at once, as the OnChange handler run by SetPosition may have destroyed the bar.
        return;
    }
    applyPointer(model_.Move(point, leftButton));
}

void TZorScrollBarX::mouseReleaseEvent(QMouseEvent* event)
{
    guarded("MouseUp", [&] {
        const QPoint point = event->position().toPoint();
        if (!FireOwnerEvent(*this, OnMouseUp, this, event->button(), event->modifiers(), point.x(), point.y()))
            return;
        lastPoint_ = point;
        lastButtons_ = event->buttons();
        // Here button() is asked, unlike in the press handler: at a release buttons() no longer
        // contains the button let go.
        applyPointer(model_.Release(point, event->button() == Qt::LeftButton));
    });
}

void TZorScrollBarX::DoScrollTimer()
{
    guarded("DoScrollTimer", [this] { repeatStep(); });
}

void TZorScrollBarX::repeatStep()
{
    if (const auto position = model_.RepeatStep(lastPoint_)) {
        SetPosition(*position);
        return;
    }
    // The pointer has left the pressed area, or the thumb has moved under it. No mouse event
    // reports the second case, so the last move is replayed to bring the area states up to date.
    repeat_.stop();
    moveOver(lastPoint_, lastButtons_);
}

void TZorScrollBarX::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // The base class has to run before this handler, which may destroy the bar.
    guarded("CMMouseEnter", [this] { ZorControl::fireEvent(OnMouseIn, this); });
}

void TZorScrollBarX::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    guarded("CMMouseLeave", [this] {
        // The point lies outside the bar, which turns its areas cold, and passing no button keeps
        // the call from being taken for a thumb drag. As lastPoint_ it also makes a repeat still
        // running end at its next tick.
        moveOver(QPoint(-1, -1), Qt::NoButton);
        ZorControl::fireEvent(OnMouseOut, this);
    });
}

}  // namespace GraphKit
