#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"

#include <cstdint>

// What the level-2 indicators read besides the level-2 history. Main thread only.
namespace GraphKit {

// The value sets of ICI and 联动系数: the level-2 chart window computes and
// writes them (联动系数 also the K-line series); the engine hands out copies.
extern GRAPHKIT_EXPORT TTechValue GICITechValues;
extern GRAPHKIT_EXPORT TTechValue GWWLDTechValues;

// The running day's buy and sell deal counts that DDZ puts on its newest bar.
// Nothing sets them, so they stay 0 and DDZ's newest bar keeps its own ratio;
// they are kept for the K-line graph that is meant to fill them.
extern GRAPHKIT_EXPORT std::int32_t GBillDealCountBuy;
extern GRAPHKIT_EXPORT std::int32_t GBillDealCountSel;

}  // namespace GraphKit
