#pragma once

#include "ZorControl_export.h"

#include "ZorShare100/ZorChart.h"

#include <QColor>

// Colours as the controls' properties hold them: $BBGGRR, or one of the
// desktop's colours, named by its index with the high byte set.
namespace ZorControl {

using ZorShare100::TColor;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInfoBk = clSystemColor | 24;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;

// How a value compares with its base; the quotes colour it up, same or down.
enum class TPriceTrend { Up, Same, Down };

ZORCONTROL_EXPORT TPriceTrend priceTrend(double base, double value);
// The level-2 price block's variant: a value of 0 (no price) is always Same.
ZORCONTROL_EXPORT TPriceTrend priceTrendOrSameForZero(double base, double value);
// The trend of a signed figure (change, percentage): against 0.
inline TPriceTrend signTrend(double value) { return priceTrend(0, value); }

// The three colours of the up/down rule.
struct ZORCONTROL_EXPORT TPriceColors {
    TColor up = 0;
    TColor same = 0;
    TColor down = 0;

    TColor of(TPriceTrend trend) const;
};

// A desktop colour comes from the application's palette; any other is read as $BBGGRR.
ZORCONTROL_EXPORT QColor colorOf(TColor color);
// The $BBGGRR form of a plain colour.
ZORCONTROL_EXPORT TColor tcolorOf(const QColor& color);

}  // namespace ZorControl
