/*
 * Builds the label texts and slot sizes for the value lines; it draws nothing and keeps no state.
 * Each text function first turns a value that is not finite into 0, so a label never shows
 * infinity or NaN, then formats the number with a fixed pattern.
 */
#include "GraphKit/klinegraph/ValueLineTexts.h"

#include "ZorControl/kline/tech/readouts/ReadoutRules.h"
#include "ZorShare100/UnitScale.h"
#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"

#include <cmath>
#include <span>

namespace GraphKit {

namespace {

constexpr int ManyAverages = 5;
constexpr int ManyLabels = 5;

double FiniteOr0(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

TPriceAverageSlots PriceAverageSlots(int averagesInUse)
{
    // Five averages keep the default slots of 90 and 13; the sixth switches to 80 and 12.
    return averagesInUse > ManyAverages ? TPriceAverageSlots{80, 12} : TPriceAverageSlots{};
}

QString PriceAverageLabel(int period, double value, bool bShare)
{
    const QString shown = classlib::formatFloat(bShare ? u"###0.000" : u"###0.00", FiniteOr0(value));
    return classlib::format(u"%dMA: %s  ", {period, shown});
}

QString VolumeAverageLabel(int period, double value, bool isIndex)
{
    // The division is done in double: 250000 shows as 2500 for a stock and as 25 for an index.
    const double shown = FiniteOr0(value) / (isIndex ? 10000 : 100);
    return classlib::format(u"%dMA: %s", {period, classlib::formatFloat(u"#########0", shown)});
}

int TechValueSlotWidth(int labelCount, bool isL2TechName)
{
    if (labelCount < ManyLabels)
        return isL2TechName ? 130 : 100;
    return isL2TechName ? 99 : 85;
}

QString TechValueText(const QString& techName, const QString& label, double value)
{
    // Other indicators pass an empty table, which holds no unit step to choose.
    const std::span<const ZorShare100::TUnitStep> units =
        ZorControl::TechReadouts::IsScaledBigOrder(techName) ? std::span(ZorShare100::UnitTables::BigOrderValueLine)
                                                             : std::span<const ZorShare100::TUnitStep>();
    return label + QStringLiteral(": ") + ZorShare100::formatInUnit(u"#######0.00", FiniteOr0(value), units);
}

}  // namespace GraphKit
