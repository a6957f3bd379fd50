/*
 * Draws the small pieces of text and background that the price panels share. The routines keep no
 * state: each text routine sets its own font and pen on the canvas and does not restore them, so a
 * caller that draws on must set its own again.
 */
#include "GraphKit/pricepanel/PanelText.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QFont>
#include <QPainter>

namespace GraphKit {

namespace {

constexpr std::int64_t PanelWholeLimit = 100000;

}  // namespace

void TPanelText::DrawIntegerValue(QPainter& canvas, std::int64_t x, std::int64_t y, std::int64_t value,
                                  ZorControl::TColor color, int decimalCount)
{
    QFont font(QStringLiteral("System"));
    font.setPointSize(12);
    canvas.setFont(font);
    canvas.setPen(ZorControl::colorOf(color));
    // Positions come in as 64-bit values and are clamped, so an extreme one cannot wrap round to
    // the other side.
    const int right = ZorControl::ClampToInt(x);
    const int top = ZorControl::ClampToInt(y);
    // The limit itself is still written whole: 100000 goes to TextOutRight, 100001 to the two-part
    // form.
    if (value > PanelWholeLimit || value < -PanelWholeLimit) {
        DrawTwoPartsFloatPoint(canvas, static_cast<double>(value), right, top, color, decimalCount, false, 2, 10);
        return;
    }
    TextOutRight(canvas, right, top, QString::number(value));
}

void TPanelText::DrawArrow(QPainter& canvas, int x, int y, ZorControl::TColor color, bool up)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(ZorControl::colorOf(color));
    ZorControl::textOut(canvas, x, y, up ? QStringLiteral("↑") : QStringLiteral("↓"));
}

void TPanelText::FillCanvasBack(QPainter& canvas, const QRect& rect, ZorControl::TColor panelColor)
{
    canvas.fillRect(rect.adjusted(1, 1, -1, -1), ZorControl::colorOf(panelColor));
}

}  // namespace GraphKit
