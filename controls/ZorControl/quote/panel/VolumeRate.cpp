/*
 * Looks the divisor up in a single switch, in which unlisted types, negative ones included, fall
 * through to 100.
 */
#include "ZorControl/quote/panel/VolumeRate.h"

namespace ZorControl {

int VolumeRateOfMarketType(int marketType)
{
    switch (marketType) {
    case 3: return 10;
    case 4:
    case 7:
    case 13:
    case 14:
    case 15: return 1;
    default: return 100;
    }
}

}  // namespace ZorControl
