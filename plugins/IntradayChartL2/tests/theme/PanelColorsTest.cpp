// The price panels' colours, read once a theme.
#include "theme/TestPalette.h"

#include "IntradayChartL2/theme/PanelColors.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TColor;
using IntradayChartL2::TPanelColorCache;
using testpalette::Named;
using testpalette::Set1;
using testpalette::NamedColor;
using testpalette::Set1Color;


// Another theme: every colour one more.
class OtherColorSet2 : public testpalette::ColorSet2 {
public:
    // Replaces only the keyed set, so colours read through Set1 stay as they were. Named is masked
    // to 0x7FFFFF, so adding one reaches 0x800000 at most and cannot overflow a 24-bit colour.
    palettehub::TColor GetColor(const QString& name) override { return Named(name) + 1; }
};

TEST(PanelColors, APanelTakesEveryColourOfTheTheme)
{
    testpalette::Current theme;
    TPanelColorCache cache;
    ZorControl::TL1Vcl panel;
    cache.GetCurSkinColor(panel);

    // The first five colours must come from the plain colour set. Set1 sets bit 0x800000 and Named
    // masks it out, so a key looked up in the wrong set cannot match.
    EXPECT_EQ(panel.GetColor_TitleText(), Set1Color("TitleText"));
    EXPECT_EQ(panel.GetColor_PriceUp(), Set1Color("PriceUp"));
    EXPECT_EQ(panel.GetColor_PriceDown(), Set1Color("PriceDown"));
    EXPECT_EQ(panel.GetColor_PriceSame(), Set1Color("PriceSame"));
    EXPECT_EQ(panel.GetColor_BackGd(), Set1Color("Backgd"));
    EXPECT_EQ(panel.GetColor_CodeNum(), NamedColor("CodeNum"));
    EXPECT_EQ(panel.GetColor_Normal(), NamedColor("Normal"));
    EXPECT_EQ(panel.GetColor_Volume2(), NamedColor("Volume2"));
    EXPECT_EQ(panel.GetColor_Border(), NamedColor("Border"));
    // Both border getters are fed by the one key Border; there is no separate grey key.
    EXPECT_EQ(panel.GetColor_Border_Gray(), NamedColor("Border"));
    EXPECT_EQ(panel.GetColor_HighLight(), NamedColor("Highlight"));
    EXPECT_EQ(panel.GetColor_HighlightBK(), NamedColor("HighlightBK"));
    EXPECT_EQ(panel.GetColor_SelectText(), NamedColor("SelectText"));
    EXPECT_EQ(panel.GetColor_PreName(), NamedColor("PreName"));
    EXPECT_EQ(panel.GetColor_UnSelectText(), NamedColor("UnSelectText"));
    EXPECT_EQ(panel.GetColor_GridLine(), NamedColor("GridLine"));
    EXPECT_EQ(panel.GetColor_MouseOnTabFontColor(), NamedColor("MouseOnTabFontColor"));
    EXPECT_EQ(panel.GetColor_GridLineHfsbotmcol(), NamedColor("grid_line_hfsbotmcol"));
}

TEST(PanelColors, KeptUntilAThemeChangeMarksThemStale)
{
    testpalette::Current theme;
    TPanelColorCache cache;
    ZorControl::TL1Vcl panel;
    cache.GetCurSkinColor(panel);

    // Swaps the set inside the theme object that is already current. Nothing tells the cache about
    // it, so the next read must still return the old colours.
    theme.theme->set2 = std::make_shared<OtherColorSet2>();
    cache.GetCurSkinColor(panel);
    EXPECT_EQ(panel.GetColor_Normal(), NamedColor("Normal")) << "still the colours read first";

    // Only after this call does GetCurSkinColor go back to the theme. Both the panel and the
    // cache's own Colors() must then show the key's colour plus one.
    cache.MarkStale();
    cache.GetCurSkinColor(panel);
    EXPECT_EQ(panel.GetColor_Normal(), NamedColor("Normal") + 1);
    EXPECT_EQ(cache.Colors().Border, NamedColor("Border") + 1);
}

}  // namespace
