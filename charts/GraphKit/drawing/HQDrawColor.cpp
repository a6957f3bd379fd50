/*
 * Keeps one shared set of price colours, which SetPriceColor fills from the current colour set and
 * the lookups read, so a changed set shows only after SetPriceColor runs again. Separately, Remend
 * puts stock codes into their prefixed form.
 */
#include "GraphKit/drawing/HQDrawColor.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

#include <algorithm>
#include <cmath>
#include <array>

namespace GraphKit {

namespace {

ZorControl::TPriceColors& priceColors()
{
    static ZorControl::TPriceColors colors;
    return colors;
}

}  // namespace

void THQDrawColor::SetPriceColor()
{
    // Without a colour set the earlier colours stay in force.
    const auto colors = CurrentColorSet();
    if (!colors)
        return;
    priceColors() = {ZorControl::TColor(colors->GetPriceUp()), ZorControl::TColor(colors->GetPriceSame()),
                     ZorControl::TColor(colors->GetPriceDown())};
}

ZorControl::TColor THQDrawColor::ColorByPrice(float a, float b)
{
    // Up when a > b, unchanged when equal, else down: a value that is no
    // number compares neither greater nor equal.
    if (std::isnan(a) || std::isnan(b))
        return priceColors().down;
    // The reference comes first: the trend runs from b to a, so a = 10.5 against b = 10 is a rise.
    return priceColors().of(ZorControl::priceTrend(b, a));
}

ZorControl::TColor THQDrawColor::ColorByPriceEx(float a, float b)
{
    return ColorByPrice(a, b);
}

ZorControl::TColor THQDrawColor::FPriceUp() { return priceColors().up; }
ZorControl::TColor THQDrawColor::FPriceDown() { return priceColors().down; }
ZorControl::TColor THQDrawColor::FPriceSame() { return priceColors().same; }

QString TStockCode::Remend(const QString& code)
{
    static const std::array<QString, 4> warrants{QStringLiteral("031002"), QStringLiteral("031005"),
                                                 QStringLiteral("031006"), QStringLiteral("031007")};
    // The length test also makes a repeated call harmless: "000001" becomes "1000001", which has
    // seven characters and then passes through unchanged.
    if (code.size() != 6)
        return code;
    const bool shenzhen = code.startsWith(QStringLiteral("000")) || code.startsWith(QStringLiteral("002")) ||
                          std::find(warrants.begin(), warrants.end(), code) != warrants.end();
    return shenzhen ? QLatin1Char('1') + code : code;
}

}  // namespace GraphKit
