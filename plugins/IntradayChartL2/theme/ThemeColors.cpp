/*
 * Fills the window's colour table in one pass from two palette interfaces, a fixed set and a named
 * one. Nothing is cached here, so every call asks the palette again and returns a fresh table by
 * value.
 */
#include "IntradayChartL2/theme/ThemeColors.h"

#include "palettehub/ColorThemeInterface.h"

namespace IntradayChartL2 {

TChartThemeColors ReadChartThemeColors(palettehub::IColorSet& colors, palettehub::IColorSet2& named)
{
    const auto key = [&named](const QString& name) { return TColor(named.GetColor(name)); };
    // Same lookup as key but in the other set. The two are not interchangeable: a key has to be
    // asked of the set that holds it.
    const auto key1 = [&colors](const QString& name) { return TColor(colors.GetColor(name)); };
    TChartThemeColors read;
    read.SeparationLine = key(QStringLiteral("SeparationLine"));
    read.FontColor = key(QStringLiteral("Grid_TitleUnSelTxtColor"));
    read.BackColor = key(QStringLiteral("Grid_TitleBgColor"));
    read.LabelColor = key(QStringLiteral("jr_titlefontcolor"));
    read.NormalBK = key(QStringLiteral("NormalBK"));
    read.InfoFormText = key1(QStringLiteral("InfoFormText"));
    read.Backgd = key1(QStringLiteral("Backgd"));
    read.Normal = key(QStringLiteral("Normal"));
    read.MouseOnTabFontColor = key(QStringLiteral("MouseOnTabFontColor"));
    read.Grid = key(QStringLiteral("Grid"));
    read.SelectText = key(QStringLiteral("SelectText"));
    read.Volume2 = key(QStringLiteral("Volume2"));
    // Filled by position, so the order of the keys is the meaning of each index.
    read.Rela = {key(QStringLiteral("RelaColor")),       key(QStringLiteral("RelaTitleFont")),
                 key(QStringLiteral("RelaTitleColor")),  key(QStringLiteral("RelaFont")),
                 key(QStringLiteral("RelaSelectColor")), key(QStringLiteral("RelaSelectFont")),
                 key(QStringLiteral("RelaLineColor"))};
    // Must come after Rela, whose select and line colours (indexes 4 and 6) it reuses. The two
    // white entries are constants and do not follow the theme.
    read.HintMine = {key(QStringLiteral("HintMineBK")),   ZorControl::clWhite,
                     key(QStringLiteral("HintMineTitle")), key(QStringLiteral("HintMineFont")),
                     read.Rela[4],                         ZorControl::clWhite,
                     read.Rela[6]};
    read.DrawLineToolBorder = key(QStringLiteral("DrawLineToolBorder"));
    read.TitleBarBK = key(QStringLiteral("TitleBarBK"));
    read.TabLineColor = key1(QStringLiteral("TabLineColor"));
    read.SelectRowBgColor = key1(QStringLiteral("QMX_SelectRowBgColor"));
    read.SelTxtColor = key1(QStringLiteral("Grid_SelTxtColor"));
    read.PriceUp = TColor(colors.GetPriceUp());
    read.PriceDown = TColor(colors.GetPriceDown());
    read.PriceSame = TColor(colors.GetPriceSame());
    // This key and the "Highlight" read further down differ only in the case of one letter; they
    // are separate lookups kept in separate fields.
    read.HighLight = key(QStringLiteral("HighLight"));
    read.NormalTitle = key(QStringLiteral("normaltitle"));
    read.ColumnName = key1(QStringLiteral("secquotescolumnname"));
    read.Highlight = key(QStringLiteral("Highlight"));
    read.HighlightBK = key(QStringLiteral("HighlightBK"));
    return read;
}

}  // namespace IntradayChartL2
