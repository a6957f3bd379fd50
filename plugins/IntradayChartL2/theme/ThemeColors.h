#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <array>

namespace palettehub {
class IColorSet;
class IColorSet2;
}  // namespace palettehub

namespace IntradayChartL2 {

using ZorControl::TColor;

// Every colour the window's theme reads, by the key in quotes: from the keyed
// colour set unless marked "set 1" (the colour set, by key or fixed entry).
struct TChartThemeColors {
    TColor SeparationLine = 0;        // "SeparationLine": the history menu's separators
    TColor FontColor = 0;             // "Grid_TitleUnSelTxtColor": text of the ex-rights dialogs
    TColor BackColor = 0;             // "Grid_TitleBgColor": their background
    TColor LabelColor = 0;            // "jr_titlefontcolor": their labels
    TColor NormalBK = 0;              // "NormalBK"
    TColor InfoFormText = 0;          // set 1 "InfoFormText"
    TColor Backgd = 0;                // set 1 "Backgd"
    TColor Normal = 0;                // "Normal"
    TColor MouseOnTabFontColor = 0;   // "MouseOnTabFontColor"
    TColor Grid = 0;                  // "Grid"
    TColor SelectText = 0;            // "SelectText"
    TColor Volume2 = 0;               // "Volume2"
    // "RelaColor", "RelaTitleFont", "RelaTitleColor", "RelaFont", "RelaSelectColor",
    // "RelaSelectFont", "RelaLineColor": the related-securities lists.
    std::array<TColor, 7> Rela{};
    // "HintMineBK", white, "HintMineTitle", "HintMineFont", "RelaSelectColor", white,
    // "RelaLineColor": the marker hint lists.
    std::array<TColor, 7> HintMine{};
    TColor DrawLineToolBorder = 0;    // "DrawLineToolBorder"
    TColor TitleBarBK = 0;            // "TitleBarBK"
    TColor TabLineColor = 0;          // set 1 "TabLineColor"
    TColor SelectRowBgColor = 0;      // set 1 "QMX_SelectRowBgColor"
    TColor SelTxtColor = 0;           // set 1 "Grid_SelTxtColor"
    TColor PriceUp = 0;               // set 1, fixed
    TColor PriceDown = 0;             // set 1, fixed
    TColor PriceSame = 0;             // set 1, fixed
    TColor HighLight = 0;             // "HighLight": the related grids
    TColor NormalTitle = 0;           // "normaltitle"
    TColor ColumnName = 0;            // set 1 "secquotescolumnname"
    TColor Highlight = 0;             // "Highlight": the related-news panel
    TColor HighlightBK = 0;           // "HighlightBK"

    bool operator==(const TChartThemeColors&) const = default;
};

TChartThemeColors ReadChartThemeColors(palettehub::IColorSet& colors, palettehub::IColorSet2& named);

}  // namespace IntradayChartL2
