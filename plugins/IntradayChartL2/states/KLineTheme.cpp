// The theme colours of the K-line chart and of the indicator pane.
#include "IntradayChartL2/states/KLineControl.h"
#include "IntradayChartL2/states/TechControl.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/states/detail/ThemeColors.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"

#include <array>

namespace IntradayChartL2 {

namespace {

using ZorControl::TKLineColors;
using ZorControl::TTechPaneData;

// Pairs each theme entry name with the chart colour it fills; "Backgd" stands twice because it
// fills two members. The array size is written out and must grow with the rows: a surplus row
// fails to compile, while a size too large leaves an empty entry at the end.
const std::array<TThemeKey<TKLineColors>, 23> KLineColors{{
    {"Backgd", &TKLineColors::Color},
    {"Backgd", &TKLineColors::Color_Backgd},
    {"Border", &TKLineColors::Color_BoardColor},
    {"CandleUp", &TKLineColors::Color_CandleUpColor},
    {"CandleDown", &TKLineColors::Color_CandleDownColor},
    {"Grid", &TKLineColors::Color_GridColor},
    {"Labels", &TKLineColors::Color_LabelsColor},
    {"Normal", &TKLineColors::Color_Normal},
    {"Volume", &TKLineColors::Color_VolumeColor},
    {"FlyDataBorder", &TKLineColors::Color_FlyDataBorderColor},
    {"FlyDataShadow", &TKLineColors::Color_FlyDataShadowColor},
    {"NormalTitle", &TKLineColors::Color_NormalTitleColor},
    {"Volume2", &TKLineColors::Color_Volume2Color},
    {"TitleText", &TKLineColors::Color_TitleTextColor},
    {"PriceLine", &TKLineColors::Color_PriceLineColor},
    {"Cursor", &TKLineColors::Color_CursorColor},
    {"HighlightBK", &TKLineColors::Color_HighlightBK},
    {"Highlight", &TKLineColors::Color_Highlight},
    {"Dates", &TKLineColors::Color_DatesColor},
    {"Chips", &TKLineColors::Color_ChipsColor},
    {"ChipsUp", &TKLineColors::Color_ChipsUp},
    {"ChipsDown", &TKLineColors::Color_ChipsDown},
    {"GridLine", &TKLineColors::Color_GridLineColor},
}};

// The three tech entries are shifted by one against the members: tech[1] fills Color_MA0 and
// tech[3] fills Color_MA2.
const std::array<TThemeKey<TTechPaneData>, 18> TechColors{{
    {"Backgd", &TTechPaneData::Color},
    {"Border", &TTechPaneData::Color_Border},
    {"Normal", &TTechPaneData::Color_Normal},
    {"NormalTitle", &TTechPaneData::Color_NormalTitle},
    {"tech[1]", &TTechPaneData::Color_MA0},
    {"tech[2]", &TTechPaneData::Color_MA1},
    {"tech[3]", &TTechPaneData::Color_MA2},
    {"TitleText", &TTechPaneData::Color_TitleText},
    {"Grid", &TTechPaneData::Color_GridColor},
    {"Dates", &TTechPaneData::Color_DatesColor},
    {"TechPercentGrid", &TTechPaneData::Color_TechPercentGrid},
    {"TechLabel", &TTechPaneData::Color_TechLabel},
    {"Cursor", &TTechPaneData::Color_CursorColor},
    {"HighlightBK", &TTechPaneData::Color_HighlightBK},
    {"FlyDataBorder", &TTechPaneData::Color_FlyDataBorderColor},
    {"Highlight", &TTechPaneData::Color_Highlight},
    {"GridLine", &TTechPaneData::Color_GridLineColor},
    {"zeroline", &TTechPaneData::Color_ZeroLineColor},
}};

}  // namespace

void TKLineControl::UpdateThemeColor()
{
    // The default chart is bound here as well as in InitData, so either may run first.
    if (!chart_)
        chart_ = context_.Parts.KLineOne;
    ZorControl::TKLineVcl& chart = *chart_;
    const TChartPictures& pictures = context_.Window.Pictures();
    // Filled by position, so the order of the four pictures must match that of MinePictures.
    // Pictures and icons are set even when there is no colour set.
    chart.MinePictures = {pictures.Img_MineKM, pictures.Img_MineJC, pictures.Img_MineAH, pictures.Img_MineZY};
    chart.DockIconList = pictures.imglSystem;
    // Without a current colour set the chart keeps the colours it has.
    if (const auto colors = CurrentColorSet()) {
        // The entry name carries the index, counted from 0: index 2 takes the entry "MA[2]".
        for (int i = 0; i < chart.Data.GetMAX_MA_IN_GROUP(); ++i)
            chart.Data.SetTechColor(i, ColorOf(*colors, QStringLiteral("MA[%1]").arg(i)));
        ApplyNamedColors<TKLineColors>(*colors, chart.Colors, KLineColors);
        // These colours come from the set's own getters, after the table has been applied, and so
        // win over it if a table row ever names the same member.
        chart.Colors.Color_PriceUpColor = ZorShare100::TColor(colors->GetPriceUp());
        chart.Colors.Color_PriceDownColor = ZorShare100::TColor(colors->GetPriceDown());
        chart.Colors.Color_PriceSameColor = ZorShare100::TColor(colors->GetPriceSame());
        // The K-shape colour has no getter here and shares the one for an unchanged price.
        chart.Colors.Color_KShapeColor = ZorShare100::TColor(colors->GetPriceSame());
        chart.Colors.Color_AmericanColor = ZorShare100::TColor(colors->GetAmerican());
        chart.Colors.Color_TitleBackgdColor = ZorShare100::TColor(colors->GetTitleBackgd());
        chart.Colors.Color_QuanColor = ZorShare100::TColor(colors->GetQuan());
        chart.Colors.Color_FlyDataBackgd = ZorShare100::TColor(colors->GetFlyDataBackgd());
    }
    if (!centre_.MultKLine)
        centre_.GetTechControlState()->UpdateThemeColor();
}

// Recolours the indicator pane in the chart's manner, with the named table first, then the price
// colours and the indexed ones. Without a colour set nothing is touched.
void TTechControl::UpdateThemeColor()
{
    const auto colors = CurrentColorSet();
    if (!colors)
        return;
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    ApplyNamedColors<TTechPaneData>(*colors, pane, TechColors);
    pane.Color_PriceUp = ZorShare100::TColor(colors->GetPriceUp());
    pane.Color_PriceDown = ZorShare100::TColor(colors->GetPriceDown());
    pane.Color_PriceSame = ZorShare100::TColor(colors->GetPriceSame());
    // Index 0 takes "tech[0]", so tech[1] reaches the pane twice, here as index 1 and through the
    // table as Color_MA0.
    for (int i = 0; i < pane.MAX_TECH_GROUP; ++i)
        pane.SetTechColor(i, ColorOf(*colors, QStringLiteral("tech[%1]").arg(i)));
}

}  // namespace IntradayChartL2
