/*
 * Draws a button whose picture, colour and font depend on whether it is selected, hovered or
 * neither, and keeps one selection per group among the children of a parent. Setters and mouse
 * events change the stored state and then call pickLook, which sets the widget's font and
 * schedules a repaint; painting works the look out afresh. Selecting a button deselects its group
 * siblings before its own status handler runs. Handlers may destroy buttons, so guarded pointers
 * are checked after such calls.
 */
#include "ZorControl/general/glyphbutton/detail/ZORGlyphButton.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"

#include "classlib/DelphiMath.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPointer>

#include <vector>

namespace ZorControl {

namespace {

// (extent - part) / 2 to the nearest whole number, halves to the even one.
int centred(int extent, int part)
{
    // With extent 30, a part of 25 gives 2.5 and so 2, while a part of 23 gives 3.5 and so 4. A
    // part larger than the extent gives a negative start, cutting the text at both ends.
    return classlib::roundToInt((extent - part) / 2.0);
}

}  // namespace

TZORGlyphButton::TZORGlyphButton(QWidget* parent)
    : QWidget(parent),
      txtFont_{font(), clWhite},
      seltxtFont_{font(), clRed},
      hovertxtFont_{font(), clWhite}
{
    resize(150, 30);
    setAutoFillBackground(true);
    // Going through the setter also fills the palette, from which the automatic background is
    // painted.
    SetBgcolor(clBtnFace);
}

TZORGlyphButton::Look TZORGlyphButton::currentLook() const
{
    // Selection is tested first and so wins over hovering. The look refers to the button's own
    // pictures and fonts, so it must not outlive the button or be kept across a setter.
    if (selected_)
        return {selbgPicture_, selBgColor_, seltxtFont_};
    if (hovered_)
        return {hoverbgPicture_, hoverBgcolor_, hovertxtFont_};
    return {bgPicture_, bgcolor_, txtFont_};
}

void TZORGlyphButton::pickLook()
{
    setFont(currentLook().font.font);
    update();
}

void TZORGlyphButton::SetSelected(bool value)
{
    if (selected_ == value)
        return;
    selected_ = value;
    // While selected, the button ignores the pointer leaving, so the hover flag may be out of date
    // by now; clearing it brings back the normal look.
    if (!value)
        hovered_ = false;
    pickLook();
    const QPointer<TZORGlyphButton> alive(this);  // a sibling's handler may free this button
    if (value && parentWidget())
        deselectGroupSiblings();
    if (alive)
        fireEvent(onStatusChange_, this);
}

void TZORGlyphButton::deselectGroupSiblings()
{
    // Handlers of the siblings may add or remove controls of the parent.
    std::vector<QPointer<TZORGlyphButton>> siblings;
    // The siblings are collected before any is deselected because a handler that changes the
    // parent's children would upset this loop.
    for (QObject* child : parentWidget()->children())
        if (auto* button = dynamic_cast<TZORGlyphButton*>(child); button && button != this)
            siblings.emplace_back(button);
    for (const auto& sibling : siblings)
        if (sibling && sibling->mutexGroupName_ == mutexGroupName_)
            sibling->SetSelected(false);
}

void TZORGlyphButton::SetBgcolor(TColor value)
{
    bgcolor_ = value;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colorOf(value));
    setPalette(colours);
    pickLook();
}

void TZORGlyphButton::SetSelBgColor(TColor value)
{
    selBgColor_ = value;
    pickLook();
}

void TZORGlyphButton::SetHoverBgcolor(TColor value)
{
    hoverBgcolor_ = value;
    pickLook();
}

void TZORGlyphButton::SetTxtFont(const TFont& value)
{
    txtFont_ = value;
    pickLook();
}

void TZORGlyphButton::SetSeltxtFont(const TFont& value)
{
    seltxtFont_ = value;
    pickLook();
}

void TZORGlyphButton::SetHovertxtFont(const TFont& value)
{
    hovertxtFont_ = value;
    pickLook();
}

void TZORGlyphButton::SetBgpicTransParent(bool value)
{
    bgpicTransParent_ = value;
    update();
}

void TZORGlyphButton::SetBgPicture(const QImage& value)
{
    bgPicture_ = value;
    pickLook();
}

void TZORGlyphButton::SetSelbgPicture(const QImage& value)
{
    selbgPicture_ = value;
    pickLook();
}

void TZORGlyphButton::SetHoverbgPicture(const QImage& value)
{
    hoverbgPicture_ = value;
    pickLook();
}

void TZORGlyphButton::SetCaption(const QString& value)
{
    caption_ = value;
    pickLook();
}

void TZORGlyphButton::SetMutexGroupName(const QString& value)
{
    // Selections are left alone: two selected buttons given the same name both stay selected until
    // another selection in the group settles it.
    mutexGroupName_ = value;
}

void TZORGlyphButton::setHovered(bool value)
{
    if (selected_)
        return;
    hovered_ = value;
    pickLook();
}

void TZORGlyphButton::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QWidget::enterEvent(event);
    fireEvent(onMouseEnter_, this);
}

void TZORGlyphButton::leaveEvent(QEvent* event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
    fireEvent(onMouseLeave_, this);
}

// Taking the press makes the release come to this button.
void TZORGlyphButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TZORGlyphButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<TZORGlyphButton> alive(this);  // the status handler may free this button
    // On a button already selected this does nothing and fires no status change, but the mouse-up
    // handler below still runs.
    SetSelected(true);
    if (!alive)
        return;
    const QPoint at = event->position().toPoint();
    fireEvent(onMouseUp_, this, event->button(), event->modifiers(), at.x(), at.y());
}

void TZORGlyphButton::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    const Look look = currentLook();
    paintBackground(canvas, look);
    paintCaption(canvas, look);
}

void TZORGlyphButton::paintBackground(QPainter& canvas, const Look& look) const
{
    // The look's colour is used only without a picture; behind a picture's left-out pixels the
    // palette's background shows, even when hovered or selected.
    if (!hasPicture(look.picture))
        canvas.fillRect(rect(), colorOf(look.color));
    else if (bgpicTransParent_)
        drawPicture(canvas, rect(), look.picture, pixelColor(look.picture, 0, 0));
    else
        canvas.drawImage(rect(), look.picture);
}

void TZORGlyphButton::paintCaption(QPainter& canvas, const Look& look) const
{
    canvas.setFont(look.font.font);
    canvas.setPen(colorOf(look.font.color));
    // The metrics must be taken after the font is set, or the caption would be centred by another
    // font's height.
    const QFontMetrics metrics = canvas.fontMetrics();
    textOut(canvas, centred(width(), textWidth(canvas, caption_)), centred(height(), metrics.height()),
            caption_);
}

}  // namespace ZorControl
