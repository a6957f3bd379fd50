#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

namespace GraphKit {

void RegisterAverageIndicators(TTechDispatchTable&) {}

}  // namespace GraphKit
