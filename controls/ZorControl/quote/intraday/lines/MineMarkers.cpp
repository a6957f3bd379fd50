/*
 * Puts information markers on the chart and tells which one lies under a point. RefreshMineToData
 * maps slots to indices in MineList; CheckMine looks a drawn point up in that map, and
 * DrawMineFlag paints the icon and records the box that IsInMine tests later. The map has to be
 * rebuilt when the list or the session count changes, and the boxes cleared before a redraw, or
 * old ones stay clickable. IndexOfMine searches the list itself and needs no map.
 */
#include "ZorControl/quote/intraday/lines/detail/MineMarkers.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorShare100/AShareDay.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr int MineTop = 32;

// Answers null for any index outside the list, including the -1 of a slot without an entry, so
// callers test the pointer alone.
const TMineEntry* entryAt(const TMinuteData& chart, int index)
{
    return index >= 0 && index < int(chart.MineList.size()) ? chart.MineList[std::size_t(index)].Entry.get()
                                                           : nullptr;
}

const QImage& iconOf(const TMinuteData& chart, int kind)
{
    // This flag outranks the kind: such a chart shows one icon for all entries.
    if (chart.IsAHCode)
        return chart.MineAhBmp;
    if (kind == 4)
        return chart.MineJcBmp;
    return kind == 2 ? chart.MineZyBmp : chart.MineKmBmp;
}

// Whether an entry's clock text answers a slot's clock text: the first slot takes
// everything up to the open, the one after the lunch break the break itself,
// the last slot everything from the close on.
enum class TTimeMatch { None, Range, Exact };

TTimeMatch matchTime(const QString& timeText, const QString& entryTime)
{
    // The texts are compared as strings, which follows clock order because hh:mm has a fixed width
    // with leading zeros.
    if (timeText == QLatin1String("09:30") || timeText == QLatin1String("09:31"))
        return entryTime <= QLatin1String("09:30") ? TTimeMatch::Range : TTimeMatch::None;
    if (timeText == QLatin1String("11:31"))
        return entryTime >= QLatin1String("11:31") && entryTime <= QLatin1String("12:59") ? TTimeMatch::Range
                                                                                           : TTimeMatch::None;
    if (timeText == QLatin1String("14:59"))
        return entryTime >= QLatin1String("15:00") ? TTimeMatch::Range : TTimeMatch::None;
    return entryTime == timeText ? TTimeMatch::Exact : TTimeMatch::None;
}

int indexOfDay(const TMinuteData& chart, const QString& dayText, int& kind)
{
    // Searching from the end makes the entry latest in the list win when a day has several. On a
    // miss, kind is left as it was.
    for (int i = int(chart.MineList.size()) - 1; i >= 0; --i) {
        const TMineEntry* entry = entryAt(chart, i);
        if (entry && entry->Kind == 1 && entry->DateTime.toString(QStringLiteral("yyyy-MM-dd")) == dayText) {
            kind = entry->Kind;
            return i;
        }
    }
    return -1;
}

int indexOfDateAndTime(const TMinuteData& chart, const QString& timeText, const QString& dateText, int& kind)
{
    const QDate date = QDate::fromString(dateText, QStringLiteral("yyyyMMdd"));
    int found = -1;
    for (int i = 0; i < int(chart.MineList.size()); ++i) {
        const TMineEntry* entry = entryAt(chart, i);
        if (!entry || !date.isValid() || entry->DateTime.date() != date)
            continue;
        const TTimeMatch match = matchTime(timeText, entry->DateTime.toString(QStringLiteral("hh:mm")));
        if (match == TTimeMatch::None)
            continue;
        kind = entry->Kind;
        found = i;
        // An exact match ends the search at the first hit, while a range match goes on, so the
        // last one in the list wins: for 09:30, entries at 08:10 and then 09:05 give the second.
        if (match == TTimeMatch::Exact)
            break;
    }
    return found;
}

}  // namespace

int MineSlotOfTime(QTime time)
{
    using namespace ZorShare100::AShareDay;
    const int m = time.hour() * 60 + time.minute();
    // Unlike the price line's slots, 09:30 takes slot 0 here, and an entry
    // after the close falls one slot before it.
    if (m > DayClose)
        return LastSlot - 1;
    // Minutes that have no slot of their own and come back negative are put on slot 0.
    return std::max(SlotOfMinute(m), 0);
}

void RefreshMineToData(TMinuteData& chart)
{
    const int slotCount = std::max(chart.SessionCount(), 0);
    chart.FMineOfMinute.assign(std::size_t(slotCount), -1);
    for (int i = 0; i < int(chart.MineList.size()); ++i) {
        const TMineEntry* entry = entryAt(chart, i);
        if (!entry || !entry->DateTime.isValid())
            continue;
        const int slot = MineSlotOfTime(entry->DateTime.time());
        // The first entry in list order keeps the slot; later ones falling on it get no marker.
        if (slot < slotCount && chart.FMineOfMinute[std::size_t(slot)] < 0)
            chart.FMineOfMinute[std::size_t(slot)] = i;
    }
}

void CheckMine(TMinuteData& chart, QPainter& canvas, int x, const QString& dateText, int slot)
{
    if (!chart.DrawMine || chart.MineKmBmp.isNull() || slot < 0 || slot >= int(chart.FMineOfMinute.size()))
        return;
    const int index = chart.FMineOfMinute[std::size_t(slot)];
    const TMineEntry* entry = entryAt(chart, index);
    // Entries of kind 2 are shown only when the drawn day is the chart's RecDate.
    if (!entry || (entry->Kind == 2 && dateText != QString::number(chart.RecDate)))
        return;
    DrawMineFlag(chart, canvas, x, index, entry->Kind);
}

void DrawMineFlag(TMinuteData& chart, QPainter& canvas, int x, int entry, int kind)
{
    const int left = x - 3;
    canvas.drawImage(left, MineTop, iconOf(chart, kind));
    const QSize box = (kind == 2 ? chart.MineZyBmp : chart.MineKmBmp).size();
    // Right and bottom are exclusive, as IsInMine expects: at x 100, an image 7 wide covers
    // columns 97 to 103.
    chart.MineRect.push_back({left, MineTop, left + box.width(), MineTop + box.height(), entry});
    chart.FMineX.push_back(x);
}

void ResetMineBoxes(TMinuteData& chart)
{
    chart.MineRect.clear();
    chart.FMineX.clear();
}

void ClearMine(TMinuteData& chart)
{
    // FMineOfMinute keeps its old indices here, but entryAt answers null for them while the list
    // is empty.
    chart.MineList.clear();
    ResetMineBoxes(chart);
}

bool IsInMine(const TMinuteData& chart, int x, int y, int& index)
{
    // Where boxes overlap, the one drawn first answers. A miss leaves index untouched.
    for (const TMineBox& box : chart.MineRect) {
        if (x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom) {
            index = box.Index;
            return true;
        }
    }
    return false;
}

int IndexOfMine(const TMinuteData& chart, const QString& timeText, bool byDate, int& kind, const QString& dateText)
{
    // Without byDate, timeText holds a yyyy-MM-dd day and dateText is not used; with it, timeText
    // is an hh:mm clock text and dateText a yyyyMMdd day.
    return byDate ? indexOfDateAndTime(chart, timeText, dateText, kind) : indexOfDay(chart, timeText, kind);
}

}  // namespace ZorControl
