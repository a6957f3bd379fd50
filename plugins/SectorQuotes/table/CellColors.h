#pragma once

#include "palettehub/ColorThemeInterface.h"

#include <QString>

namespace SectorQuotes {

// The quote table's colours; the hosting window sets them from the theme
// whenever it changes. Black until then.
struct TDetailColors {
    palettehub::TColor FHighLightColor = 0;      // odd rows
    palettehub::TColor FLowLightColor = 0;       // the parts and even rows
    palettehub::TColor FUnderLineColor = 0;      // the selected row's underline
    palettehub::TColor FSecQuotesdxChang = 0;    // a changed (flashing) cell
    palettehub::TColor FSecQuotesPriceSame = 0;  // a price whose value is zero
    palettehub::TColor FSecQuotesdxGridFont = 0;   // row number, previous close
    palettehub::TColor FSecQuotesColumnName = 0;   // codes, names, most fundamentals
    palettehub::TColor FSecQuotesColumnNowVol = 0;  // volumes and amounts
    palettehub::TColor FPriceUp = 0;
    palettehub::TColor FPriceDown = 0;
    palettehub::TColor FPriceSame = 0;

    // Up, same or down as the value compares with its reference, in single precision.
    palettehub::TColor GetColor(float AValue, float AValue1) const;
    // strNum1 the reference (such as the previous close), strNum2 the value
    // shown; unreadable text counts as 0, and a zero value is PriceSame's grey.
    palettehub::TColor GetColor(const QString& strNum1, const QString& strNum2) const;
    // The same with the numbers read.
    palettehub::TColor VsReference(double reference, double value) const;
};

// A cell text as a number; empty or unreadable text is 0.
double CellNumber(const QString& text);

}  // namespace SectorQuotes
