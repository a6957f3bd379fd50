/*
 * Runs indicator routines looked up by name over shared, read-only bars, then searches two of the
 * resulting lines for markers. Bars, code number, period and parameter store are kept between
 * calls and handed to the routine together. The marker search reads the bars held at that moment,
 * so changing them after a calculation would pair old lines with new bars.
 */
#include "GraphKit/techengine/StaticTechCalcEngine.h"

#include "GraphKit/techengine/TechMarkers.h"
#include "ZorPlugInterface/contract/Guard.h"

namespace GraphKit {

namespace {

const std::vector<float>& ChosenLine(const TTechValue& values, std::size_t line)
{
    if (line >= values.size())
        throw ETechCalcError("indicator values lack a marker line");
    return values[line];
}

}  // namespace

// Only a reference is kept, so the table must outlive the engine.
TStaticTechCalcEngine::TStaticTechCalcEngine(const TTechDispatchTable& routines) : routines_(routines) {}

void TStaticTechCalcEngine::Calc(const QString& name, TTechValue& values)
{
    if (!HasBars())
        return;
    const TTechRoutine routine = routines_.Find(name);
    if (!routine) {
        values.clear();
        return;
    }
    try {
        routine(TTechCalcInput{*bars_, params_, period_, codeNum_}, values);
    } catch (...) {
        // The routine's failure is its result: values keeps what it wrote.
    }
}

void TStaticTechCalcEngine::CalcMarkers(const QString& name, const TTechValue& values, TTechMarkerData& markers)
{
    markers.Items.clear();
    if (!HasBars())
        return;
    const std::optional<TMarkerLinePair> pair = MarkerLinePair(name);
    if (!pair)
        return;
    // Both lines are picked outside the guarded call, so a missing one throws to the caller
    // instead of ending as empty markers.
    const std::vector<float>& lineA = ChosenLine(values, pair->LineA);
    const std::vector<float>& lineB = ChosenLine(values, pair->LineB);
    const bool found = ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTTechEngine"),
                                                    QStringLiteral("GetGeneralMarker"),
                                                    [&] { GetGeneralMarker(*bars_, lineA, lineB, markers); });
    // A search that fails midway may already have added items.
    if (!found)
        markers.Items.clear();
}

void TStaticTechCalcEngine::SetData(const THisData& bars, std::int32_t codeNum)
{
    SetHisData(std::make_shared<const THisData>(bars), codeNum);
}

void TStaticTechCalcEngine::SetHisData(std::shared_ptr<const THisData> bars, std::int32_t codeNum)
{
    bars_ = std::move(bars);
    codeNum_ = codeNum;
}

}  // namespace GraphKit
