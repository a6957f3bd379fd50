#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace GraphKit {

// A failure of an indicator routine; Calc catches it and keeps what the routine wrote.
class GRAPHKIT_EXPORT ETechCalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an indicator routine reads: the engine's bars and settings.
struct GRAPHKIT_EXPORT TTechCalcInput {
    const THisData& Bars;
    const ITechParamSource* Params = nullptr;
    THistoryPeriod Period = THistoryPeriod::Default;
    std::int32_t CodeNum = ITechCalcEngine::CurrentCode;

    // Value item index of the named entry; throws ETechCalcError when there is
    // no store or the entry has fewer items.
    std::int32_t ParamItem(const QString& name, std::size_t index) const;
    // The value items of the named entry, read once; throws ETechCalcError when
    // there is no store or the entry has fewer than count items.
    std::vector<std::int32_t> ParamItems(const QString& name, std::size_t count) const;
};

// One indicator: builds its lines into values (a new set, or sized in place).
using TTechRoutine = void (*)(const TTechCalcInput& input, TTechValue& values);

// The names Calc accepts, exact case.
GRAPHKIT_EXPORT extern const std::array<const char16_t*, 55> TechIndicatorNames;

// Indicator name -> routine. Each indicator family adds its routines with its
// own registration function, called by DefaultTechDispatchTable.
class GRAPHKIT_EXPORT TTechDispatchTable {
public:
    // Throws std::invalid_argument for a name that is not one of TechIndicatorNames.
    void Register(const QString& name, TTechRoutine routine);
    // nullptr for a name without a routine.
    TTechRoutine Find(const QString& name) const { return routines_.value(name, nullptr); }

private:
    QHash<QString, TTechRoutine> routines_;
};

// The table of every family, built on first use.
GRAPHKIT_EXPORT const TTechDispatchTable& DefaultTechDispatchTable();

}  // namespace GraphKit
