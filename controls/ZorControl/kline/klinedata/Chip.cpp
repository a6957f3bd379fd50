#include "ZorControl/kline/klinedata/Chip.h"

#include "classlib/DelphiMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZorControl {

namespace {

// A price in cents; 0 when it does not round.
std::int64_t Cents(float price)
{
    return classlib::roundToInt<std::int64_t>(double(price) * 100);
}

}  // namespace

TVolumeChip GetChip(std::span<const THisDataItem> bars, int from, int to)
{
    TVolumeChip chip;
    from = std::max(from, 0);
    to = std::min<std::int64_t>(to, std::int64_t(bars.size()) - 1);
    if (to < from)
        return chip;
    const auto range = bars.subspan(from, to - from + 1);
    float high = 0;  // a bar whose high is not a number takes no part
    float low = 10000000;
    for (const THisDataItem& bar : range) {
        high = std::max(high, bar.High);
        low = std::min(low, bar.Low);
    }
    const std::int64_t highCents = Cents(high);
    const std::int64_t lowCents = Cents(low);
    const std::int64_t count = highCents - lowCents + 1;
    if (count <= 0 || count > ChipMaxCount)
        return chip;

    // Each bar adds its share over a run of cents: mark the run's ends, then sum.
    std::vector<double> steps(count + 1, 0.0);
    for (const THisDataItem& bar : range) {
        const std::int64_t first = std::max(Cents(bar.Low), lowCents) - lowCents;
        const std::int64_t last = std::min(Cents(bar.High), highCents) - lowCents;
        const float share = bar.Volume / 100;
        // A damaged volume would spill over every later bucket of the running sum.
        if (first > last || !std::isfinite(share))
            continue;
        steps[first] += share;
        steps[last + 1] -= share;
    }
    chip.ChipLow = chip.ChipBase = std::int32_t(lowCents);
    chip.ChipHigh = std::int32_t(highCents);
    chip.ChipCount = std::int32_t(count);
    chip.ChipBuckets.resize(count);
    double running = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        running += steps[k];
        chip.ChipBuckets[k] = float(running);
        chip.ChipMax = std::max(chip.ChipMax, chip.ChipBuckets[k]);
    }
    return chip;
}

}  // namespace ZorControl
