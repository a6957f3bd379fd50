/*
 * Paints the panel in layers, each over the last: title band with caption, title icon, rows,
 * bands, border, then the OnDraw handler. The height of the title picture sets where the rows
 * start, and is 0 without one. The setters defined here store the value and ask for a repaint.
 */
#include "ZorControl/general/panel/QmxPanelUnit.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

TQmxPanel::TQmxPanel(QWidget* parent) : QWidget(parent)
{
    resize(185, 41);
}

TQmxPanel::~TQmxPanel() = default;

void TQmxPanel::SetTitleCaption(const QString& value)
{
    titleCaption_ = value;
    update();
}

void TQmxPanel::SetTitleFont(const TFont& value)
{
    titleFont_ = value;
    update();
}

void TQmxPanel::SetRowIcon(const QImage& value)
{
    rows_.SetRowIcon(value);
    update();
}

int TQmxPanel::titleHeight() const
{
    return hasPicture(title_) ? title_.height() : 0;
}

void TQmxPanel::AdjustHeight()
{
    resize(width(), int(std::min<qint64>(qint64(titleHeight()) + rows_.Height(), TPanelRows::MaxHeight)));
}

void TQmxPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    canvas_ = &painter;
    paintTitle(painter);
    paintTitleIcon(painter);
    // The height is adjusted only after a paint that built the rows; the calls below read height()
    // again, so bands and border follow the new size.
    if (rows_.Paint(painter, titleHeight(), width(), height()) && !rows_.GetMarginBottom())
        AdjustHeight();
    rows_.PaintBands(painter, titleHeight(), width(), height(), highLightBKColor1_, highLightBKColor2_);
    drawBorderLines(painter, width(), height(), borderLines_, borderColor_);
    fireEvent(onDraw_, this);
    // The painter dies with this call, so the pointer must not outlast it.
    canvas_ = nullptr;
}

void TQmxPanel::paintTitle(QPainter& painter) const
{
    const int height = titleHeight();
    if (height > 0)
        painter.drawImage(QRect(0, 0, width(), height), title_);
    const QFont& font = titleFont_.font;
    painter.setFont(font);
    painter.setPen(colorOf(titleFont_.color));
    const int x = hasPicture(titleIcon_) ? titleIcon_.width() + 10 : 5;
    // pointSize() is -1 for a font sized in pixels, whose size is then taken as three quarters: 12
    // pixels count as 9.
    const int fontSize = font.pointSize() > 0 ? font.pointSize() : font.pixelSize() * 3 / 4;
    textOut(painter, x, (height - fontSize) / 2, titleCaption_);
    if (titleBotLine_) {
        painter.setPen(colorOf(pixelColor(title_, 0, 0)));
        panelLine(painter, QPoint(0, height - 1), QPoint(width() - 1, height - 1));
    }
}

void TQmxPanel::paintTitleIcon(QPainter& painter) const
{
    if (hasPicture(titleIcon_))
        drawPanelIcon(painter, QPoint(3, 3), titleIcon_);
}

}  // namespace ZorControl
