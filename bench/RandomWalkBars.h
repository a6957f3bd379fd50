#pragma once

#include "sharedtypes/Structure.h"

#include <QDate>

#include <algorithm>
#include <cstdint>
#include <random>

namespace bench {

// count day bars on the weekdays from first, a random walk of prices around
// 10 that seed picks.
inline THisData RandomWalkDayBars(QDate first, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0F, 0.15F);
    THisData bars;
    float close = 10;
    for (QDate day = first; int(bars.size()) < count; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        const float open = close;
        close = std::max(1.0F, close + step(random));
        const auto date = std::uint32_t(day.year() * 10000 + day.month() * 100 + day.day());
        bars.push_back({date, open, std::max(open, close) + 0.1F, std::min(open, close) - 0.1F, close, close * 1e6F,
                        1e5F});
    }
    return bars;
}

}  // namespace bench
