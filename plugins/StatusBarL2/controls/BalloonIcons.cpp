/*
 * Paints the balloon icons in code instead of loading them. balloonIcon picks a drawing function
 * by name and runs it on a transparent image whose painter is scaled, so the drawing functions
 * work in grid units whatever BalloonIconSize is.
 */
#include "StatusBarL2/controls/detail/BalloonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace StatusBarL2 {

namespace {

// The icons are drawn on a 16-unit grid and scaled to BalloonIconSize.
constexpr qreal Grid = 16.0;

const QColor InfoBlue(0x1E, 0x64, 0xC8);
const QColor ErrorRed(0xD8, 0x22, 0x22);
const QColor WarningAmber(0xF5, 0xC2, 0x1B);
const QColor WarningEdge(0x9A, 0x6A, 0x00);

// A round body with a white rim.
void roundBody(QPainter& painter, const QColor& fill)
{
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(fill);
    // The half-unit inset leaves room for half the pen's width, so the rim ends exactly at the
    // grid's edge.
    painter.drawEllipse(QRectF(0.5, 0.5, Grid - 1, Grid - 1));
}

void drawInfo(QPainter& painter)
{
    roundBody(painter, InfoBlue);
    // roundBody leaves its white pen set, which would thicken the dot and the stem.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(6.75, 3, 2.5, 2.5));
    painter.drawRect(QRectF(6.75, 6.5, 2.5, 6.5));
}

void drawError(QPainter& painter)
{
    roundBody(painter, ErrorRed);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void drawWarning(QPainter& painter)
{
    QPainterPath triangle;
    triangle.moveTo(8, 1);
    triangle.lineTo(15.2, 14.5);
    triangle.lineTo(0.8, 14.5);
    triangle.closeSubpath();
    // Round joins keep the edge within half a unit of each corner: the right one, at 15.2, reaches
    // 15.7 and stays on the grid.
    painter.setPen(QPen(WarningEdge, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(WarningAmber);
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(7.1, 5, 1.8, 5.2));
    painter.drawEllipse(QRectF(7, 11.2, 2, 2));
}

}  // namespace

// Case does not matter; an empty or unknown name gives a null image, which callers can test for.
QImage balloonIcon(QStringView name)
{
    void (*draw)(QPainter&) = nullptr;
    if (name.compare(u"INFO", Qt::CaseInsensitive) == 0)
        draw = drawInfo;
    else if (name.compare(u"ERROR", Qt::CaseInsensitive) == 0)
        draw = drawError;
    else if (name.compare(u"WARNING", Qt::CaseInsensitive) == 0)
        draw = drawWarning;
    if (!draw)
        return {};
    QImage icon(BalloonIconSize, BalloonIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(BalloonIconSize / Grid, BalloonIconSize / Grid);
    draw(painter);
    return icon;
}

}  // namespace StatusBarL2
