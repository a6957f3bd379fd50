/*
 * Paints a button with glyph and caption, follows the mouse over it, and runs the toggle logic of
 * a button group. The face is held in state_, the lasting toggle in down_, a press under way in
 * dragging_ and the hover in mouseInControl_; the event handlers change these and ask for a
 * repaint. paintEvent first brings state_ in line with the enabled flag, then draws the face, has
 * CalcButtonLayout place the parts, and draws glyph and caption. Group members settle who is down
 * through UpdateExclusive and ButtonPressed.
 */
#include "StatusBarL2/buttons/FlatButton.h"

#include "StatusBarL2/buttons/ThemeLook.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace StatusBarL2 {

namespace {

constexpr int PushFrameWidth = 2;

// A button held by the mouse and a toggled one look alike: both get the sunken frame and the
// shifted content.
bool IsPressed(TButtonState state)
{
    return state == TButtonState::bsDown || state == TButtonState::bsExclusive;
}

// The picture's part that covers the button from its top-left corner, unscaled.
QImage CoveringPart(const QImage& picture, QSize button)
{
    // Bounded by the picture, since copying beyond its edge would add pixels it does not have: a
    // 30x20 picture on a 22x23 button yields 22x20.
    return picture.copy(QRect(QPoint(), button.boundedTo(picture.size())));
}

}  // namespace

TZorFlatButton::TZorFlatButton(QWidget* parent, TFlatButtonEdition edition) : QWidget(parent), edition_(edition)
{
    setGeometry(0, 0, 22, 23);
    // Without tracking, move events come only while a mouse button is held, and mouseMoveEvent
    // could not pick up a missed hover.
    setMouseTracking(true);
    glyph_.SetOnChange([this] { update(); });
}

template <typename T>
void TZorFlatButton::StoreRepainting(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void TZorFlatButton::SetAllowAllUp(bool value)
{
    // The announcement carries the new value to the rest of the group, where ButtonPressed copies
    // it.
    allowAllUp_ = value;
    UpdateExclusive();
}

void TZorFlatButton::SetGroupIndex(int value)
{
    groupIndex_ = value;
    // Joining a group while down releases the button that was down there.
    UpdateExclusive();
}

void TZorFlatButton::SetDown(bool value)
{
    if (groupIndex_ == 0)
        value = false;
    // A down button refuses to go up by itself without allowAllUp_; it is released by
    // ButtonPressed, which writes down_ directly when another member goes down.
    if (value == down_ || (down_ && !allowAllUp_))
        return;
    down_ = value;
    if (value) {
        // During a mouse press the state is bsDown, and mouseReleaseEvent does the repaint itself
        // after this call.
        if (state_ == TButtonState::bsUp)
            update();
        state_ = TButtonState::bsExclusive;
        // Runs after down_ is set, because the other members read it from the sender.
        UpdateExclusive();
    } else {
        state_ = TButtonState::bsUp;
        update();
    }
}

void TZorFlatButton::SetFlat(bool value)
{
    StoreRepainting(flat_, value);
}

void TZorFlatButton::SetGlyph(const QImage& value)
{
    glyph_.SetGlyph(value);
}

void TZorFlatButton::SetLayout(TButtonLayout value)
{
    StoreRepainting(layout_, value);
}

void TZorFlatButton::SetMargin(int value)
{
    if (value >= -1)
        StoreRepainting(margin_, value);
}

void TZorFlatButton::SetNumGlyphs(int value)
{
    glyph_.SetNumGlyphs(value);
}

void TZorFlatButton::SetSpacing(int value)
{
    StoreRepainting(spacing_, value);
}

void TZorFlatButton::SetTransparent(bool value)
{
    StoreRepainting(transparent_, value);
}

void TZorFlatButton::SetColor(TColor value)
{
    StoreRepainting(color_, value);
}

void TZorFlatButton::SetCaption(const QString& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    // The old accelerator is released before the new one is grabbed, or it would go on triggering
    // this button. An id of 0 means none is held; "&Save" grabs Alt+S.
    if (shortcutId_ != 0)
        releaseShortcut(shortcutId_);
    const QKeySequence accelerator = QKeySequence::mnemonic(caption_);
    shortcutId_ = accelerator.isEmpty() ? 0 : grabShortcut(accelerator);
    update();
}

void TZorFlatButton::Click()
{
    ZorControl::fireEvent(onClick_, this);
}

void TZorFlatButton::UpdateExclusive()
{
    if (groupIndex_ == 0 || !parentWidget())
        return;
    for (auto* button : parentWidget()->findChildren<TZorFlatButton*>(Qt::FindDirectChildrenOnly))
        button->ButtonPressed(groupIndex_, *this);
}

void TZorFlatButton::ButtonPressed(int groupIndex, const TZorFlatButton& sender)
{
    if (groupIndex != groupIndex_ || &sender == this)
        return;
    // Only a sender that is down pushes this button up; a sender that merely changed its settings
    // passes on allowAllUp_ alone.
    if (sender.down_ && down_) {
        down_ = false;
        state_ = TButtonState::bsUp;
        update();
    }
    allowAllUp_ = sender.allowAllUp_;
}

bool TZorFlatButton::IsInside(QPoint point) const
{
    return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

void TZorFlatButton::UpdateTracking()
{
    if (!flat_ || !isEnabled())
        return;
    // Set when the mouse is elsewhere, so that the leave handling clears it,
    // and clear when it is here, so that the enter handling sets it.
    mouseInControl_ = QApplication::widgetAt(QCursor::pos()) != this;
    if (mouseInControl_)
        MouseLeft();
    else
        MouseEntered();
}

void TZorFlatButton::MouseEntered()
{
    // In the ButtonsSys edition a flat button does not light up while a widget has grabbed the
    // mouse. The themed edition records the hover in every case, even when disabled.
    if ((flat_ && !mouseInControl_ && isEnabled() && !QWidget::mouseGrabber()) || ThemesActive()) {
        mouseInControl_ = true;
        if (isEnabled())
            update();
    }
}

void TZorFlatButton::MouseLeft()
{
    // The ButtonsSys edition stays lit while it is dragged, even with the mouse outside;
    // UpdateTracking catches up after the release.
    if ((flat_ && mouseInControl_ && isEnabled() && !dragging_) || ThemesActive()) {
        mouseInControl_ = false;
        if (isEnabled())
            update();
    }
}

void TZorFlatButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    MouseEntered();
}

void TZorFlatButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    MouseLeft();
}

