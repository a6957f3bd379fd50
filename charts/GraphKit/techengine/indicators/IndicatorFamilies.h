#pragma once

#include "GraphKit/techengine/TechDispatch.h"

// Each indicator family adds its routines to the engine's dispatch table.
namespace GraphKit {

void RegisterAverageIndicators(TTechDispatchTable& routines);
void RegisterBandIndicators(TTechDispatchTable& routines);
void RegisterOscillatorIndicators(TTechDispatchTable& routines);
void RegisterVolumeIndicators(TTechDispatchTable& routines);
void RegisterLevel2Indicators(TTechDispatchTable& routines);

}  // namespace GraphKit
