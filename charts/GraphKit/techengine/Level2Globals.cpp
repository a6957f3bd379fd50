/*
 * Gives the shared level-2 value sets and deal counts their single definition.
 */
#include "GraphKit/techengine/Level2Globals.h"

namespace GraphKit {

TTechValue GICITechValues;
TTechValue GWWLDTechValues;
std::int32_t GBillDealCountBuy = 0;
std::int32_t GBillDealCountSel = 0;

}  // namespace GraphKit
