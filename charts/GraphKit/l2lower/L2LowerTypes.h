#pragma once

#include "GraphKit/types/LevelLabels.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The records the level-2 chart window fills for the level-2 lower grid.
namespace GraphKit {

// One price level of a first-level order queue.
struct TL2OrderQueuItem {
    std::int32_t OrderCount = 0;  // orders at the level
    float Price = 0;
    std::int32_t Count = 0;       // entries in Volumes
    std::vector<std::int32_t> Volumes;  // shares from the caller, hands inside the grid
};
using TL2OrderQueuItemArr = std::vector<TL2OrderQueuItem>;

// One big order of the day.
struct TUIDayDealHugeBill {
    std::int32_t Time = 0;   // HHMMSS
    std::int32_t Stamp = 0;
    float Price = 0;
    std::int32_t Kind = 0;   // 1 super-large, 2 large
    std::int32_t Volume = 0; // hands
    std::int32_t Direction = 0;  // 1 buy, 2 sell
};
using TUIDayDealHugeBillDynArray = std::vector<TUIDayDealHugeBill>;

}  // namespace GraphKit
