#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "sharedtypes/Structure.h"

#include <functional>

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

// Where the average lines lie: a day of `parts` steps from x0 over width, its
// slot slotCount - 1 at lastX, drawn up to slot `last`.
struct TSelBuyAvgSpan {
    int x0 = 0;
    int width = 0;
    int parts = 0;
    int slotCount = 0;
    int lastX = 0;
    int last = 0;
};
// The two lines from the statistics (GraphKit's intraday graph draws its own with it).
ZORCONTROL_EXPORT void DrawSelBuyAvgLines(QPainter& canvas, const TL2RealMinInfoItems& infos,
                                          const TSelBuyAvgSpan& span, const std::function<int(float)>& y,
                                          TColor color);

}  // namespace ZorControl
