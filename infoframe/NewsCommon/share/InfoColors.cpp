/*
 * Keeps the information windows' colours in global variables and overwrites them from the current
 * theme. A table pairs the address of each variable with its theme key, and ReadColor walks that
 * table. Drawing code reads the variables directly, so it sees new values at its next paint;
 * ReadColor itself repaints nothing and has to be called again after a theme change.
 */
#include "NewsCommon/share/InfoColors.h"

#include "palettehub/ColorThemeInterface.h"

#include <utility>

namespace NewsCommon {

using ZorControl::clWindowText;

// The desktop's "default" colour: the control draws in its own.
constexpr TColor clDefault = 0x20000000;

// A colour added here also needs a row in ThemedColors, or it keeps its initial value under every
// theme.
TColor Color_TreeBK = 0xFFFFFF;
TColor Color_TreeSelectedText = 0xFFFFFF;
TColor Color_Border = 0x808080;
TColor Color_SeptNormal = 0xFFFFFF;
TColor Color_SeptHigh = 0xF7F4FF;
TColor Color_Title = 0xF0F0F0;
TColor Color_TitleSeptNormal = 0xF0F0FF;
TColor Color_TitleSeptHigh = 0xC4C4FF;
TColor Color_TreeSelection = 0xEEFFFF;
TColor Color_Odd = 0xFFFFFF;
TColor Color_Even = 0xFAFAFA;
TColor Color_FixedBandLine = 0x808080;
TColor Color_TreeHeader = 0xFFFDFB;
// The value lies outside the 24 bits of a plain RGB colour, so drawing code has to recognise it
// rather than paint with it.
TColor Color_GroupNodeText = clDefault;
TColor Color_GroupBK = 0xF0F0F0;
TColor Color_ContentTitle = 0xF0F0F0;
TColor Color_F10NavFontFoc = 0xFFFFFF;
TColor Color_F10NavFontDef = clWindowText;
// This pair starts equal to Color_TitleSeptNormal and Color_TitleSeptHigh but has theme keys of
// its own, so a theme can set the two pairs apart.
TColor Color_F10TitleSeptNormal = 0xF0F0FF;
TColor Color_F10TitleSeptHigh = 0xC4C4FF;
TColor Color_F10SecuFont = clWindowText;
TColor Color_F10OtherCMDFont = clWindowText;
TColor Color_F10CMDBorder = 0x2B2B2B;
TColor Color_F10CMDParentBorder = 0x2B2B2B;

namespace {

// Each colour with its theme key, in the order they are read.
const std::pair<TColor*, const char16_t*> ThemedColors[] = {
    {&Color_TreeBK, u"F9Color_TreeBK"},
    {&Color_TreeSelectedText, u"F9Color_TreeSelectedText"},
    {&Color_Border, u"F9Color_Border"},
    {&Color_SeptNormal, u"F9Color_SeptNormal"},
    {&Color_SeptHigh, u"F9Color_SeptHigh"},
    {&Color_Title, u"F9Color_Title"},
    {&Color_TitleSeptNormal, u"F9Color_TitleSeptNormal"},
    {&Color_TitleSeptHigh, u"F9Color_TitleSeptHigh"},
    {&Color_TreeSelection, u"F9Color_TreeSelection"},
    {&Color_Odd, u"F9Color_Odd"},
    {&Color_Even, u"F9Color_Even"},
    {&Color_FixedBandLine, u"F9Color_FixedBandLine"},
    {&Color_TreeHeader, u"F9Color_TreeHeader"},
    {&Color_GroupNodeText, u"F9Color_GroupNodeText"},
    {&Color_GroupBK, u"F9Color_GroupBK"},
    {&Color_ContentTitle, u"F9Color_ContentTitle"},
    {&Color_F10NavFontFoc, u"F10NavFontFoc"},
    {&Color_F10NavFontDef, u"F10NavFontDef"},
    {&Color_F10TitleSeptNormal, u"F10TitleSeptNormal"},
    {&Color_F10TitleSeptHigh, u"F10TitleSeptHigh"},
    {&Color_F10SecuFont, u"F10SecuFont"},
    {&Color_F10OtherCMDFont, u"F10OtherCMDFont"},
    {&Color_F10CMDBorder, u"F10CMDBorder"},
    {&Color_F10CMDParentBorder, u"F10CMDParentBorder"},
};

}  // namespace

void ReadColor(qint16)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    // Without a colour set the function leaves before the first write, so the variables keep what
    // they last held, be it the initial values or an earlier theme's.
    if (!colors)
        return;
    for (const auto& [variable, key] : ThemedColors)
        *variable = static_cast<TColor>(colors->GetColor(QString::fromUtf16(key)));
}

}  // namespace NewsCommon
