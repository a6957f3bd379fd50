#pragma once

#include "ZorPlugInterface_export.h"

#include "classlib/Application.h"

#include <QString>

#include <exception>
#include <utility>

namespace ZorPlugInterface {

// Reports an error of a guarded routine to DebugServers in the system's form:
// "<package>.bpl-><unit>-><routine> 发生错误!错误信息:<message>".
ZORPLUGINTERFACE_EXPORT void ReportGuardedError(const QString& package, const QString& unit, const QString& routine,
                                                const QString& message);
ZORPLUGINTERFACE_EXPORT void ReportGuardedUnknownError(const QString& package, const QString& unit,
                                                       const QString& routine);

// Runs body; an exception is reported and fallback returned instead. A silent
// abort passes unreported. No exception leaves a guarded routine.
template <typename Body, typename Result = std::invoke_result_t<Body>>
Result Guarded(const QString& package, const QString& unit, const QString& routine, Body&& body,
               Result fallback = Result())
{
    try {
        return std::forward<Body>(body)();
    } catch (const classlib::EAbort&) {
    } catch (const std::exception& error) {
        ReportGuardedError(package, unit, routine, QString::fromUtf8(error.what()));
    } catch (...) {
        ReportGuardedUnknownError(package, unit, routine);
    }
    if constexpr (!std::is_void_v<Result>)
        return fallback;
}

}  // namespace ZorPlugInterface
