/*
 * Defines the shared chart settings with their starting values: zero throughout, and the mainland
 * time axis.
 */
#include "GraphKit/types/ChartGlobals.h"

namespace GraphKit {

std::int32_t GCodeNum2 = 0;
std::uint8_t GHistKMult = 0;
std::uint8_t GHideTradeAnaly = 0;
TWorldCoorType GWorldCoorType = TWorldCoorType::wctCN;
std::int32_t GFirstDDXIdx = 0;
std::int32_t GFirstDDYIdx = 0;
std::int32_t GFirstDDZIdx = 0;

}  // namespace GraphKit
