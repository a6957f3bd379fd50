#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QRect>

// Where the lower pane of the intraday chart lies.
namespace ZorControl {

class TMinuteData;

// The panes that take the lower half of the volume area for a pane of their own.
ZORCONTROL_EXPORT bool IsSplitPane(TMinuteTab tab);
// A level-2 stock (not an index).
ZORCONTROL_EXPORT bool IsLevel2Stock(const TMinuteData& chart);

// Whether the chart has grid rows to draw and lies where they can be drawn.
ZORCONTROL_EXPORT bool HasGridRows(const TMinuteData& chart);
// The y of volume grid line q (1 .. YGridNumVol - 1); lines below the middle one
// lie under the lower pane's title strip. 0 when the chart has no rows.
ZORCONTROL_EXPORT int VolumeGridY(const TMinuteData& chart, int q);
// The middle volume grid line, where the lower pane begins.
ZORCONTROL_EXPORT int MiddleVolumeGridY(const TMinuteData& chart);

// The volume section's rectangle; sets FBottomRect's top (volume, call-auction and
// level-2 buy/sell average panes) or its left, right and bottom (the other panes).
ZORCONTROL_EXPORT void GetBottomRect(TMinuteData& chart, QRect& rect);
// The curve area of a split pane, below its title strip.
ZORCONTROL_EXPORT void GetBottomRectEx(const TMinuteData& chart, QRect& rect);
// The zero line of the advance/decline pane.
ZORCONTROL_EXPORT int GetUpDownZeroPos(const TMinuteData& chart);

}  // namespace ZorControl
