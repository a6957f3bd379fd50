/*
 * Converts bar numbers and prices to pixels and reads the theme colours for the marks. The sums
 * run in 64-bit or double and are clamped before they become int, so extreme bars or prices give
 * far-off pixels instead of overflowing.
 */
#include "GraphKit/klinemarks/KLineGeometry.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <algorithm>
#include <cstdint>

namespace GraphKit {

namespace {

// Beyond any pixel a graph has, and far enough inside int that the marks can
// add their few pixels, and subtract two coordinates, without overflowing.
constexpr std::int64_t PixelLimit = 1'000'000'000;

int Pixel(std::int64_t value) { return int(std::clamp(value, -PixelLimit, PixelLimit)); }

}  // namespace

int TKLineGeometry::SlotX(int bar) const
{
    // Multiplying before dividing by 8 keeps the fractions of a pixel: at step 12, bars 1, 2 and 3
    // after the first lie 1, 3 and 4 pixels on.
    const std::int64_t offset = (std::int64_t(bar) - ViewStartPos) * KLineStep / 8;
    return Pixel(std::int64_t(KLineRect.Left) + 1 + offset);
}

int TKLineGeometry::CentreX(int bar) const
{
    return Pixel(std::int64_t(SlotX(bar)) + KLinePara);
}

int TKLineGeometry::BaseY() const
{
    return Pixel(std::int64_t(KLineRect.Bottom) - 1);
}

int TKLineGeometry::PriceY(double price) const
{
    const double height = double(KLineRect.Bottom) - KLineRect.Top;
    // With height 200, a maximum of 12 and a minimum of 10, price 11 gives (2400 - 2200) / 2 = 100
    // pixels below the top.
    const double offset = (height * MaxPrice - height * price) / (double(MaxPrice) - MinPrice);
    const double limit = double(PixelLimit);
    const int rounded = ZorControl::RoundReal(std::clamp(offset, -limit, limit));  // NaN passes: 0
    return Pixel(std::int64_t(KLineRect.Top) + rounded);
}

TMarkColors ReadMarkColors()
{
    TMarkColors colors;
    if (const auto set = CurrentColorSet()) {
        colors.PriceUp = ZorControl::TColor(set->GetColor(QStringLiteral("PriceUp")));
        colors.PriceDown = ZorControl::TColor(set->GetColor(QStringLiteral("PriceDown")));
        colors.NoColor = ZorControl::TColor(set->GetColor(QStringLiteral("NoColor")));
    }
    if (const auto set2 = CurrentColorSet2())
        colors.Normal = ZorControl::TColor(set2->GetColor(QStringLiteral("Normal")));
    return colors;
}

}  // namespace GraphKit
