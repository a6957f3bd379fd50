#pragma once

#include "GraphKit/klinegraph/GraphHistory.h"

#include <map>
#include <memory>

namespace graphkittest {

// Parameter entries by name; an unknown name gives an empty entry.
class TParamEntries : public GraphKit::ITechParamSource {
public:
    GraphKit::TTechParamData GetParamData(const QString& name) const override
    {
        const auto found = entries.find(name);
        return found == entries.end() ? GraphKit::TTechParamData{} : found->second;
    }
    std::map<QString, GraphKit::TTechParamData> entries;
};

// The K-line graph on the caller's parameter entries, with models that
// calculate no indicator and no canvas.
class THistoryGraph : public GraphKit::TGraphHistory {
public:
    THistoryGraph(TParamEntries& params, std::int32_t codeNum)
        : TGraphHistory(nullptr, codeNum, params, Model(params), Model(params))
    {
    }

    static std::unique_ptr<GraphKit::TBaseKLine> Model(TParamEntries& params)
    {
        return std::make_unique<GraphKit::TBaseKLine>(params, nullptr,
                                                      GraphKit::TBaseKLine::TAverageSlots::WhenEntryExists);
    }
};

}  // namespace graphkittest
