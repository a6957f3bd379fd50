/*
 * Holds the sampled series of a chart, maps clock times to point indexes and keeps one common
 * value range. SetData computes a series' highest and lowest value, and Add or SetItemByIndex then
 * widens the range by them, so a series needs its data before it is handed over; data set later
 * leaves the range as it was. FindIndex takes a moment through Moment2Time and GetTimeOffset to an
 * index. Add and SetItemByIndex end by firing the change handler, while Clear does not.
 */
#include "ZorControl/quote/flowchart/detail/FlowItems.h"

#include "ZorControl/general/events/Events.h"

#include <algorithm>
#include <cmath>

namespace ZorControl {

namespace {

// The A-share day in minutes since midnight.
constexpr int callStart = 9 * 60 + 20;
constexpr int amStart = 9 * 60 + 30;
constexpr int amEnd = 11 * 60 + 30;
constexpr int lunchTail = 11 * 60 + 35;
constexpr int pmOpenCall = 12 * 60 + 55;
constexpr int pmStart = 13 * 60;
constexpr int pmEnd = 15 * 60;
constexpr int morningSpan = amEnd - amStart;

// Rounds up, so a time inside an interval belongs to the point that closes it: at 5 minutes per
// point, 1 and 5 minutes give 1, and 6 minutes give 2.
int pointsIn(int minutes, int perPoint)
{
    return int(std::ceil(double(minutes) / perPoint));
}

}  // namespace

void TFlowItem::SetData(TArrData data)
{
    points = std::move(data);
    count = int(points.size());
    FindHignLow();
}

void TFlowItem::FindHignLow()
{
    if (points.empty()) {
        high = low = 0;
        return;
    }
    high = low = points.front().value;
    for (const TItemPoint& point : points) {
        high = std::max(high, point.value);
        low = std::min(low, point.value);
    }
}

QTime TFlowItem::Moment2Time(int moment)
{
    const int m = moment % 1000000;
    const int hour = m / 10000;
    const int minute = m / 100 % 100;
    const int second = m % 100;
    if (m < 0 || hour >= 24 || minute >= 60 || second >= 60)
        return QTime(0, 0);
    return QTime(hour, minute, second);
}

int TFlowItem::GetTimeOffset(QTime time) const
{
    if (minutesPerPoint < 1 || !time.isValid())
        return -1;
    // Seconds are dropped: 9:35:59 counts as 9:35 and gives index 1 at 5 minutes per point.
    const int m = time.hour() * 60 + time.minute();
    const int p = minutesPerPoint;
    if (m >= callStart && m < amStart)
        return 0;
    if (m >= amStart && m <= amEnd)
        return pointsIn(m - amStart, p);
    // The edges of the lunch break share the index of 11:30, which is 24 at 5 minutes per point;
    // times between the two edges fall through to -1.
    if ((m > amEnd && m <= lunchTail) || (m >= pmOpenCall && m < pmStart))
        return pointsIn(morningSpan, p);
    // The break itself takes up no indexes: 13:00 gives 24 like 11:30, 13:01 gives 25 and 15:00
    // gives 48.
    if (m >= pmStart && m <= pmEnd)
        return pointsIn(m - pmStart + morningSpan, p);
    if (m > pmEnd)
        return pointsIn(2 * morningSpan, p);
    return -1;
}

bool TFlowItem::FindIndex(int moment, int& index) const
{
    index = MomentToIndex(moment);
    if (index < 0 || index >= int(points.size())) {
        index = -1;
        return false;
    }
    return points[std::size_t(index)].flag;
}

int TFlowItems::Add(std::unique_ptr<TFlowItem> item)
{
    // Must run before the move below, which leaves item null.
    widen(*item);
    items_.push_back(std::move(item));
    changed();
    return GetCount() - 1;
}

void TFlowItems::SetItemByIndex(int index, TFlowItem* item)
{
    if (item && index >= 0 && index < GetCount()) {
        widen(*item);
        // a series the collection holds already stays where it is: taking it
        // a second time would free it twice
        const bool held = std::ranges::any_of(items_, [&](const auto& owned) { return owned.get() == item; });
        if (!held)
            items_[std::size_t(index)].reset(item);
    }
    changed();
}

void TFlowItems::Clear()
{
    high = low = 0;
    for (const auto& item : items_)
        item->high = item->low = 0;
}

TFlowItem* TFlowItems::GetItemByIndex(int index) const
{
    return index >= 0 && index < GetCount() ? items_[std::size_t(index)].get() : nullptr;
}

int TFlowItems::FindItemIndexByName(const QString& name) const
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (items_[std::size_t(i)]->name == name)
            return i;
    return -1;
}

double TFlowItems::AbsMax() const
{
    return std::max(std::abs(high), std::abs(low));
}

void TFlowItems::widen(const TFlowItem& item)
{
    high = std::max(high, item.high);
    low = std::min(low, item.low);
}

void TFlowItems::changed()
{
    fireEvent(onChange_, this);
}

}  // namespace ZorControl
