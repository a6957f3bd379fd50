/*
 * Looks up theme colours and fonts by key, with a substitute where the theme has none.
 */
#include "StatusBarL2/statebar/ThemeReads.h"

#include "palettehub/ColorThemeInterface.h"

namespace StatusBarL2 {

ZorControl::TColor ThemeColor(palettehub::IColorSet* colors, const char* key)
{
    return ZorControl::TColor(colors ? colors->GetColor(QString::fromLatin1(key)) : palettehub::MissingColor);
}

QFont ThemeFont(const char* key, const QFont& fallback)
{
    // Each step may yield nothing: the theme service, its font set or the key's font; the first
    // gap leads to fallback.
    const auto theme = palettehub::ColorThemeServices.get();
    const auto fonts = theme ? theme->GetCurFontSet() : nullptr;
    const auto font = fonts ? fonts->GetFont(QString::fromLatin1(key)) : nullptr;
    return font ? font->Font() : fallback;
}

}  // namespace StatusBarL2
