#pragma once

#include "ZorControl_export.h"

class QPainter;

// The lines of the current day in the price pane: the stock's price and
// average, the index and its unweighted twin, the call-auction price and the
// level-2 buy/sell averages.
namespace ZorControl {

class TMinuteData;

// The price pane's lines in their order: the index (with its leading bars on
// one day) or the stock (after the call-auction price on that pane), then the overlays.
ZORCONTROL_EXPORT void DrawPriceLines(TMinuteData& chart, QPainter& canvas);

ZORCONTROL_EXPORT void DrawStockPrices(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawIndexPrices(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawCompetePrice(TMinuteData& chart, QPainter& canvas);
// The sell and buy average lines of the level-2 minute statistics, over a day
// that starts at x0 and is `width` wide; only on their pane.
ZORCONTROL_EXPORT void CheckSelBuyAvgPrice(TMinuteData& chart, QPainter& canvas, int x0, int width);

}  // namespace ZorControl
