#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace GraphKit {

// One indicator of a K-line series: its name, the engine that computes it, its
// lines and crossing markers, and the value range of the lines over a window
// for scaling the indicator area.
class GRAPHKIT_EXPORT TBaseTech {
public:
    void SetTechCalcEngine(std::shared_ptr<ITechCalcEngine> engine) { Engine = std::move(engine); }
    void SetTechName(const QString& name) { TechName = name; }
    const QString& GetTechName() const { return TechName; }

    // Computes the lines and markers of TechName over bars; nothing without an
    // engine. Without bars the lines empty and the markers keep their content.
    void SetData(const THisData& bars, std::int32_t codeNum = ITechCalcEngine::CurrentCode);

    const TTechValue& GetData() const { return Values; }
    TTechMarkerData GetTechMarkerData() const { return Markers; }

    // The range of the lines GDDEXYZStep selects over entries max(start, warmUp)
    // to end, clamped to each line. For the main-force and retail lines zeros
    // stay out of the minimum.
    void GetMaxMinValue(std::int32_t start, std::int32_t end, std::int32_t warmUp) noexcept;
    float GetMaxValue() const { return MaxValue; }
    float GetMinValue() const { return MinValue; }

private:
    bool SkipsZerosInMinimum() const;
    void TakeLine(const TTechValue::value_type& line, std::int32_t from, std::int32_t end, bool skipZeros) noexcept;

    std::shared_ptr<ITechCalcEngine> Engine;
    TTechValue Values;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    QString TechName;
    TTechMarkerData Markers;
};

}  // namespace GraphKit
