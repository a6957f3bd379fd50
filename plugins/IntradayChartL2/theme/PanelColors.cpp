/*
 * Turns the current theme into the colours a price panel draws with and passes them to one panel
 * at a time. The first panel to ask makes the cache read both colour sets; later panels get the
 * same copy. After a theme change MarkStale has to come before the panels are coloured again, or
 * they receive the old colours.
 */
#include "IntradayChartL2/theme/PanelColors.h"

#include "palettehub/ColorThemeInterface.h"

#include "ZorControl/quote/panel/L1Vcl.h"

namespace IntradayChartL2 {

TPanelColors ReadPanelColors(palettehub::IColorSet& colors, palettehub::IColorSet2& named)
{
    const auto key = [&named](const char* name) { return TColor(named.GetColor(QString::fromLatin1(name))); };
    TPanelColors read;
    read.TitleText = TColor(colors.GetTitleText());
    read.PriceUp = TColor(colors.GetPriceUp());
    read.PriceDown = TColor(colors.GetPriceDown());
    read.PriceSame = TColor(colors.GetPriceSame());
    read.BackGd = TColor(colors.GetBackgd());
    read.CodeNum = key("CodeNum");
    read.Normal = key("Normal");
    read.Volume2 = key("Volume2");
    read.Border = key("Border");
    read.HighLight = key("Highlight");
    read.HighlightBK = key("HighlightBK");
    read.SelectText = key("SelectText");
    read.PreName = key("PreName");
    read.UnSelectText = key("UnSelectText");
    read.GridLine = key("GridLine");
    read.MouseOnTabFontColor = key("MouseOnTabFontColor");
    read.GridLineHfsbotmcol = key("grid_line_hfsbotmcol");
    return read;
}

void TPanelColorCache::load()
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    const auto named = theme ? theme->GetCurColorSet2() : nullptr;
    // Both sets are needed. With no theme service, or with either set null, every colour becomes
    // 0, and that result counts as loaded, so it stays until the next MarkStale.
    colors_ = colors && named ? ReadPanelColors(*colors, *named) : TPanelColors{};
    loaded_ = true;
    stale_ = false;
}

void TPanelColorCache::GetCurSkinColor(ZorControl::TL1Vcl& panel)
{
    if (!loaded_ || stale_)
        load();
    const TPanelColors& c = colors_;
    panel.SetColor_TitleText(c.TitleText);
    panel.SetColor_CodeNum(c.CodeNum);
    panel.SetColor_Normal(c.Normal);
    panel.SetColor_Volume2(c.Volume2);
    panel.SetColor_Border(c.Border);
    panel.SetColor_PriceUp(c.PriceUp);
    panel.SetColor_PriceDown(c.PriceDown);
    panel.SetColor_PriceSame(c.PriceSame);
    panel.SetColor_HighLight(c.HighLight);
    panel.SetColor_HighlightBK(c.HighlightBK);
    panel.SetColor_BackGd(c.BackGd);
    panel.SetColor_SelectText(c.SelectText);
    panel.SetColor_PreName(c.PreName);
    panel.SetColor_UnSelectText(c.UnSelectText);
    panel.SetColor_GridLine(c.GridLine);
    // The grey border has no entry of its own in TPanelColors and takes the same value as Border.
    panel.SetColor_Border_Gray(c.Border);
    panel.SetColor_MouseOnTabFontColor(c.MouseOnTabFontColor);
    panel.SetColor_GridLineHfsbotmcol(c.GridLineHfsbotmcol);
}

TPanelColorCache& PanelColorCache()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static TPanelColorCache cache;
    return cache;
}

}  // namespace IntradayChartL2
