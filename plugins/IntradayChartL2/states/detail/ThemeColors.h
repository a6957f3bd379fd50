#pragma once

#include "ZorShare100/ZorChart.h"
#include "palettehub/ColorThemeInterface.h"

#include <QString>

#include <memory>
#include <span>

namespace IntradayChartL2 {

// A theme colour key and the colour property of a chart it sets.
template <typename TChart>
struct TThemeKey {
    const char* Key;
    ZorShare100::TColor TChart::*Member;
};

// The current colour set of the theme service; nullptr without one.
std::shared_ptr<palettehub::IColorSet> CurrentColorSet();

inline ZorShare100::TColor ColorOf(palettehub::IColorSet& colors, const QString& key)
{
    return ZorShare100::TColor(colors.GetColor(key));
}

template <typename TChart>
void ApplyNamedColors(palettehub::IColorSet& colors, TChart& chart, std::span<const TThemeKey<TChart>> keys)
{
    for (const TThemeKey<TChart>& entry : keys)
        chart.*entry.Member = ColorOf(colors, QString::fromLatin1(entry.Key));
}

}  // namespace IntradayChartL2
