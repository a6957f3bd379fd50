/*
 * Draws the slider and turns mouse positions into its value. A press only starts a drag; moves and
 * the release pass their x to RedrawVolume, which converts it to a value for SetVolume. SetVolume
 * stores the value, asks for a repaint and then calls the change handler, whether the change came
 * from the mouse or from code.
 */
#include "StatusBarL2/buttons/SpeedSlider.h"

#include "StatusBarL2/buttons/ThemeLook.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace StatusBarL2 {

namespace {

constexpr int MaxVolume = 100;

// The target rectangle has the picture's own size, so nothing is scaled.
void DrawAt(QPainter& canvas, QPoint topLeft, const QImage& picture)
{
    ZorControl::drawTransparent(canvas, QRect(topLeft, picture.size()), picture, PictureKey);
}

}  // namespace

TzorMiscProgressBar::TzorMiscProgressBar(QWidget* parent)
    : QWidget(parent), labelColor_(ThemeColorOr(QStringLiteral("JR_TitleFontColor"), ZorControl::clWindowText))
{
    setProperty("Tag", 99);
    // paintEvent fills the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    resize(49, 16);
    setFont(QFont(QStringLiteral("宋体"), 9));
}

void TzorMiscProgressBar::SetVolume(int value)
{
    if (value == volume_)
        return;
    volume_ = std::min(value, MaxVolume);
    update();
    // Fired after the value is stored, so a handler that calls GetVolume gets the new one.
    ZorControl::fireEvent(onChange_, this);
}

void TzorMiscProgressBar::SetBackground(const QImage& picture)
{
    background_ = picture;
    update();
}

void TzorMiscProgressBar::SetTransparent(bool value)
{
    transparent_ = value;
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
}

void TzorMiscProgressBar::SetVolumeColor(TColor value)
{
    volumeColor_ = value;
    update();
}

void TzorMiscProgressBar::SetVolumeHot(TColor value)
{
    volumeHot_ = value;
    update();
}

void TzorMiscProgressBar::SetColor(TColor value)
{
    color_ = value;
    update();
}

void TzorMiscProgressBar::RedrawVolume(int x)
{
    const int track = width() - 2 * margin_;
    if (track <= 0)
        return;
    const int last = width() - margin_ - 2;
    // Holds the position between the left margin and two pixels before the track's right end. With
    // width 49 and margin 0, x 24 gives 24 * 100 / 49 = 48, and x 60 is held at 47 and gives 95.
    const int p = x < margin_ ? margin_ : x > last ? last : x;
    SetVolume(int(std::trunc(double(p - margin_) * MaxVolume / track)));
}

void TzorMiscProgressBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = true;
}

void TzorMiscProgressBar::mouseMoveEvent(QMouseEvent* event)
{
    // Moves also arrive while another button is held, so the flag decides, not the event.
    if (dragging_)
        RedrawVolume(event->position().toPoint().x());
}

void TzorMiscProgressBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    // Cleared before the value is set, so a change handler run from there no longer finds a drag
    // in progress.
    dragging_ = false;
    RedrawVolume(event->position().toPoint().x());
}

void TzorMiscProgressBar::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), ZorControl::colorOf(color_));
    canvas.setFont(font());
    canvas.setPen(ZorControl::colorOf(labelColor_));
    ZorControl::textOut(canvas, 0, 0, QStringLiteral("慢"));
    const int pictureTop = marginEdge_ - 1;
    if (ZorControl::hasPicture(background_))
        DrawAt(canvas, QPoint(margin_, pictureTop), background_);
    ZorControl::textOut(canvas, width() - margin_ + 2, 0, QStringLiteral("快"));
    // With width 49, margin 0 and value 30 this is 14; an indicator 8 wide then starts at x 10,
    // centred on the value. It is drawn last, on top of the track.
    const int travel = int(std::trunc(double(width() - 2 * margin_) * volume_ / MaxVolume));
    DrawAt(canvas, QPoint(margin_ + travel - indicator_.width() / 2, pictureTop), indicator_);
}

}  // namespace StatusBarL2
