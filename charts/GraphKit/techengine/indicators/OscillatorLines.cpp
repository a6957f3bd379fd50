#include "GraphKit/techengine/indicators/OscillatorLines.h"

#include "GraphKit/techengine/indicators/detail/IndicatorSteps.h"

#include <algorithm>

namespace GraphKit {

namespace oscillator {
namespace {

// The zone a CCI line is in: it turns long when it rises above -100 (or comes
// back above it), and short when it falls back below 100 after having been above
// it, or through -100 without having reached 100.
class TCCIZone {
public:
    // The state of the bar with value x.
    float Next(float x)
    {
        switch (zone_) {
        case Zone::None:
            return Enter(x);
        case Zone::Short:
            // A value that is no number leaves the extremes as they are.
            low_ = x < low_ ? x : low_;
            if (low_ < Bottom && x > Bottom)
                GoLong();
            return state_;
        case Zone::Long:
            high_ = x > high_ ? x : high_;
            if ((high_ > Top && x < Top) || (high_ <= Top && x < Bottom))
                GoShort(std::min(x, Bottom));
            return state_;
        }
        return state_;
    }

private:
    enum class Zone { None, Short, Long };
    static constexpr float Bottom = -100.0F;
    static constexpr float Top = 100.0F;

    float Enter(float x)
    {
        if (x < Bottom)
            GoShort(-101.0F);
        else if (x > Bottom)
            GoLong();
        return state_;
    }

    void GoLong()
    {
        zone_ = Zone::Long;
        state_ = 1.0F;
        high_ = Bottom;
    }

    void GoShort(float low)
    {
        zone_ = Zone::Short;
        state_ = -1.0F;
        low_ = low;
    }

    Zone zone_ = Zone::None;
    float state_ = 0.0F;
    float low_ = Bottom;
    float high_ = Bottom;
};

}  // namespace
}  // namespace oscillator

TSingleDynArray CalcBiasLine(std::span<const float> closes, std::int32_t period)
{
    // A period below 1 would also divide by zero: it gives the empty line of too few closes.
    if (!HasWindowAndOneMore(period, closes.size()))
        return {};
    const auto window = static_cast<std::size_t>(period);
    TSingleDynArray line(closes.size(), 0.0F);
    ForEachWindowSum(closes, window, [&](std::size_t i, Extended sum) {
        if (closes[i] != 0) {
            const Extended mean = sum / 1000 / period;
            const Extended close = Extended{closes[i]} / 1000;
            line[i] = static_cast<float>((close - mean) * 100 / close);
        }
    });
    CarryWhere(line, window - 1, [&closes](std::size_t i) { return closes[i] == 0; });
    return line;
}

TSingleDynArray2 CalcCCIStates(std::span<const float> cci)
{
    TSingleDynArray2 rows{TSingleDynArray(cci.size()), TSingleDynArray(cci.size(), 0.0F)};
    oscillator::TCCIZone zone;
    std::ranges::transform(cci, rows[0].begin(), [&zone](float x) { return zone.Next(x); });
    return rows;
}

}  // namespace GraphKit
