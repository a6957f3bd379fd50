#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/areastat/AreaStat.h"

#include <algorithm>
#include <cstdint>

// Where prices and volumes lie in the K and volume panes by the drawing scales
// MaxPrice, MinPrice and MaxVolume. Inline: the bars and lines place thousands
// of values per drawing.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineBars {

// Rounds to the nearest integer, halves to the even neighbour; 0 for a value
// that is not a number or lies outside int. The same as RoundReal, without
// switching the rounding mode for every value.
inline int RoundHalfEven(double value)
{
    if (!(value < 2147483647.5 && value > -2147483648.5))
        return 0;
    // Without branches: the fraction's side of one half is not predictable.
    auto whole = std::int64_t(value);  // towards zero
    whole -= std::int64_t(double(whole) > value);
    const double fraction = value - double(whole);
    return int(whole + (std::int64_t(fraction > 0.5) | (std::int64_t(fraction == 0.5) & whole & 1)));
}

class ZORCONTROL_EXPORT TBarScale {
public:
    explicit TBarScale(const TKLineChartState& chart);

    // MaxPrice - MinPrice above 0 and a K pane with height.
    bool HasPrices() const { return maxPrice_ - minPrice_ > 0 && kPane_.Bottom > kPane_.Top; }
    // MaxVolume above 0 and a volume pane with height.
    bool HasVolumes() const { return maxVolume_ > 0 && volumePane_.Bottom > volumePane_.Top; }

    // y(P) = top + round((MaxPrice - P) / (MaxPrice - MinPrice) * height), P
    // kept within MinPrice..MaxPrice.
    int PriceY(float price) const
    {
        const double p = keptWithin(price, minPrice_, maxPrice_);
        return kPane_.Top + RoundHalfEven((maxPrice_ - p) / (maxPrice_ - minPrice_) * (kPane_.Bottom - kPane_.Top));
    }
    // The form the axis and the labels use: bottom - round((P - MinPrice) / range * height).
    int PriceYFromBottom(float price) const
    {
        const double p = keptWithin(price, minPrice_, maxPrice_);
        return kPane_.Bottom - RoundHalfEven((p - minPrice_) / (maxPrice_ - minPrice_) * (kPane_.Bottom - kPane_.Top));
    }
    // yv(V) = top + round((MaxVolume - V) / MaxVolume * height), V kept within
    // 0..MaxVolume; -1 without volumes.
    int VolumeY(float volume) const
    {
        if (!HasVolumes())
            return -1;
        const double v = keptWithin(volume, 0, maxVolume_);
        return volumePane_.Top +
               RoundHalfEven((maxVolume_ - v) / maxVolume_ * (volumePane_.Bottom - volumePane_.Top));
    }

private:
    // Not a number stays one, to be rounded to 0.
    static double keptWithin(float value, double low, double high)
    {
        return std::min(std::max(double(value), low), high);
    }

    TPixelRect kPane_;
    TPixelRect volumePane_;
    double maxPrice_;
    double minPrice_;
    double maxVolume_;
};

}  // namespace ZorControl::KLineBars
