#pragma once

#include "ZorControl/general/paint/Colors.h"

namespace palettehub {
class IColorSet;
class IColorSet2;
}  // namespace palettehub

namespace ZorControl {
class TL1Vcl;
}

namespace IntradayChartL2 {

using ZorControl::TColor;

// The theme colours the three price panels draw with.
struct TPanelColors {
    // From the colour set's fixed entries.
    TColor TitleText = 0;
    TColor PriceUp = 0;
    TColor PriceDown = 0;
    TColor PriceSame = 0;
    TColor BackGd = 0;
    // From the named colours, by the key in quotes.
    TColor CodeNum = 0;              // "CodeNum"
    TColor Normal = 0;               // "Normal"
    TColor Volume2 = 0;              // "Volume2"
    TColor Border = 0;               // "Border"
    TColor HighLight = 0;            // "Highlight"
    TColor HighlightBK = 0;          // "HighlightBK"
    TColor SelectText = 0;           // "SelectText"
    TColor PreName = 0;              // "PreName"
    TColor UnSelectText = 0;         // "UnSelectText"
    TColor GridLine = 0;             // "GridLine"
    TColor MouseOnTabFontColor = 0;  // "MouseOnTabFontColor"
    TColor GridLineHfsbotmcol = 0;   // "grid_line_hfsbotmcol"

    bool operator==(const TPanelColors&) const = default;
};

TPanelColors ReadPanelColors(palettehub::IColorSet& colors, palettehub::IColorSet2& named);

// The panel colours read once from the current theme and kept until a theme
// change marks them stale; shared by the window's three price panels.
class TPanelColorCache {
public:
    // A new theme was chosen: the next panel re-reads the colours.
    void MarkStale() { stale_ = true; }
    // Applies the cached colours to a panel, reading them first when not loaded or stale.
    void GetCurSkinColor(ZorControl::TL1Vcl& panel);
    const TPanelColors& Colors() const { return colors_; }

private:
    void load();

    bool loaded_ = false;
    bool stale_ = false;
    TPanelColors colors_;
};

// The window unit's cache (main thread only).
TPanelColorCache& PanelColorCache();

}  // namespace IntradayChartL2
