// The intraday chart's pictures and theme colours.
#include "IntradayChartL2/states/MinuteControl.h"

#include "IntradayChartL2/states/StateWindow.h"
#include "IntradayChartL2/window/ChartParts.h"

#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "palettehub/ColorThemeInterface.h"

#include <array>

namespace IntradayChartL2 {

namespace {

using TColorMember = ZorControl::TColor ZorControl::TMinuteData::*;

struct TThemeKey {
    const char* Key;
    TColorMember Member;
};

const std::array<TThemeKey, 19> NamedColors{{
    {"Dates", &ZorControl::TMinuteData::Color_Dates},
    {"KeyGDebtC", &ZorControl::TMinuteData::Color_KeyGDebtC},
    {"Normal", &ZorControl::TMinuteData::Color_Normal},
    {"Highlight", &ZorControl::TMinuteData::Color_Highlight},
    {"Cursor", &ZorControl::TMinuteData::Color_Cursor},
    {"PriceLine", &ZorControl::TMinuteData::Color_PriceLine},
    {"GridX", &ZorControl::TMinuteData::Color_GridXColor},
    {"JHJJRecColor", &ZorControl::TMinuteData::Color_JHJJRecColor},
    {"TraVolColor", &ZorControl::TMinuteData::Color_TraVolColor},
    {"Grid", &ZorControl::TMinuteData::Color_GridColor},
    {"Border", &ZorControl::TMinuteData::Color_Border},
    {"Backgd", &ZorControl::TMinuteData::Color},
    {"FlyDataShadow", &ZorControl::TMinuteData::Color_FlyDataShadow},
    {"FlyDataBorder", &ZorControl::TMinuteData::Color_FlyDataBorder},
    {"VolumeLine", &ZorControl::TMinuteData::Color_VolumeLine},
    {"SelBuyAvg", &ZorControl::TMinuteData::Color_SelBuyAvg},
    {"TitleText", &ZorControl::TMinuteData::Color_TitleText},
    {"GridLine", &ZorControl::TMinuteData::Color_GridLineColor},
    {"ZeroLine", &ZorControl::TMinuteData::color_ZeroLine},
}};

ZorControl::TColor ColorOf(palettehub::IColorSet& colors, const QString& key)
{
    return ZorControl::TColor(colors.GetColor(key));
}

}  // namespace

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

    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    if (!colors)
        return;
    for (int i = 0; i < chart.MaxMultStock; ++i)
        chart.SetPriceLineColor(i, ColorOf(*colors, QStringLiteral("PriceLine") + QString::number(i)));
    for (const TThemeKey& entry : NamedColors)
        chart.*entry.Member = ColorOf(*colors, QString::fromLatin1(entry.Key));
    chart.Color_PriceUp = ZorControl::TColor(colors->GetPriceUp());
    chart.Color_PriceDown = ZorControl::TColor(colors->GetPriceDown());
    chart.Color_PriceSame = ZorControl::TColor(colors->GetPriceSame());
    chart.Color_Text = ZorControl::TColor(colors->GetText());
    chart.Color_Backgd = ZorControl::TColor(colors->GetBackgd());
    chart.Color_Labels = ZorControl::TColor(colors->GetLabels());
    chart.Color_AvePrice = ZorControl::TColor(colors->GetAvePrice());
}

}  // namespace IntradayChartL2
