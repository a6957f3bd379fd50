#pragma once

#include "GraphKit/intraday/PanelMiniGraph.h"

namespace graphkittest {

// The intraday graph without the interactive graph's keys.
using TPlainMinuteGraph = GraphKit::TPanelMiniGraph;

}  // namespace graphkittest
