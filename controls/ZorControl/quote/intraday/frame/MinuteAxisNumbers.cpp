#include "ZorControl/quote/intraday/frame/detail/MinuteAxisNumbers.h"

#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/general/paint/detail/Fonts.h"
#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace ZorControl {

namespace {

using namespace Canvas;

constexpr int PercentRoom = 9;

struct TScaled {
    double magnitude = 0;
    QString unit;
};

TScaled magnitudeIn(double value, std::span<const ZorShare100::TUnitStep> table)
{
    ZorShare100::TUnitValue scaled = ZorShare100::scaleToUnit(value, table);
    return {std::fabs(scaled.value), std::move(scaled.unit)};
}

TScaled axisScaled(double value)
{
    return magnitudeIn(value, ZorShare100::UnitTables::WanYi);
}

TScaled titleScaled(double value)
{
    return magnitudeIn(value, ZorShare100::UnitTables::Quote);
}

QString signOf(double value, std::int64_t shown)
{
    return value < 0 && shown != 0 ? QStringLiteral("-") : QString();
}

TAxisNumberParts wholeText(double value, const TScaled& scaled)
{
    const auto whole = classlib::roundHalfEven(scaled.magnitude);
    const QString digits = whole ? QString::number(*whole) : classlib::formatFloat(u"###0", scaled.magnitude);
    return {signOf(value, whole.value_or(1)) + digits, {}, scaled.unit, true};
}

// The magnitude rounded to `digits` decimals, split at the point.
TAxisNumberParts fractionText(double value, const TScaled& scaled, int digits)
{
    std::int64_t power = 1;
    for (int i = 0; i < digits; ++i)
        power *= 10;
    const std::int64_t all = classlib::roundToInt<std::int64_t>(scaled.magnitude * double(power));
    const QString fraction =
        digits > 0 ? QStringLiteral("%1").arg(all % power, digits, 10, QLatin1Char('0')) : QString();
    return {signOf(value, all) + QString::number(all / power), fraction, scaled.unit, false};
}

// One decimal from the hundredths, carrying into the integer.
TAxisNumberParts tenthsText(double value, const TScaled& scaled)
{
    const std::int64_t hundredths = classlib::roundToInt<std::int64_t>(scaled.magnitude * 100);
    const std::int64_t tenths = hundredths / 10 + (hundredths % 10 > 4 ? 1 : 0);
    return {signOf(value, tenths) + QString::number(tenths / 10), QString::number(tenths % 10), scaled.unit,
            false};
}

int decimalsOf(bool percent, int kind)
{
    if (percent)
        return 2;
    return kind == 3 || kind == 4 ? kind : 2;
}

QFont systemFont(int points, bool bold)
{
    QFont font(QStringLiteral("System"), points);
    font.setBold(bold);
    return font;
}

// Draws the parts right to left from x: unit, percent sign, fraction, integer.
// A smaller fraction font shares the integer's bottom.
void drawParts(QPainter& canvas, int x, int y, bool percent, const TAxisNumberParts& text, const QFont& fractionFont,
               TColor color)
{
    canvas.setPen(colorOf(color));
    const QFont integerFont = systemFont(10, true);
    canvas.setFont(integerFont);
    const int integerHeight = canvas.fontMetrics().height();
    const int unitWidth = textWidth(canvas, text.unit);
    const int room = percent ? PercentRoom : 0;
    TextOutRight(canvas, x, text.unit, y);
    if (text.whole) {
        TextOutRight(canvas, x - room - unitWidth - 1, text.integer, y);
        return;
    }
    const int fractionRight = x - room - unitWidth;
    if (percent)
        textOut(canvas, fractionRight, y, QStringLiteral("%"));
    int integerRight = fractionRight;
    if (!text.fraction.isEmpty()) {
        canvas.setFont(fractionFont);
        const int lower = std::max(integerHeight - canvas.fontMetrics().height(), 0);
        TextOutRight(canvas, fractionRight, text.fraction, y + lower);
        integerRight -= textWidth(canvas, text.fraction);
        canvas.setFont(integerFont);
    }
    TextOutRight(canvas, integerRight, text.fraction.isEmpty() ? text.integer : text.integer + QLatin1Char('.'), y);
}

}  // namespace

TAxisNumberParts TwoPartsFloat0Text(bool percent, int kind, double value)
{
    const TScaled scaled = axisScaled(value);
    if (scaled.magnitude >= 1000)
        return wholeText(value, scaled);
    return fractionText(value, scaled, decimalsOf(percent, kind));
}

TAxisNumberParts TwoPartsFloatText(int type, bool percent, int kind, double value)
{
    const TScaled scaled = titleScaled(value);
    if (scaled.magnitude >= 1000)
        return wholeText(value, scaled);
    if (percent || (kind != 3 && kind != 4)) {
        switch (type) {
        case 1: return tenthsText(value, scaled);
        case 2: return fractionText(value, scaled, 2);
        default: return fractionText(value, scaled, 0);
        }
    }
    if (scaled.unit.isEmpty())
        return fractionText(value, scaled, 3);
    return fractionText(value, scaled, scaled.unit == QStringLiteral("亿") ? 2 : 0);
}

void DrawTwoPartsFloat0Point(QPainter& canvas, int x, bool percent, int kind, TColor color, int y, double value)
{
    drawParts(canvas, x, y, percent, TwoPartsFloat0Text(percent, kind, value), systemFont(10, true), color);
}

void DrawTwoPartsFloatPoint(QPainter& canvas, int x, int fractionFontSize, int type, bool percent, int kind,
                            TColor color, int y, double value)
{
    drawParts(canvas, x, y, percent, TwoPartsFloatText(type, percent, kind, value),
              systemFont(fractionFontSize, false), color);
}

}  // namespace ZorControl
