#pragma once

#include "ZorControl_export.h"

#include <QString>

#include <optional>

class QPainter;

// The value labels beside the cursor: its clock time under the plot, the
// value of its y on the left and the price's distance from the previous
// close on the right. The texts are made apart from the drawing.
namespace ZorControl {
class TMinuteData;
}

namespace ZorControl::MinuteCursor {

// The bottom of the price pane, from the first two volume grid lines; none without them.
ZORCONTROL_EXPORT std::optional<int> PricePaneBottom(const TMinuteData& chart);
// The price at a y of the price pane (on several days after a key, the price under the cursor).
ZORCONTROL_EXPORT double PriceAtY(const TMinuteData& chart, int y, int paneBottom);
// A price by the chart's accuracy; an index shows whole numbers.
ZORCONTROL_EXPORT QString CursorPriceText(const TMinuteData& chart, double price);

// The left label at a y: a price, a volume or the lower pane's value; empty without a pane bottom.
ZORCONTROL_EXPORT QString HLeafText(const TMinuteData& chart, int y);
// The right label at a y in the price pane: the distance from the previous
// close in percent, without sign; empty elsewhere.
ZORCONTROL_EXPORT QString PLeafText(const TMinuteData& chart, int y);

// The labels at the cursor, when the chart draws them (IsDrawLeaf).
ZORCONTROL_EXPORT void DrawTimeBox(TMinuteData& chart, QPainter& canvas, int slot);
ZORCONTROL_EXPORT void DrawHLeaf(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void DrawPLeaf(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl::MinuteCursor
