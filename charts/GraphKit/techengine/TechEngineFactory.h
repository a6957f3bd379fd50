#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"

#include <memory>

namespace GraphKit {

// Hands out the process's shared engines, each created on its first request.
class GRAPHKIT_EXPORT TTechEngineFactory {
public:
    // The engine of the chart windows.
    static std::shared_ptr<ITechCalcEngine> CreateStaticTechEngine();
    // A separate engine, so that the indicator-parameter series never replace
    // the bars of the chart windows' engine.
    static std::shared_ptr<ITechCalcEngine> CreateStaticTechEngine2();
    static std::shared_ptr<ITechCalcEngine> CreateDynamicTechEngine();
};

}  // namespace GraphKit
