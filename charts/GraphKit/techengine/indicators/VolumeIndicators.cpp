#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

namespace GraphKit {

void RegisterVolumeIndicators(TTechDispatchTable&) {}

}  // namespace GraphKit
