/*
 * Judges the red-green markers of a day by what the price did after them. Earn measures each
 * marker against the price at the last minute reached, while success measures it against the next
 * marker's price. Both go through moveOf, so a fall counts as a gain for a marker that is not red.
 */
#include "DataServer/tradetrend/TradeTrendSignals.h"

#include "DataServer/market/DayPath.h"

#include <algorithm>
#include <cmath>

namespace dataserver {

namespace {

double rounded(double percent)
{
    return std::round(percent * 100) / 100;
}

// The move from the marker's price to price, in percent, counted positive in
// the marker's direction.
double moveOf(const RedGreenMarker& marker, double price)
{
    if (marker.price <= 0)
        return 0;
    const double move = (price - marker.price) / marker.price * 100;
    // A marker at 10 with the price now 9.5 gives -5 if red, otherwise 5.
    return marker.tradeFlag == redFlag ? move : -move;
}

}  // namespace

std::optional<TradeTrend> tradeTrend(const DayPath& path, int slotCount)
{
    const int reached = std::min(slotCount, minuteSlotCount);
    const std::vector<RedGreenMarker> markers = redGreenMarkers(path, reached);
    if (markers.empty())
        return std::nullopt;
    const double now = path.minutes()[size_t(reached - 1)].price;
    std::vector<TradeTrendSignal> trendSignals;
    double proved = 0;
    for (size_t i = 0; i < markers.size(); ++i) {
        const double outcome = i + 1 < markers.size() ? markers[i + 1].price : now;
        // An unchanged price counts as no success.
        const double success = moveOf(markers[i], outcome) > 0 ? 100 : 0;
        proved += success;
        trendSignals.push_back({markers[i], rounded(moveOf(markers[i], now)), success});
    }
    TradeTrend trend;
    trend.latest = trendSignals.back();
    trendSignals.pop_back();
    std::reverse(trendSignals.begin(), trendSignals.end());
    // Cut after reversing, so the oldest markers are the ones dropped.
    trendSignals.resize(std::min(trendSignals.size(), size_t(TradeTrend::mostEarlier)));
    trend.earlier = std::move(trendSignals);
    // Two successes among three markers give 200 / 3, so 66.67.
    trend.success = rounded(proved / double(markers.size()));
    trend.selected = trend.latest.marker.tradeFlag == redFlag && trend.latest.earn > 0;
    return trend;
}

}  // namespace dataserver
