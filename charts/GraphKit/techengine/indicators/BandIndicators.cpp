#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

namespace GraphKit {

void RegisterBandIndicators(TTechDispatchTable&) {}

}  // namespace GraphKit
