// The colours the window's theme reads, key by key.
#include "theme/TestPalette.h"

#include "IntradayChartL2/theme/ThemeColors.h"

#include <gtest/gtest.h>

namespace {

using IntradayChartL2::TChartThemeColors;
using IntradayChartL2::TColor;
using testpalette::Named;
using testpalette::Set1;
using testpalette::NamedColor;
using testpalette::Set1Color;


// The two colour sets are passed in directly, so no current theme has to be installed. A field
// read from the right key but the wrong set still fails, because only colours of the plain set
// carry bit 0x800000.
TEST(ThemeColors, EveryColourComesFromItsKeyAndSet)
{
    testpalette::ColorSet colors;
    testpalette::ColorSet2 keyed;
    const TChartThemeColors read = IntradayChartL2::ReadChartThemeColors(colors, keyed);

    TChartThemeColors expected;
    expected.SeparationLine = NamedColor("SeparationLine");
    // The field name is no guide to the key here: FontColor, BackColor and LabelColor are read
    // from grid title and jr_ keys.
    expected.FontColor = NamedColor("Grid_TitleUnSelTxtColor");
    expected.BackColor = NamedColor("Grid_TitleBgColor");
    expected.LabelColor = NamedColor("jr_titlefontcolor");
    expected.NormalBK = NamedColor("NormalBK");
    expected.InfoFormText = Set1Color("InfoFormText");
    expected.Backgd = Set1Color("Backgd");
    expected.Normal = NamedColor("Normal");
    expected.MouseOnTabFontColor = NamedColor("MouseOnTabFontColor");
    expected.Grid = NamedColor("Grid");
    expected.SelectText = NamedColor("SelectText");
    expected.Volume2 = NamedColor("Volume2");
    // Filled by position, so the order of these seven values must follow the member order of the
    // struct.
    expected.Rela = {NamedColor("RelaColor"),       NamedColor("RelaTitleFont"),  NamedColor("RelaTitleColor"), NamedColor("RelaFont"),
                     NamedColor("RelaSelectColor"), NamedColor("RelaSelectFont"), NamedColor("RelaLineColor")};
    // Has the same layout as Rela, but the second and sixth values are fixed white rather than
    // read from a key, and the fifth and seventh share Rela's keys.
    expected.HintMine = {NamedColor("HintMineBK"),      0xFFFFFF, NamedColor("HintMineTitle"),    NamedColor("HintMineFont"),
                         NamedColor("RelaSelectColor"), 0xFFFFFF, NamedColor("RelaLineColor")};
    expected.DrawLineToolBorder = NamedColor("DrawLineToolBorder");
    expected.TitleBarBK = NamedColor("TitleBarBK");
    expected.TabLineColor = Set1Color("TabLineColor");
    expected.SelectRowBgColor = Set1Color("QMX_SelectRowBgColor");
    expected.SelTxtColor = Set1Color("Grid_SelTxtColor");
    expected.PriceUp = Set1Color("PriceUp");
    expected.PriceDown = Set1Color("PriceDown");
    expected.PriceSame = Set1Color("PriceSame");
    // HighLight and Highlight are two fields with two keys that differ only in the case of one
    // letter. The hash is case-sensitive, so mixing them up shows.
    expected.HighLight = NamedColor("HighLight");
    expected.NormalTitle = NamedColor("normaltitle");
    expected.ColumnName = Set1Color("secquotescolumnname");
    expected.Highlight = NamedColor("Highlight");
    expected.HighlightBK = NamedColor("HighlightBK");
    EXPECT_EQ(read, expected);
}

}  // namespace
