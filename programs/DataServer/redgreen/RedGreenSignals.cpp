/*
 * Derives markers and a closing forecast from a day path alone, so equal paths give equal results.
 * redGreenMarkers() feeds the slots to a SignalScan, which remembers the limits already reached
 * and the side of the last crossing. A scan therefore serves one path and must see its slots once
 * each, in rising order from 0.
 */
#include "DataServer/redgreen/RedGreenSignals.h"

#include "DataServer/market/DayPath.h"

#include <algorithm>
#include <utility>

namespace dataserver {

namespace {

constexpr int fastAverage = 5;
constexpr int slowAverage = 20;

// The average price of the count slots that end at slot.
double averagePrice(const DayPath& path, int slot, int count)
{
    double sum = 0;
    // The caller must make sure that slot + 1 is at least count, or the index falls below 0. Slot
    // 19 with a count of 20 sums slots 0 to 19.
    for (int s = slot - count + 1; s <= slot; ++s)
        sum += path.minutes()[size_t(s)].price;
    return sum / count;
}

// The path's volumes are running totals, so a slot's own volume is a difference: totals of 5000
// and then 5600 give 600.
qint64 slotVolume(const DayPath& path, int slot)
{
    const qint64 before = slot > 0 ? path.minutes()[size_t(slot) - 1].volume : 0;
    return path.minutes()[size_t(slot)].volume - before;
}

// Tells limit touches and average crossings slot by slot.
class SignalScan {
public:
    explicit SignalScan(const DayPath& path) : path_(path) {}

    std::optional<RedGreenMarker> at(int slot)
    {
        const std::optional<RedGreenMarker> limit = limitAt(slot);
        // Evaluated even when a limit marker wins, because crossingAt() must update side_ on every
        // slot. The crossing hidden by the limit marker is not reported later.
        const std::optional<RedGreenMarker> cross = crossingAt(slot);
        return limit ? limit : cross;
    }

private:
    RedGreenMarker marker(int slot, quint32 flag, const char* condition) const
    {
        return {slot, path_.minutes()[size_t(slot)].price, slotVolume(path_, slot), flag,
                QString::fromLatin1(condition)};
    }

    std::optional<RedGreenMarker> limitAt(int slot)
    {
        const double price = path_.minutes()[size_t(slot)].price;
        // The limit is optional, and the flag lets each limit be reported once a day, however
        // often the price returns to it.
        if (!upReached_ && path_.limitUp() && price >= *path_.limitUp()) {
            upReached_ = true;
            return marker(slot, redFlag, "LIMIT_UP");
        }
        if (!downReached_ && path_.limitDown() && price <= *path_.limitDown()) {
            downReached_ = true;
            return marker(slot, greenFlag, "LIMIT_DOWN");
        }
        return std::nullopt;
    }

    // A crossing is a change of the side the fast average lies on; a slot on
    // which both are equal keeps the side before.
    std::optional<RedGreenMarker> crossingAt(int slot)
    {
        if (slot + 1 < slowAverage)
            return std::nullopt;
        const double gap = averagePrice(path_, slot, fastAverage) - averagePrice(path_, slot, slowAverage);
        const int side = gap > 0 ? 1 : gap < 0 ? -1 : side_;
        const int before = std::exchange(side_, side);
        // A side of 0 means none is known yet, so the first unequal averages only set it. Sides 0,
        // 1, 1, -1 give one marker, at the -1.
        if (before == 0 || side == before)
            return std::nullopt;
        return side > 0 ? marker(slot, redFlag, "MA_GOLDEN_CROSS") : marker(slot, greenFlag, "MA_DEAD_CROSS");
    }

    const DayPath& path_;
    bool upReached_ = false;
    bool downReached_ = false;
    int side_ = 0;
};

}  // namespace

std::vector<RedGreenMarker> redGreenMarkers(const DayPath& path, int slotCount)
{
    std::vector<RedGreenMarker> markers;
    if (path.suspended())
        return markers;
    SignalScan scan(path);
    // The cap keeps the index within the day when a caller asks for more slots than it has.
    for (int slot = 0; slot < std::min(slotCount, minuteSlotCount); ++slot)
        if (const std::optional<RedGreenMarker> marker = scan.at(slot))
            markers.push_back(*marker);
    return markers;
}

std::optional<RedGreenForecast> redGreenForecast(const DayPath& path)
{
    const MinuteSlot& last = path.minutes().back();
    // The volume check also protects the division below from a zero divisor.
    if (path.suspended() || last.volume <= 0)
        return std::nullopt;
    const double average = last.amount / double(last.volume);
    if (path.close() >= average)
        return RedGreenForecast{redFlag, QStringLiteral("收盘站上全天均价，短线趋势向好")};
    return RedGreenForecast{greenFlag, QStringLiteral("收盘跌破全天均价，短线趋势转弱")};
}

}  // namespace dataserver
