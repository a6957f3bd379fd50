// The information windows' colour table before and after it is read from the theme.
#include "NewsCommon/share/InfoColors.h"

#include "ThemeFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace NewsCommon;

// Ties a global colour variable to the theme key it is read from and to the value it holds before
// that.
struct ThemedColor {
    TColor* variable;
    const char* key;
    TColor initial;
};

// Keys follow two patterns: the F9 colours put F9 in front of the variable's name, the F10 colours
// drop its Color_ part. A colour added to the table in the code needs a row here, or neither test
// covers it.
const ThemedColor Table[] = {
    {&Color_TreeBK, "F9Color_TreeBK", 0xFFFFFF},
    {&Color_TreeSelectedText, "F9Color_TreeSelectedText", 0xFFFFFF},
    {&Color_Border, "F9Color_Border", 0x808080},
    {&Color_SeptNormal, "F9Color_SeptNormal", 0xFFFFFF},
    {&Color_SeptHigh, "F9Color_SeptHigh", 0xF7F4FF},
    {&Color_Title, "F9Color_Title", 0xF0F0F0},
    {&Color_TitleSeptNormal, "F9Color_TitleSeptNormal", 0xF0F0FF},
    {&Color_TitleSeptHigh, "F9Color_TitleSeptHigh", 0xC4C4FF},
    {&Color_TreeSelection, "F9Color_TreeSelection", 0xEEFFFF},
    {&Color_Odd, "F9Color_Odd", 0xFFFFFF},
    {&Color_Even, "F9Color_Even", 0xFAFAFA},
    {&Color_FixedBandLine, "F9Color_FixedBandLine", 0x808080},
    {&Color_TreeHeader, "F9Color_TreeHeader", 0xFFFDFB},
    {&Color_GroupNodeText, "F9Color_GroupNodeText", 0x20000000},
    {&Color_GroupBK, "F9Color_GroupBK", 0xF0F0F0},
    {&Color_ContentTitle, "F9Color_ContentTitle", 0xF0F0F0},
    {&Color_F10NavFontFoc, "F10NavFontFoc", 0xFFFFFF},
    {&Color_F10NavFontDef, "F10NavFontDef", ZorControl::clWindowText},
    {&Color_F10TitleSeptNormal, "F10TitleSeptNormal", 0xF0F0FF},
    {&Color_F10TitleSeptHigh, "F10TitleSeptHigh", 0xC4C4FF},
    {&Color_F10SecuFont, "F10SecuFont", ZorControl::clWindowText},
    {&Color_F10OtherCMDFont, "F10OtherCMDFont", ZorControl::clWindowText},
    {&Color_F10CMDBorder, "F10CMDBorder", 0x2B2B2B},
    {&Color_F10CMDParentBorder, "F10CMDParentBorder", 0x2B2B2B},
};

// The table goes back to its initial values after each test.
class InfoColorsTest : public ::testing::Test {
protected:
    // The variables are global, so values from a theme would otherwise leak into the next test.
    // The theme service is taken away as well.
    void TearDown() override
    {
        palettehub::ColorThemeServices.reset();
        for (const ThemedColor& color : Table)
            *color.variable = color.initial;
    }
};

TEST_F(InfoColorsTest, TheTableHoldsItsInitialValuesUntilReadAndWithoutATheme)
{
    // Reading with no theme service must leave the variables alone rather than set them to zero.
    ReadColor(0);
    for (const ThemedColor& color : Table)
        EXPECT_EQ(*color.variable, color.initial) << color.key;
}

TEST_F(InfoColorsTest, EachColourComesFromItsOwnThemeKeyWhateverTheStyle)
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    // Each key gets its own consecutive value, the first 0x010203, the second 0x010204 and so on.
    // Two variables reading each other's key would therefore show up, and none of these values
    // equals an initial one.
    palettehub::TColor value = 0x010203;
    for (const ThemedColor& color : Table)
        theme->colors->colors.insert(QString::fromLatin1(color.key), value++);
    palettehub::ColorThemeServices.set(theme);
    // The other test passes 0. The colours here are expected from the theme although no style 7
    // was set up.
    ReadColor(7);
    // The second walk restarts the count and follows the same order, so each variable meets the
    // value stored under its key.
    value = 0x010203;
    for (const ThemedColor& color : Table)
        EXPECT_EQ(*color.variable, TColor(value++)) << color.key;
}

}  // namespace
