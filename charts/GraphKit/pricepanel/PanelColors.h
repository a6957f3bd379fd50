#pragma once

#include "GraphKit_export.h"

#include "ZorControl/quote/l2cells/L2CellTexts.h"
#include "ZorShare100/ZorChart.h"

// The twelve theme colours a price panel paints with, read from the current colour set.
namespace GraphKit {

struct TPanelColors {
    ZorShare100::TColor TitleText = 0xFFFF4E;    // security name, tab titles
    ZorShare100::TColor CodeNum = 0x5050FF;      // security code
    ZorShare100::TColor Normal = 0xC0C0C0;       // captions, times, ordinary text
    ZorShare100::TColor Volume2 = 0x50F8FF;      // volumes, amounts, ratios
    ZorShare100::TColor Border = 0x0400BD;       // grid lines, tab separators
    ZorShare100::TColor PriceUp = 0x5050FF;      // above the reference, active buys
    ZorShare100::TColor PriceDown = 0x00FF00;    // below the reference, active sells
    ZorShare100::TColor PriceSame = 0xFFFFFF;    // equal to the reference, placeholders
    ZorShare100::TColor Highlight = 0xFFFFFF;    // hovered tab captions, compact captions
    ZorShare100::TColor HighlightBK = 0x0000BE;  // background of the selected tab
    ZorShare100::TColor Backgd = 0x000000;       // tab strip background with no tab selected
    ZorShare100::TColor SelectText = 0xFFFFFF;   // caption of the selected tab
};

// The current colour set's colours by their keys; without a colour service the defaults above.
GRAPHKIT_EXPORT TPanelColors ReadPanelColors();

// The panel's colour of a text role of ZorControl's level-2 texts.
GRAPHKIT_EXPORT ZorShare100::TColor PanelColorOf(const TPanelColors& colors, ZorControl::TL2Color role);

}  // namespace GraphKit