void TZorFlatButton::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    ZorControl::fireEvent(onMouseDown_, this, event->button(), event->modifiers(), point.x(), point.y());
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // A button that is already down keeps its bsExclusive face during the press.
    if (!down_) {
        state_ = TButtonState::bsDown;
        update();
    }
    dragging_ = true;
}

void TZorFlatButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    ZorControl::fireEvent(onMouseMove_, this, event->buttons(), event->modifiers(), point.x(), point.y());
    if (!dragging_) {
        if (!mouseInControl_)
            UpdateTracking();
        return;
    }
    // A toggled button keeps its face wherever the mouse goes; others rise when the mouse is
    // dragged off and sink again when it returns.
    TButtonState wanted = TButtonState::bsExclusive;
    if (!down_)
        wanted = IsInside(point) ? TButtonState::bsDown : TButtonState::bsUp;
    if (wanted != state_) {
        state_ = wanted;
        update();
    }
}

void TZorFlatButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    ZorControl::fireEvent(onMouseUp_, this, event->button(), event->modifiers(), point.x(), point.y());
    if (!dragging_)
        return;
    // Cleared before UpdateTracking runs below, since MouseLeft ignores a flat ButtonsSys button
    // that is still dragging.
    dragging_ = false;
    const bool doClick = IsInside(point);
    if (groupIndex_ == 0) {
        state_ = TButtonState::bsUp;
        mouseInControl_ = false;
        if (doClick)
            update();
    } else if (doClick) {
        SetDown(!down_);
        // SetDown does not repaint when it starts from bsDown, so the newly toggled face is
        // requested here.
        if (down_)
            update();
    } else {
        if (down_)
            state_ = TButtonState::bsExclusive;
        update();
    }
    // Comes after the toggle, so that the handler reads the new GetDown value.
    if (doClick)
        Click();
    // Looks up the mouse position afresh, as the click handler may have disabled the button or
    // brought another window under the mouse.
    UpdateTracking();
}

void TZorFlatButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class passes a double click on to mousePressEvent, so the second click also starts
    // a press and gets its own release.
    QWidget::mouseDoubleClickEvent(event);
    if (down_)
        ZorControl::fireEvent(onDblClick_, this);
}

bool TZorFlatButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
        if (isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible()) {
            // The accelerator fires the click handler only; down_ and state_ stay as they are.
            Click();
            return true;
        }
        break;
    case QEvent::ApplicationPaletteChange:
        // The disabled images have palette colours baked in, so they must be rebuilt and not just
        // drawn again.
        glyph_.Invalidate();
        glyph_.CreateButtonGlyph(state_);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TZorFlatButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        glyph_.CreateButtonGlyph(isEnabled() ? TButtonState::bsUp : TButtonState::bsDisabled);
        // Returns at once when the button was disabled; when it was enabled, this finds a mouse
        // that is already resting on it.
        UpdateTracking();
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}

