#pragma once

#include "GraphKit/klinegraph/GraphHistory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace graphkittest {

// Parameter entries by name; an unknown name gives an empty entry.
class TParamEntries : public GraphKit::ITechParamSource {
public:
    GraphKit::TTechParamData GetParamData(const QString& name) const override
    {
        const auto found = entries.find(name);
        return found == entries.end() ? GraphKit::TTechParamData{} : found->second;
    }
    // The indicators cycle through order as the store's do.
    QString GetNextTech(const QString& name) const override { return neighbour(name, 1); }
    QString GetPrevTech(const QString& name) const override { return neighbour(name, -1); }

    std::map<QString, GraphKit::TTechParamData> entries;
    std::vector<QString> order;

private:
    QString neighbour(const QString& name, int step) const
    {
        const auto at = std::find(order.begin(), order.end(), name);
        if (at == order.end())
            return name;
        const auto size = std::ptrdiff_t(order.size());
        return order[std::size_t(((at - order.begin()) + step + size) % size)];
    }
};

// The K-line graph on the caller's parameter entries, without a canvas; its
// models calculate no indicator unless given an engine.
class THistoryGraph : public GraphKit::TGraphHistory {
public:
    // engine computes the major series' indicator; none leaves it empty.
    THistoryGraph(TParamEntries& params, std::int32_t codeNum,
                  std::shared_ptr<GraphKit::ITechCalcEngine> engine = nullptr)
        : TGraphHistory(nullptr, codeNum, params, Model(params, std::move(engine)), Model(params, nullptr))
    {
    }

    static std::unique_ptr<GraphKit::TBaseKLine> Model(TParamEntries& params,
                                                       std::shared_ptr<GraphKit::ITechCalcEngine> engine)
    {
        return std::make_unique<GraphKit::TBaseKLine>(params, std::move(engine),
                                                      GraphKit::TBaseKLine::TAverageSlots::WhenEntryExists);
    }
};

}  // namespace graphkittest
