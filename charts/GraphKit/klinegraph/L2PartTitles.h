#pragma once

#include "GraphKit_export.h"

#include "GraphKit/klinemarks/KLineLayout.h"

#include "ZorControl/kline/tech/readouts/L2RowBuilder.h"

// The title rows of the split indicator area's parts on the K-line graph. The
// rows are built as ZorControl's indicator pane builds them
// (ZorControl/kline/tech/readouts/L2Rows.cpp); what this graph writes
// differently is KLineL2RowStyle.
namespace GraphKit {

// No info link; every band 13 high; "DDX(60,5,10)" in one piece; the first
// value 8 pixels after it and each value against ±0.0001; arrows 2 pixels
// left and 2 lower; no "DDZ" before its value and "大单差分" in Normal while
// level-2 data gives no value; the retail line in whole numbers.
GRAPHKIT_EXPORT extern const ZorControl::TechReadouts::TL2RowStyle KLineL2RowStyle;

// The retail line's row in layout 1: the indicator area's Top + R(height / 2) + 2.
GRAPHKIT_EXPORT int L2LowerHalfRow(const TPixelRect& techRect);

// The graph's reason for showing no values (L2IndexNAText), label first, in
// normal, centred in the graph shifted by the left margin (L2IndexNAX).
GRAPHKIT_EXPORT ZorControl::TechReadouts::TL2NotAvailable
L2PartNotAvailable(bool isLevel2, ::THistoryPeriod period, const QRect& graph, int leftMargin, ZorControl::TColor normal,
                   ZorControl::TechReadouts::TMeasure measure);

}  // namespace GraphKit
