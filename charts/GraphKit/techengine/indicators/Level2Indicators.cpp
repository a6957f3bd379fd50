#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

namespace GraphKit {

void RegisterLevel2Indicators(TTechDispatchTable&) {}

}  // namespace GraphKit
