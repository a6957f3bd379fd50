#pragma once

#include "GraphKit/techparam/TechParamData.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace GraphKit {

// The value lines of one indicator; ZorControl's K-line panes draw the same type.
using ZorControl::TTechValue;

// An indicator's parameter entry; the engine reads its value items, item k
// being its k-th period or factor. An unknown indicator name gives no items.
class ITechParamSource {
public:
    virtual ~ITechParamSource() = default;
    virtual TTechParamData GetParamData(const QString& name) const = 0;
    // The indicators' neighbours in the store's order; a store without an
    // order gives the name back.
    virtual QString GetNextTech(const QString& name) const { return name; }
    virtual QString GetPrevTech(const QString& name) const { return name; }
    // Every entry in the store's order; a store without a list gives none.
    virtual TTechParamSet GetParamSet() const { return {}; }
};

// Computes a named indicator over the bars last set and finds the buy and sell
// crossings of two of its lines. Users share engines: set the bars right
// before Calc and CalcMarkers, on one thread.
class ITechCalcEngine {
public:
    // The code number of "the security the terminal shows now".
    static constexpr std::int32_t CurrentCode = 0;

    virtual ~ITechCalcEngine() = default;

    virtual void Calc(const QString& name, TTechValue& values) = 0;
    virtual void CalcMarkers(const QString& name, const TTechValue& values, TTechMarkerData& markers) = 0;
    // Copies the bars. codeNum names the security they belong to, for the
    // indicators that read its level-2 history.
    virtual void SetData(const THisData& bars, std::int32_t codeNum = CurrentCode) = 0;
    virtual std::shared_ptr<const THisData> GetHisData() const = 0;
    // Shares the bars instead of copying them.
    virtual void SetHisData(std::shared_ptr<const THisData> bars, std::int32_t codeNum = CurrentCode) = 0;
    // The store is not owned and must outlive its use by the engine.
    virtual void SetTechParam(const ITechParamSource* store) = 0;
    virtual THistoryPeriod GetPeriod() const = 0;
    virtual void SetPeriod(THistoryPeriod period) = 0;
};

}  // namespace GraphKit
