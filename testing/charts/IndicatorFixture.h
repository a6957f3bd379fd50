#pragma once

#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techengine/TechDispatch.h"

#include <QString>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace GraphKit::testing {

// A parameter store holding fixed value items per indicator name.
class FixedParams : public ITechParamSource {
public:
    TTechParamData GetParamData(const QString& name) const override
    {
        const auto found = entries.find(name);
        return found == entries.end() ? TTechParamData{} : ValueEntry(name, found->second);
    }
    TTechParamSet GetParamSet() const override
    {
        TTechParamSet set;
        for (const auto& [name, values] : entries)
            set.push_back(ValueEntry(name, values));
        return set;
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

struct TBarPrices {
    float Open, High, Low, Close;
};

// Bars with the given open, high, low and close each, no amount or volume.
inline THisData BarsOf(std::initializer_list<TBarPrices> prices)
{
    THisData bars;
    for (const TBarPrices& p : prices)
        bars.push_back({20240102, p.Open, p.High, p.Low, p.Close, 0, 0});
    return bars;
}

// A random walk of closes around 10 (steps of deviation 0.2, kept at 0.5 or more),
// each bar's high above and low below its open and close by up to 0.3.
inline THisData RandomWalkBars(std::size_t count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> step(0.0F, 0.2F);
    std::uniform_real_distribution<float> reach(0.0F, 0.3F);
    THisData bars;
    float close = 10.0F;
    for (std::size_t i = 0; i < count; ++i) {
        const float open = close;
        close = std::max(close + step(random), 0.5F);
        bars.push_back({20240102, open, std::max(open, close) + reach(random), std::min(open, close) - reach(random),
                        close, 0, 0});
    }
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
