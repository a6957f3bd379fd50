/*
 * Turns the controls' colour values into QColors and back, and picks the colour for a rise, a fall
 * or no change. colorOf splits on the high byte: desktop colours go through paletteRole to the
 * application's palette at the time of the call, so they follow a palette change, while others
 * convert directly.
 */
#include "ZorControl/general/paint/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace ZorControl {

namespace {

QPalette::ColorRole paletteRole(TColor color)
{
    switch (color) {
    case clWindow: return QPalette::Base;
    case clWindowText: return QPalette::Text;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    case clBtnShadow: return QPalette::Dark;
    case clBtnText: return QPalette::ButtonText;
    case clGrayText: return QPalette::PlaceholderText;
    case clInfoBk: return QPalette::ToolTipBase;
    // Takes clBtnFace and every desktop index not listed above.
    default: return QPalette::Button;
    }
}

}  // namespace

QColor colorOf(TColor color)
{
    if ((color & clSystemColor) != clSystemColor)
        return ZorShare100::toQColor(color);
    const auto role = paletteRole(color);
    // The role only marks clGrayText here; its colour is the disabled state's text.
    if (role == QPalette::PlaceholderText)
        return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    return QGuiApplication::palette().color(QPalette::Active, role);
}

TColor tcolorOf(const QColor& color)
{
    // Red goes in the low byte: (255, 128, 0) becomes 0x0080FF. Alpha is dropped.
    return TColor(color.red()) | TColor(color.green()) << 8 | TColor(color.blue()) << 16;
}

TPriceTrend priceTrend(double base, double value)
{
    if (value > base)
        return TPriceTrend::Up;
    if (value < base)
        return TPriceTrend::Down;
    // Also the result when either value is not a number, as both comparisons fail.
    return TPriceTrend::Same;
}

TPriceTrend priceTrendOrSameForZero(double base, double value)
{
    return value == 0 ? TPriceTrend::Same : priceTrend(base, value);
}

TColor TPriceColors::of(TPriceTrend trend) const
{
    switch (trend) {
    case TPriceTrend::Up:
        return up;
    case TPriceTrend::Down:
        return down;
    case TPriceTrend::Same:
        break;
    }
    return same;
}

}  // namespace ZorControl
