/*
 * Paints the off-screen picture of one index slot. PaintSlot formats the three figures, measures
 * them to get their positions from SlotGeometryOf, then draws turnover, price and change;
 * ChangeColor chooses the colour of the last two and decides whether DrawChangeArrow is called.
 */
#include "StatusBarL2/statebar/SlotPainter.h"

#include "StatusBarL2/statebar/StatusBarGeometry.h"

#include "ZorControl/general/paint/Fonts.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>
#include <QPolygon>

namespace StatusBarL2 {
namespace {

const QString Yi = QStringLiteral("亿");

QString Figure(float value)
{
    return classlib::format(u" %.2f", {double(value)});
}

void UseFont(QPainter& canvas, const QFont& font, TColor color)
{
    canvas.setFont(font);
    canvas.setPen(ZorControl::colorOf(color));
}

}  // namespace

TColor ChangeColor(const TStatusBarLook& look, float change)
{
    // A change of 0, and a NaN, which fails both comparisons, take PriceSame.
    if (change > 0)
        return look.PriceUp;
    return change < 0 ? look.PriceDown : look.PriceSame;
}

void PaintSlot(QImage& picture, const QImage& background, const TZorStatusBarValues& values,
               const TStatusBarLook& look)
{
    QPainter canvas(&picture);
    const int width = picture.width();
    // The text block starts 8 pixels above the middle: a picture 24 high gives 4.
    const int top = picture.height() / 2 - 8;
    if (background.isNull())
        canvas.fillRect(picture.rect(), Qt::black);
    else
        canvas.drawImage(picture.rect(), background);

    const QString amount = Figure(values.Amount);
    const QString price = Figure(values.Price);
    const QString change = Figure(values.Change);
    // The font must be set before the widths are measured, because textWidth is given only the
    // canvas; the figures are later drawn in the same font.
    canvas.setFont(look.NormalFont);
    const TSlotGeometry at =
        SlotGeometryOf(width, ZorControl::textWidth(canvas, price), ZorControl::textWidth(canvas, change),
                       ZorControl::textWidth(canvas, amount));

    UseFont(canvas, look.CaptionFont, look.Volume);
    ZorControl::textOut(canvas, at.YiLeft, top + 3, Yi);
    UseFont(canvas, look.NormalFont, look.Volume);
    ZorControl::textOut(canvas, at.AmountLeft, top + 1, amount);

    const TColor color = ChangeColor(look, values.Change);
    UseFont(canvas, look.NormalFont, color);
    ZorControl::textOut(canvas, at.PriceLeft, top + 1, price);
    ZorControl::textOut(canvas, at.ChangeLeft, top + 1, change);
    // Price and change share the colour, and the arrow is left out when it equals PriceSame.
    if (color != look.PriceSame)
        DrawChangeArrow(canvas, at.ArrowLeft, top + 1, values.Change > 0, look.PriceDown);
}

void DrawChangeArrow(QPainter& canvas, int e, int y, bool rising, TColor fallingColor)
{
    const QColor color = rising ? QColor(Qt::red) : ZorControl::colorOf(fallingColor);
    canvas.setPen(QPen(color, 0));
    canvas.setBrush(color);
    // The head's tip row and the 2-pixel shaft, then the two pixels beside it.
    const int tip = rising ? y : y + 13;
    // With y at 10, a rising arrow has its tip at 10, its base at 13 and its shaft in rows 11 to
    // 21; a falling one has its tip at 23, its base at 20 and its shaft in rows 12 to 21.
    const int base = rising ? y + 3 : y + 10;
    canvas.drawPolygon(QPolygon({QPoint(e, base), QPoint(e + 3, tip), QPoint(e + 4, tip), QPoint(e + 7, base)}));
    const int shaftTop = rising ? y + 1 : y + 2;
    canvas.fillRect(QRect(e + 3, shaftTop, 2, y + 12 - shaftTop), color);
    const int side = rising ? y + 2 : y + 11;
    canvas.fillRect(QRect(e + 2, side, 1, 1), color);
    canvas.fillRect(QRect(e + 5, side, 1, 1), color);
    // The brush is cleared so that shapes drawn later on this canvas are not filled; the pen keeps
    // the arrow's colour.
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace StatusBarL2
