/*
 * Holds the naming and formatting rules of the read-outs as functions without state or painting.
 * Layout code asks them for titles, column widths, value texts and arrows, and measures and places
 * the results itself. Several rules are chosen by comparing the indicator's name with fixed texts,
 * so a renamed indicator silently falls back to the general rule.
 */
#include "ZorControl/kline/tech/readouts/ReadoutRules.h"

#include "ZorControl/kline/tech/model/TechPaneData.h"

#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ZorControl::TechReadouts {

namespace {

const QString kBigOrderMomentum = QStringLiteral("大单动能");

// Two decimals and at least one digit before the point: 0.5 gives "0.50".
constexpr QStringView kTwoDecimals = u"#######0.00";

QString TwoDecimals(double value)
{
    return classlib::formatFloat(kTwoDecimals, value);
}

}  // namespace

bool IsScaledBigOrder(const QString& name)
{
    return name == QStringLiteral("大单占比") || name == QStringLiteral("大单量差");
}

QString TitleWithParams(const QString& name, const QString& fullName, std::span<const int> values)
{
    // Dropping the first value comes before the test for an empty list, so a single value leaves
    // just the full name. For "大单动能", 5, 10 and 20 become ": (10,20)".
    if (name == kBigOrderMomentum && !values.empty())
        values = values.subspan(1);
    if (values.empty())
        return fullName;
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return fullName + QStringLiteral(": (") + texts.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool HasParamTitle(const QString& name)
{
    return name != QStringLiteral("ICI") && name != QStringLiteral("操盘线");
}

int ReadoutWarmUp(const QString& name, std::span<const int> values)
{
    return TTechPaneData::WarmUp(name, values, true);
}

int ReadoutColumnWidth(int labelCount, bool isL2TechName)
{
    if (labelCount <= 4)
        return 100;
    return isL2TechName ? 99 : 85;
}

// The indicator's name, not the label, decides on scaling, so all labels of one indicator are
// treated alike.
QString ReadoutText(const QString& name, const QString& label, double value)
{
    const QString head = label + QStringLiteral(": ");
    if (!IsScaledBigOrder(name))
        return head + TwoDecimals(value);
    return head + ZorShare100::formatInUnit(kTwoDecimals, value, ZorShare100::UnitTables::BigOrderReadouts);
}

// The comparison is exact, with no tolerance; callers that want a band around zero put it into the
// reference. A NaN on either side gives no arrow.
TArrow ArrowOf(double value, double reference)
{
    if (value > reference)
        return TArrow::Up;
    return value < reference ? TArrow::Down : TArrow::None;
}

QString ArrowText(TArrow arrow)
{
    switch (arrow) {
    case TArrow::Up: return QStringLiteral("↑");
    case TArrow::Down: return QStringLiteral("↓");
    case TArrow::None: break;
    }
    return {};
}

QString L2ValueText(double value)
{
    // The leading space separates the value from the name before it, so callers join the two
    // directly.
    return classlib::format(u" %.3f", {value});
}

}  // namespace ZorControl::TechReadouts
