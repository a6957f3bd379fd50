#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QString>

namespace GraphKit {

// The cell texts and colours the list grids share.
namespace QuoteTexts {

// Shown for a value there is none of.
inline const QString Dash = QStringLiteral("－");

// "##0.000" for the market types quoted in tenths of a cent (funds, bonds,
// repos), "##0.00" for all others.
QString PriceFormat(int marketType);
// A security's short name and market type from the code service; an empty
// name and market type 0 when no service is there.
QString ShortName(const QString& code);
int MarketType(const QString& code);
// value rounded half to even to 2 decimals, then "##0.00" and "%".
QString Percent(double value);

// PriceUp above the base, PriceDown below, the given same colour otherwise.
ZorControl::TColor TrendColor(double base, double value, ZorControl::TColor up, ZorControl::TColor same,
                              ZorControl::TColor down);

}  // namespace QuoteTexts
}  // namespace GraphKit
