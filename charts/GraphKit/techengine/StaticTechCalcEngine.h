#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit/techengine/TechDispatch.h"
#include "GraphKit_export.h"

namespace GraphKit {

// Computes the fixed set of named indicators of its dispatch table.
class GRAPHKIT_EXPORT TStaticTechCalcEngine : public ITechCalcEngine {
public:
    explicit TStaticTechCalcEngine(const TTechDispatchTable& routines = DefaultTechDispatchTable());

    // Without bars values stays; a name without a routine empties it. A failing
    // routine is caught and values keeps what it wrote.
    void Calc(const QString& name, TTechValue& values) override;
    // Throws ETechCalcError when values lacks a line of the name's pair; a
    // failure of the search itself is reported and leaves markers empty.
    void CalcMarkers(const QString& name, const TTechValue& values, TTechMarkerData& markers) override;
    void SetData(const THisData& bars, std::int32_t codeNum = CurrentCode) override;
    std::shared_ptr<const THisData> GetHisData() const override { return bars_; }
    void SetHisData(std::shared_ptr<const THisData> bars, std::int32_t codeNum = CurrentCode) override;
    void SetTechParam(const ITechParamSource* store) override { params_ = store; }
    THistoryPeriod GetPeriod() const override { return period_; }
    void SetPeriod(THistoryPeriod period) override { period_ = period; }

private:
    bool HasBars() const { return bars_ && !bars_->empty(); }

    const TTechDispatchTable& routines_;
    const ITechParamSource* params_ = nullptr;
    std::shared_ptr<const THisData> bars_;
    std::int32_t codeNum_ = CurrentCode;
    THistoryPeriod period_ = THistoryPeriod::Default;
};

}  // namespace GraphKit
