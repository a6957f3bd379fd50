#include "ZorControl/quote/l1cells/detail/NumberFormat.h"

#include "ZorControl/general/paint/detail/Fonts.h"
#include "ZorControl/quote/l1cells/detail/NoNumber.h"

#include "ZorShare100/DigitUtils.h"
#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <cmath>

namespace ZorControl {

namespace {

using ZorShare100::TUnitValue;

const QString kYi = QStringLiteral("亿");

TUnitValue scaled(double value, bool wanUnderYi)
{
    if (wanUnderYi)
        return ZorShare100::scaleToUnit(value, ZorShare100::UnitTables::QuoteWanUnderYi);
    return ZorShare100::scaleToUnit(value, ZorShare100::UnitTables::Quote);
}

QString zeroPadded(std::int64_t number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

struct TTwoParts {
    QString integer;
    QString digits;
};

// Two decimals (prices of accuracy 2 and percentages).
TTwoParts hundredths(double magnitude, int decimals)
{
    const std::int64_t n = classlib::roundToInt<std::int64_t>(magnitude * 100);
    const std::int64_t f = n % 100;
    TTwoParts parts{QString::number(n / 100), {}};
    switch (decimals) {
    case 1:
        // One digit, rounded by hand from the two kept; a value below ten is kept whole.
        parts.digits = QString::number(f < 10 ? f : f / 10 + (f % 10 > 4 ? 1 : 0));
        break;
    case 2:
        parts.digits = zeroPadded(f, 2);
        break;
    default:
        parts.digits = QString::number(n);
        break;
    }
    return parts;
}

// Three or four decimals (prices of accuracy 3 and 4); width is the number of decimals.
TTwoParts finerDecimals(double magnitude, int width, const QString& unit, int decimals)
{
    const std::int64_t scale = width == 3 ? 1'000 : 10'000;
    const std::int64_t n = classlib::roundToInt<std::int64_t>(magnitude * static_cast<double>(scale));
    const std::int64_t f = n % scale;
    TTwoParts parts{QString::number(n / scale), {}};
    if (unit == kYi)
        parts.digits = zeroPadded(f, 2);
    else if (unit.isEmpty())
        parts.digits = decimals != 0 ? zeroPadded(f, width) : QString::number(f);
    return parts;
}

TTwoParts twoParts(double v, const TUnitValue& scaledValue, const TNumberFormat& format)
{
    const double magnitude = std::fabs(v);
    if (format.isPercent || format.accuracy == 2)
        return hundredths(magnitude, format.decimals);
    if (format.accuracy == 3 || format.accuracy == 4)
        return finerDecimals(magnitude, format.accuracy, scaledValue.unit, format.decimals);
    return {};
}

}  // namespace

QString TNumberText::text() const
{
    QString result;
    for (const QString& piece : pieces)
        result.prepend(piece);
    return result;
}

TNumberText numberText(double value, const TNumberFormat& format)
{
    if (!std::isfinite(value))
        return {{noNumberText()}};

    const TUnitValue scaledValue = scaled(value, format.wanUnderYi);
    TTwoParts parts = twoParts(scaledValue.value, scaledValue, format);
    if (scaledValue.value < 0)
        parts.integer.prepend(QLatin1Char('-'));
    if (format.decimals > 0 && !parts.digits.isEmpty())
        parts.integer.append(QLatin1Char('.'));

    TNumberText number;
    if (!scaledValue.unit.isEmpty())
        number.pieces << scaledValue.unit;
    if (format.isPercent)
        number.pieces << QStringLiteral("%");
    if (!parts.digits.isEmpty())
        number.pieces << parts.digits;
    if (format.decimals > 0 && !parts.integer.isEmpty())
        number.pieces << parts.integer;
    return number;
}

TNumberText integerValueText(std::int64_t value, int accuracy)
{
    if (value > 100'000 || value < -100'000)
        return numberText(static_cast<double>(value), {.accuracy = accuracy});
    return {{QString::number(value)}};
}

QString amountText(double value)
{
    if (!std::isfinite(value))
        return noNumberText();
    return ZorShare100::TDigitUtils::FmtVolume(value);
}

int drawRightAligned(QPainter& canvas, const QString& text, int right, int y)
{
    const int left = right - textWidth(canvas, text);
    textOut(canvas, left, y, text);
    return left;
}

int drawNumberText(QPainter& canvas, const TNumberText& number, int right, int y)
{
    int x = right;
    for (const QString& piece : number.pieces)
        x = drawRightAligned(canvas, piece, x, y);
    return x;
}

int drawTwoPartsFloatPoint(QPainter& canvas, const QFont& font, double value, int right, int y, TColor color,
                           const TNumberFormat& format)
{
    canvas.setFont(font);
    canvas.setPen(colorOf(color));
    return drawNumberText(canvas, numberText(value, format), right, y);
}

}  // namespace ZorControl
