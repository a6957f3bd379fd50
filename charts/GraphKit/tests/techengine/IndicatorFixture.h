#pragma once

#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techengine/TechDispatch.h"

#include <QString>

#include <map>
#include <vector>

namespace GraphKit::testing {

// A parameter store holding fixed value items per indicator name.
class FixedParams : public ITechParamSource {
public:
    std::vector<std::int32_t> GetParamData(const QString& name) const override
    {
        const auto found = entries.find(name);
        return found == entries.end() ? std::vector<std::int32_t>{} : found->second;
    }
    std::map<QString, std::vector<std::int32_t>> entries;
};

inline THisData BarsClosingAt(std::initializer_list<float> closes)
{
    THisData bars;
    for (const float close : closes)
        bars.push_back({20240102, 0, 0, 0, close, 0, 0});
    return bars;
}

// Runs one indicator of the engine's own table over bars with the given items.
inline TTechValue CalcIndicator(const QString& name, const THisData& bars, std::vector<std::int32_t> items = {})
{
    FixedParams params;
    params.entries[name] = std::move(items);
    TStaticTechCalcEngine engine{DefaultTechDispatchTable()};
    engine.SetTechParam(&params);
    engine.SetData(bars);
    TTechValue values;
    engine.Calc(name, values);
    return values;
}

}  // namespace GraphKit::testing
