/*
 * Copies the current theme's colours into plain structs, so that painting code works on a
 * snapshot. Two tables pair a theme key with a struct member, and one template walks either of
 * them. No result is kept between calls: each function asks for the current set again, and without
 * one the zero defaults stand.
 */
#include "GraphKit/klinegraph/KLineColors.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

#include <array>

namespace GraphKit {

namespace {

// The member pointer ties a key to its field, so one loop can fill either struct.
template <typename TColors>
struct TKLineColorKey {
    const char16_t* key;
    ZorShare100::TColor TColors::*color;
};

// Each entry of keys from the colour set, into colors.
template <typename TSet, typename TColors, std::size_t Count>
void ReadColors(TSet& set, const std::array<TKLineColorKey<TColors>, Count>& keys, TColors& colors)
{
    for (const TKLineColorKey<TColors>& entry : keys)
        colors.*entry.color = ZorShare100::TColor(set.GetColor(QString::fromUtf16(entry.key)));
}

// American is left out because it comes from the main set. The count must match the entries: a
// larger one would add null member pointers, which ReadColors would write through.
constexpr std::array<TKLineColorKey<TKLineColors>, 10> ChartColorKeys{{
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

constexpr std::array<TKLineColorKey<TReadOutColors>, 7> ReadOutColorKeys{{
    {u"FlyDataBackgd", &TReadOutColors::FlyDataBackgd},
    {u"FlyDataTitleText", &TReadOutColors::FlyDataTitleText},
    {u"Backgd", &TReadOutColors::Backgd},
    {u"PriceUp", &TReadOutColors::PriceUp},
    {u"PriceDown", &TReadOutColors::PriceDown},
    {u"PriceSame", &TReadOutColors::PriceSame},
    {u"StatNormal", &TReadOutColors::StatNormal},
}};

}  // namespace

TKLineColors ReadKLineColors()
{
    TKLineColors colors;
    // The two sets are tested apart, so a missing one costs only its own colours.
    if (const auto chart = CurrentColorSet2())
        ReadColors(*chart, ChartColorKeys, colors);
    if (const auto main = CurrentColorSet())
        colors.American = ZorShare100::TColor(main->GetColor(QStringLiteral("American")));
    return colors;
}

ZorShare100::TColor ChartColor(const QString& key)
{
    const auto chart = CurrentColorSet2();
    return chart ? ZorShare100::TColor(chart->GetColor(key)) : 0;
}

TReadOutColors ReadReadOutColors()
{
    TReadOutColors colors;
    if (const auto main = CurrentColorSet())
        ReadColors(*main, ReadOutColorKeys, colors);
    return colors;
}

}  // namespace GraphKit
