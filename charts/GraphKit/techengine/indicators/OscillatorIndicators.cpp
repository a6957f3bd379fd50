#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

namespace GraphKit {

void RegisterOscillatorIndicators(TTechDispatchTable&) {}

}  // namespace GraphKit
