#pragma once

#include "ZorControl_export.h"

#include <QString>
#include <QTime>

class QPainter;

// Information markers: icons of the page's news entries over the minutes of the
// price line they belong to, with the hit boxes the mouse handling reads.
namespace ZorControl {

class TMinuteData;

// The minute slot of an entry's clock time: 09:30 on slot 0, 15:00 on 241;
// the auction before the open and any time outside the day fall on slot 0,
// the lunch break's edges on the slots beside it, times after the close on 240.
ZORCONTROL_EXPORT int MineSlotOfTime(QTime time);
// Gives every slot the first entry (in list order) that falls on it.
ZORCONTROL_EXPORT void RefreshMineToData(TMinuteData& chart);
// Draws the marker of `slot` at x, unless it belongs to another day (`dateText`, yyyymmdd).
ZORCONTROL_EXPORT void CheckMine(TMinuteData& chart, QPainter& canvas, int x, const QString& dateText, int slot);
ZORCONTROL_EXPORT void DrawMineFlag(TMinuteData& chart, QPainter& canvas, int x, int entry, int kind);
// Empties the hit boxes before the markers are drawn anew.
ZORCONTROL_EXPORT void ResetMineBoxes(TMinuteData& chart);
// Frees the entries and empties the list and the hit boxes.
ZORCONTROL_EXPORT void ClearMine(TMinuteData& chart);
// The entry of the first hit box that holds the point.
ZORCONTROL_EXPORT bool IsInMine(const TMinuteData& chart, int x, int y, int& index);
// The entry for a day ("yyyy-mm-dd") of kind 1, or with byDate for a date
// (yyyymmdd) and a clock text ("hh:nn"); -1 when none. `kind` gets the entry's kind.
ZORCONTROL_EXPORT int IndexOfMine(const TMinuteData& chart, const QString& timeText, bool byDate, int& kind,
                                  const QString& dateText);

}  // namespace ZorControl
