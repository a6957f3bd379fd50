#pragma once

#include "GraphKit_export.h"

#include "GraphKit/types/ChartTypes.h"

#include <cstdint>

namespace GraphKit {

// Process-wide chart settings: the chart window that hosts the graphs writes
// them, the graphs read them. Main thread only.

// The second K-line chart's code number in the two-chart mode (its window
// sets 600000 when there is none).
extern GRAPHKIT_EXPORT std::int32_t GCodeNum2;
// 1 while the two-chart K-line mode is on.
extern GRAPHKIT_EXPORT std::uint8_t GHistKMult;
// The host's trade-analysis pane (0, 1 or 2); at 1, outside the two-chart
// mode, graphs draw no dock buttons.
extern GRAPHKIT_EXPORT std::uint8_t GHideTradeAnaly;
extern GRAPHKIT_EXPORT TWorldCoorType GWorldCoorType;
// The first bar date with DDX, DDY and DDZ values; negative: no limit. The
// indicator engine that computed them last sets them, whichever chart it serves.
extern GRAPHKIT_EXPORT std::int32_t GFirstDDXIdx;
extern GRAPHKIT_EXPORT std::int32_t GFirstDDYIdx;
extern GRAPHKIT_EXPORT std::int32_t GFirstDDZIdx;

}  // namespace GraphKit
