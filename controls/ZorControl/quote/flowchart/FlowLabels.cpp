/*
 * Formats signed amounts for the chart's value axis and title: the magnitude is scaled to a unit,
 * rounded, and given its sign back. axisLabel returns the pieces apart so that each can have its
 * own font, while titleValue joins them.
 */
#include "ZorControl/quote/flowchart/detail/FlowLabels.h"

#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiMath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace ZorControl::FlowLabels {

namespace {

// The magnitude in its unit.
struct Scaled {
    double magnitude;
    QString unit;
};

Scaled scale(double value)
{
    ZorShare100::TUnitValue v = ZorShare100::scaleToUnit(std::abs(value), ZorShare100::UnitTables::WanYi);
    return {v.value, std::move(v.unit)};
}

QString sign(double value)
{
    // Kept apart from the digits because the whole part alone would lose it: for -0.25 the whole
    // part is 0.
    return value < 0 ? QStringLiteral("-") : QString();
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

TValueLabel axisLabel(double value)
{
    if (value == 0)
        return {QStringLiteral("0"), {}, {}};
    const Scaled s = scale(value);
    if (s.magnitude >= 1000)
        return {sign(value) + QString::number(classlib::roundToInt(s.magnitude)), {}, s.unit};
    // Rounding in hundredths first lets a carry reach the whole part: 2.999 gives 300, hence "3."
    // and "00".
    const int n = classlib::roundToInt(s.magnitude * 100);
    return {sign(value) + QString::number(n / 100) + QLatin1Char('.'), twoDigits(n % 100), s.unit};
}

QString titleValue(double value)
{
    if (value == 0)
        return QStringLiteral("0.0");
    const Scaled s = scale(value);
    if (s.magnitude >= 1000)
        return sign(value) + QString::number(classlib::roundToInt(s.magnitude)) + s.unit;
    const int n = classlib::roundToInt(s.magnitude * 100);
    return sign(value) + QString::number(n / 100) + QLatin1Char('.') + twoDigits(n % 100) + s.unit;
}

}  // namespace ZorControl::FlowLabels
