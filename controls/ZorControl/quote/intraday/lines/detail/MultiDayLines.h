#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

class QPainter;

// The price lines of several days side by side, the current day rightmost, and
// of the overlaid securities, each on the shared percentage scale of its slot.
namespace ZorControl {

class TMinuteData;

ZORCONTROL_EXPORT void DrawMultDaysStockPrices(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawMultDaysIndexPrices(TMinuteData& chart, QPainter& canvas);
// The days of the overlay in `slot` in its colour; the main security keeps the price line's colour.
ZORCONTROL_EXPORT void DrawMultStockMultDaysIndexPrices(TMinuteData& chart, QPainter& canvas, int code, TColor color,
                                                        int slot);
ZORCONTROL_EXPORT void DrawMultStockMultDaysStockPrices(TMinuteData& chart, QPainter& canvas, int code, TColor color,
                                                        int slot);

}  // namespace ZorControl
