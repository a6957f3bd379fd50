#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/areastat/detail/AreaStat.h"

#include <algorithm>
#include <cstdint>

// Where prices and volumes lie in the K and volume panes by the drawing scales
// MaxPrice, MinPrice and MaxVolume. Inline: the bars and lines place thousands
// of values per drawing.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineBars {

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
        return kPane_.Top + RoundReal((maxPrice_ - p) / (maxPrice_ - minPrice_) * (kPane_.Bottom - kPane_.Top));
    }
    // The form the axis and the labels use: bottom - round((P - MinPrice) / range * height).
    int PriceYFromBottom(float price) const
    {
        const double p = keptWithin(price, minPrice_, maxPrice_);
        return kPane_.Bottom - RoundReal((p - minPrice_) / (maxPrice_ - minPrice_) * (kPane_.Bottom - kPane_.Top));
    }
    // yv(V) = top + round((MaxVolume - V) / MaxVolume * height), V kept within
    // 0..MaxVolume; -1 without volumes.
    int VolumeY(float volume) const
    {
        if (!HasVolumes())
            return -1;
        const double v = keptWithin(volume, 0, maxVolume_);
        return volumePane_.Top +
               RoundReal((maxVolume_ - v) / maxVolume_ * (volumePane_.Bottom - volumePane_.Top));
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
