/*
 * Fetches the current colour set from the theme service on each call instead of keeping one, and
 * answers with null, 0, false or the caller's fallback when there is none.
 */
#include "GraphKit/graphbase/detail/ThemeColors.h"

namespace GraphKit {

std::shared_ptr<palettehub::IColorSet> CurrentColorSet()
{
    const auto theme = palettehub::ColorThemeServices.get();
    return theme ? theme->GetCurColorSet() : nullptr;
}

std::shared_ptr<palettehub::IColorSet2> CurrentColorSet2()
{
    const auto theme = palettehub::ColorThemeServices.get();
    return theme ? theme->GetCurColorSet2() : nullptr;
}

ZorShare100::TColor ThemeColor(const QString& key)
{
    const auto colors = CurrentColorSet();
    return colors ? ZorShare100::TColor(colors->GetColor(key)) : 0;
}

bool IsBlackTheme()
{
    const auto colors = CurrentColorSet();
    // No colour set counts as not black, although ThemeColor gives 0 in that case.
    return colors && colors->GetBackgd() == 0;
}

ZorShare100::TColor ThemeBackground(ZorShare100::TColor fallback)
{
    const auto colors = CurrentColorSet();
    return colors ? ZorShare100::TColor(colors->GetBackgd()) : fallback;
}

}  // namespace GraphKit
