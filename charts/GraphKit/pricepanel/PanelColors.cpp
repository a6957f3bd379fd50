/*
 * Copies the theme's colours by key into a plain struct, so painters work from one set of values,
 * and picks from that struct the colour of a text role.
 */
#include "GraphKit/pricepanel/PanelColors.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

namespace GraphKit {

TPanelColors ReadPanelColors()
{
    TPanelColors colors;
    // Without a colour set the struct's own initial values are returned, so callers need no check.
    const auto set = CurrentColorSet();
    if (!set)
        return colors;
    const auto read = [&set](const char* key) {
        return static_cast<ZorShare100::TColor>(set->GetColor(QString::fromLatin1(key)));
    };
    colors.TitleText = read("TitleText");
    colors.CodeNum = read("CodeNum");
    colors.Normal = read("Normal");
    colors.Volume2 = read("Volume2");
    colors.Border = read("Border");
    colors.PriceUp = read("PriceUp");
    colors.PriceDown = read("PriceDown");
    colors.PriceSame = read("PriceSame");
    colors.Highlight = read("Highlight");
    colors.HighlightBK = read("HighlightBK");
    colors.Backgd = read("Backgd");
    colors.SelectText = read("SelectText");
    return colors;
}

ZorShare100::TColor PanelColorOf(const TPanelColors& colors, ZorControl::TL2Color role)
{
    switch (role) {
    case ZorControl::TL2Color::Up:
        return colors.PriceUp;
    case ZorControl::TL2Color::Down:
        return colors.PriceDown;
    case ZorControl::TL2Color::Same:
        return colors.PriceSame;
    case ZorControl::TL2Color::Volume2:
        return colors.Volume2;
    // Roles without a case of their own fall back to the ordinary text colour instead of failing.
    default:
        return colors.Normal;
    }
}

}  // namespace GraphKit
