#include "GraphKit/klinegraph/KLineColors.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

#include <array>

namespace GraphKit {

namespace {

struct TChartColorKey {
    const char16_t* key;
    ZorShare100::TColor TKLineColors::*color;
};

constexpr std::array<TChartColorKey, 10> ChartColorKeys{{
    {u"Border", &TKLineColors::Border},
    {u"CandleUp", &TKLineColors::CandleUp},
    {u"CandleDown", &TKLineColors::CandleDown},
    {u"Grid", &TKLineColors::Grid},
    {u"Labels", &TKLineColors::Labels},
    {u"Volume", &TKLineColors::Volume},
    {u"FlyDataBorder", &TKLineColors::FlyDataBorder},
    {u"FlyDataShadow", &TKLineColors::FlyDataShadow},
    {u"NormalTitle", &TKLineColors::NormalTitle},
    {u"Volume2", &TKLineColors::Volume2},
}};

}  // namespace

TKLineColors ReadKLineColors()
{
    TKLineColors colors;
    if (const auto chart = CurrentColorSet2())
        for (const TChartColorKey& entry : ChartColorKeys)
            colors.*entry.color = ZorShare100::TColor(chart->GetColor(QString::fromUtf16(entry.key)));
    if (const auto main = CurrentColorSet())
        colors.American = ZorShare100::TColor(main->GetColor(QStringLiteral("American")));
    return colors;
}

}  // namespace GraphKit
