/*
 * Meets the ITechCalcEngine interface with empty calculation and data calls, keeping just the
 * parameter source and the period it is given, of which the period can be read back.
 */
#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"

namespace GraphKit {

// An engine that computes nothing: its outputs stay as they are and it holds no bars.
class GRAPHKIT_EXPORT TDynamicTechCalcEngine : public ITechCalcEngine {
public:
    void Calc(const QString&, TTechValue&) override {}
    void CalcMarkers(const QString&, const TTechValue&, TTechMarkerData&) override {}
    void SetData(const THisData&, std::int32_t = CurrentCode) override {}
    // Each call makes a new empty object, so the result is never null, but two calls do not share
    // one.
    std::shared_ptr<const THisData> GetHisData() const override { return std::make_shared<const THisData>(); }
    void SetHisData(std::shared_ptr<const THisData>, std::int32_t = CurrentCode) override {}
    void SetTechParam(const ITechParamSource* store) override { params_ = store; }
    THistoryPeriod GetPeriod() const override { return period_; }
    void SetPeriod(THistoryPeriod period) override { period_ = period; }

private:
    // Held as a plain pointer and not owned.
    const ITechParamSource* params_ = nullptr;
    THistoryPeriod period_ = THistoryPeriod::Default;
};

}  // namespace GraphKit
