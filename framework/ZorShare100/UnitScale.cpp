/*
 * Turns a number into text with a unit by walking a caller's table and dividing by the divisor of
 * the first step that matches. The order of steps matters: for 250,000,000 an AtLeast step of 10^8
 * must precede one of 10^4, which would match too. NaN fails all comparisons, so only an Always
 * step takes it.
 */
#include "ZorShare100/UnitScale.h"

#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <cmath>
#include <cstdint>

namespace ZorShare100 {

namespace {

bool takes(const TUnitStep& step, double value)
{
    switch (step.test) {
    case TUnitTest::Above: return value > step.bound;
    case TUnitTest::AtLeast: return value >= step.bound;
    case TUnitTest::Below: return value < step.bound;
    case TUnitTest::Beyond: return std::fabs(value) > step.bound;
    case TUnitTest::Always: return true;
    }
    return false;
}

}  // namespace

const TUnitStep* unitStepOf(double value, std::span<const TUnitStep> table)
{
    for (const TUnitStep& step : table)
        if (takes(step, value))
            return &step;
    // A returned step points into the caller's table and is valid only as long as that is.
    return nullptr;
}

TUnitValue scaleToUnit(double value, std::span<const TUnitStep> table)
{
    return scaleToUnit(value, value, table);
}

TUnitValue scaleToUnit(double value, double chooser, std::span<const TUnitStep> table)
{
    const TUnitStep* step = unitStepOf(chooser, table);
    if (!step)
        return {value, {}};
    return {value / step->divisor, step->unit.toString()};
}

QString formatInUnit(QStringView pattern, double value, std::span<const TUnitStep> table)
{
    return formatInUnit(pattern, value, value, table);
}

QString formatInUnit(QStringView pattern, double value, double chooser, std::span<const TUnitStep> table)
{
    const TUnitStep* step = unitStepOf(chooser, table);
    if (!step)
        return classlib::formatFloat(pattern, value);
    // A step's own pattern replaces the caller's, which still serves values no step takes.
    const QStringView own = step->pattern.isEmpty() ? pattern : step->pattern;
    return classlib::formatFloat(own, value / step->divisor) + step->unit.toString();
}

QString wholeInUnit(double value, std::span<const TUnitStep> table, THalves halves)
{
    const TUnitValue scaled = scaleToUnit(value, table);
    // Only the number becomes 0; the unit of the chosen step stays.
    const double shown = std::isfinite(scaled.value) ? scaled.value : 0.0;
    // 2.5 gives "2" with ToEven and "3" otherwise.
    const QString digits = halves == THalves::ToEven
                               ? QString::number(classlib::roundToInt<std::int64_t>(shown))
                               : classlib::formatFloat(u"0", shown);
    return digits + scaled.unit;
}

}  // namespace ZorShare100
