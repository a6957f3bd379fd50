#pragma once

#include "dataserver_export.h"

#include "DataServer/redgreen/RedGreenSignals.h"

#include <optional>
#include <vector>

namespace dataserver {

class DayPath;

// A red-green marker as the trade-trend list shows it: how far the price has
// moved its way since (earn, in percent of the trigger price: up for a red
// marker, down for a green one), and whether it proved right (success: 100
// when the price had moved its way by the next marker, or by now for the
// last one, else 0).
struct DATASERVER_EXPORT TradeTrendSignal {
    RedGreenMarker marker;
    double earn = 0;
    double success = 0;
};

// A security's trade trend so far in a day: its latest marker, the markers
// before it (newest first, at most mostEarlier), the share of all its
// markers that proved right (in percent) and whether it is worth selecting
// (its latest marker is red and earning).
struct DATASERVER_EXPORT TradeTrend {
    static constexpr int mostEarlier = 20;

    TradeTrendSignal latest;
    std::vector<TradeTrendSignal> earlier;
    double success = 0;
    bool selected = false;
};

// The trade trend of a day path's first slots; nothing while it has no marker.
// Percentages are rounded to two decimals.
DATASERVER_EXPORT std::optional<TradeTrend> tradeTrend(const DayPath& path, int slotCount);

}  // namespace dataserver
