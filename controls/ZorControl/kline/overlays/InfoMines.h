#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <QString>

class QPainter;

// Information mines: marks over the bars of the moments the owner hangs news on.
namespace ZorControl {
struct TKLineChartState;
}

namespace ZorControl::KLineOverlays {

// One entry per bar of bars: -1, or with at least one mine and two bars the
// earliest day mine (kind 1) of the bar's date.
ZORCONTROL_EXPORT void RefreshMineToData(TKLineChartState& state, const THisData& bars);
// Frees the mines and their texts and forgets every mark drawn.
ZORCONTROL_EXPORT void ClearMine(TKLineChartState& state);
// Mine texts are kept for indexes below this; a larger index from the owner
// would only fill memory with empty lines.
inline constexpr int MaxMineInfoLines = 65536;
// Adds empty lines up to index, then sets the value part of line index; an
// index that is negative or not below MaxMineInfoLines does nothing.
ZORCONTROL_EXPORT void SetMineInfo(TKLineChartState& state, int index, const QString& text);
// The value part of line index, empty past the end.
ZORCONTROL_EXPORT QString GetMineInfo(const TKLineChartState& state, int index);

struct TMineMatch {
    int Index = -1;
    int Kind = 0;
};
// Day form: the last day mine (kind 1) whose moment starts with dayText ("yyyy-mm-dd").
ZORCONTROL_EXPORT TMineMatch IndexOfMine(const TKLineChartState& state, const QString& dayText);
// Minute form: the mine of day yyyymmdd that belongs to the bar ending at
// barTime ("hh:nn"): a mine of exactly that time; the opening bars (09:30,
// 09:31) take the mines before; 11:31 those of the lunch break up to 12:59;
// 14:59 those from 15:00 on; otherwise the last of the day's matches.
ZORCONTROL_EXPORT TMineMatch IndexOfMine(const TKLineChartState& state, const QString& barTime, std::int64_t yyyymmdd);
// The mine of bar index: by the per-bar array in day periods, by the minute
// form in minute periods; Index -1 when none.
ZORCONTROL_EXPORT TMineMatch MineOfBar(const TKLineChartState& state, int bar);
// The check every drawn bar gets: with DrawMine and the mine pictures, a bar
// of the window gets its mine mark at (x(bar) - 3, 32), recorded in MineRect and MineXs.
ZORCONTROL_EXPORT void CheckMine(TKLineChartState& state, QPainter& canvas, int bar);
// The mine of the bar under x by its date; -1 when none.
ZORCONTROL_EXPORT int MineIndexOf(const TKLineChartState& state, int x, int y);
// The day of a minute bar (mmddhhnn) in the year of the trading date, the
// year before when that month and day lie after the trading date's.
ZORCONTROL_EXPORT std::int64_t MinuteBarDay(std::int64_t barStamp, std::int64_t recDate);

}  // namespace ZorControl::KLineOverlays
