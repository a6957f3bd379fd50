// The intraday chart's pictures and theme colours.
#include "IntradayChartL2/states/MinuteControl.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/states/detail/ThemeColors.h"

#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <array>

namespace IntradayChartL2 {

namespace {

using TMinuteKey = TThemeKey<ZorControl::TMinuteData>;
using ZorControl::TMinuteData;

// Pairs a name in the colour set with the chart member it fills. The array size has to follow the
// list: more than 19 entries do not compile, while fewer would leave empty pairs at the end for
// ApplyNamedColors to walk over.
const std::array<TMinuteKey, 19> NamedColors{{
    {"Dates", &TMinuteData::Color_Dates},
    {"KeyGDebtC", &TMinuteData::Color_KeyGDebtC},
    {"Normal", &TMinuteData::Color_Normal},
    {"Highlight", &TMinuteData::Color_Highlight},
    {"Cursor", &TMinuteData::Color_Cursor},
    {"PriceLine", &TMinuteData::Color_PriceLine},
    {"GridX", &TMinuteData::Color_GridXColor},
    {"JHJJRecColor", &TMinuteData::Color_JHJJRecColor},
    {"TraVolColor", &TMinuteData::Color_TraVolColor},
    {"Grid", &TMinuteData::Color_GridColor},
    {"Border", &TMinuteData::Color_Border},
    {"Backgd", &TMinuteData::Color},
    {"FlyDataShadow", &TMinuteData::Color_FlyDataShadow},
    {"FlyDataBorder", &TMinuteData::Color_FlyDataBorder},
    {"VolumeLine", &TMinuteData::Color_VolumeLine},
    {"SelBuyAvg", &TMinuteData::Color_SelBuyAvg},
    {"TitleText", &TMinuteData::Color_TitleText},
    {"GridLine", &TMinuteData::Color_GridLineColor},
    {"ZeroLine", &TMinuteData::color_ZeroLine},
}};

}  // namespace

// Hands over the pictures first, since they come from the window and do not need a colour set. The
// colours come from two sources: entries looked up by name, and values with their own getters.
void TMinuteControl::UpdateThemeColor()
{
    ZorControl::TMinuteVcl& chart = Chart();
    const TChartPictures& pictures = context_.Window.Pictures();
    chart.SetMineKmBmp(pictures.Img_MineKM);
    chart.SetMineJcBmp(pictures.Img_MineJC);
    chart.SetMineAhBmp(pictures.Img_MineAH);
    chart.SetMineZyBmp(pictures.Img_MineZY);
    chart.SetDockIconList(pictures.imglSystem);
    chart.SetNAInfoBitmap(pictures.imgTechNAInfo);
    chart.Color_ScrollerColor = chart.Color;

    // Without a colour set the chart keeps the colours it had, although its pictures have already
    // been replaced.
    const auto colors = CurrentColorSet();
    if (!colors)
        return;
    // Overlay slots run from 0 to MaxMultStock: the last slot has a line colour too.
    for (int i = 0; i <= chart.MaxMultStock; ++i)
        chart.SetPriceLineColor(i, ColorOf(*colors, QStringLiteral("PriceLine") + QString::number(i)));
    // The single PriceLine entry in the table is separate from the numbered names PriceLine0,
    // PriceLine1 and so on, which the loop above reads for the overlay slots.
    ApplyNamedColors<TMinuteData>(*colors, chart, NamedColors);
    // These seven have getters of their own on the colour set and are converted to TColor one by
    // one, so they do not belong in NamedColors.
    chart.Color_PriceUp = ZorControl::TColor(colors->GetPriceUp());
    chart.Color_PriceDown = ZorControl::TColor(colors->GetPriceDown());
    chart.Color_PriceSame = ZorControl::TColor(colors->GetPriceSame());
    chart.Color_Text = ZorControl::TColor(colors->GetText());
    chart.Color_Backgd = ZorControl::TColor(colors->GetBackgd());
    chart.Color_Labels = ZorControl::TColor(colors->GetLabels());
    chart.Color_AvePrice = ZorControl::TColor(colors->GetAvePrice());
}

}  // namespace IntradayChartL2
