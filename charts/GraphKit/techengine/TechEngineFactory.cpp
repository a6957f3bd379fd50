/*
 * Each function keeps its engine in its own function-local static, so construction happens once
 * even under concurrent first calls, and the static's reference keeps the engine alive after
 * callers release theirs.
 */
#include "GraphKit/techengine/TechEngineFactory.h"

#include "GraphKit/techengine/DynamicTechCalcEngine.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"

namespace GraphKit {

std::shared_ptr<ITechCalcEngine> TTechEngineFactory::CreateStaticTechEngine()
{
    static const auto engine = std::make_shared<TStaticTechCalcEngine>();
    return engine;
}

std::shared_ptr<ITechCalcEngine> TTechEngineFactory::CreateStaticTechEngine2()
{
    static const auto engine = std::make_shared<TStaticTechCalcEngine>();
    return engine;
}

std::shared_ptr<ITechCalcEngine> TTechEngineFactory::CreateDynamicTechEngine()
{
    static const auto engine = std::make_shared<TDynamicTechCalcEngine>();
    return engine;
}

}  // namespace GraphKit