void TZorFlatButton::SyncFaceWithEnabled()
{
    if (!isEnabled()) {
        state_ = TButtonState::bsDisabled;
        dragging_ = false;
    } else if (state_ == TButtonState::bsDisabled) {
        // Disabling overwrote state_, so the toggled face is recovered from down_.
        state_ = down_ && groupIndex_ != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
    }
}

bool TZorFlatButton::IsLit() const
{
    return IsPressed(state_) || (mouseInControl_ && state_ != TButtonState::bsDisabled);
}

bool TZorFlatButton::PaintFramePicture(QPainter& canvas) const
{
    if (frameUp_.width() <= 0 && frameDown_.width() <= 0)
        return false;
    // There is no picture for bsExclusive, so a toggled button gets its usual glyph and caption.
    const QImage* picture = nullptr;
    if (state_ == TButtonState::bsUp && ZorControl::hasPicture(frameUp_))
        picture = &frameUp_;
    else if (state_ == TButtonState::bsDown && ZorControl::hasPicture(frameDown_))
        picture = &frameDown_;
    if (!picture)
        return false;
    const QImage part = CoveringPart(*picture, size());
    ZorControl::drawTransparent(canvas, QRect(QPoint(), part.size()), part, PictureKey);
    return true;
}

void TZorFlatButton::paintEvent(QPaintEvent*)
{
    // state_ follows the enabled flag only here, so between a change and the next paint GetState
    // still answers the old face.
    SyncFaceWithEnabled();
    QPainter canvas(this);
    canvas.setFont(font());
    QRect face = rect();
    if (!flat_) {
        const QBrush buttonFace = palette().button();
        qDrawWinButton(&canvas, face, palette(), IsPressed(state_), &buttonFace);
        face.adjust(PushFrameWidth, PushFrameWidth, -PushFrameWidth, -PushFrameWidth);
    } else if (IsLit()) {
        // The picture stands for the whole face, so nothing else is drawn over it.
        if (PaintFramePicture(canvas))
            return;
    } else if (!transparent_) {
        canvas.fillRect(face, ZorControl::colorOf(color_));
    }
    if (flat_)
        face.adjust(1, 1, -1, -1);

    TButtonLayoutInput input;
    input.client = face;
    input.offset = IsPressed(state_) ? QPoint(1, 1) : QPoint();
    input.glyph = glyph_.CellSize();
    input.caption = CaptionSize();
    input.layout = layout_;
    input.margin = margin_;
    input.spacing = spacing_;
    input.shiftCaption = !ThemesActive();
    // A flat 22x23 button with a 16x16 glyph, no caption and margin -1 has a 20x21 face at (1,1).
    // The glyph starts at (20-16+1)/2 = 2 and (21-16+1)/2 = 3 within it, so at (3,4), or at (4,5)
    // when pressed.
    const TButtonPlacement placement = CalcButtonLayout(input);
    PaintGlyph(canvas, placement.glyphPos);
    PaintCaption(canvas, placement.textBounds);
}

QSize TZorFlatButton::CaptionSize() const
{
    if (caption_.isEmpty())
        return {0, 0};
    // Measured with the single-line and mnemonic flags that PaintCaption draws with, so that the
    // "&" takes no room.
    return fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, caption_);
}

void TZorFlatButton::PaintGlyph(QPainter& canvas, QPoint pos)
{
    const QImage image = glyph_.StateImage(state_);
    if (image.isNull())
        return;
    const QRect target(pos, image.size());
    if (ThemesActive()) {
        style()->drawItemPixmap(&canvas, target, Qt::AlignCenter, QPixmap::fromImage(image));
        return;
    }
    // The parts left out of the image show this fill; a toggled button keeps the face already
    // painted beneath.
    if (!transparent_ && state_ != TButtonState::bsExclusive)
        canvas.fillRect(target, ZorControl::colorOf(ZorControl::clBtnFace));
    canvas.drawImage(pos, image);
}

void TZorFlatButton::PaintCaption(QPainter& canvas, const QRect& bounds) const
{
    if (caption_.isEmpty())
        return;
    constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    canvas.setBrush(Qt::NoBrush);
    if (state_ == TButtonState::bsDisabled) {
        // The light copy goes first, one pixel right and down, so that the dark text covers it and
        // leaves a light edge, like the embossed glyph.
        canvas.setPen(palette().color(QPalette::Light));
        canvas.drawText(bounds.translated(1, 1), flags, caption_);
        canvas.setPen(palette().color(QPalette::Dark));
    } else {
        canvas.setPen(palette().color(QPalette::ButtonText));
    }
    canvas.drawText(bounds, flags, caption_);
}

}  // namespace StatusBarL2
