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

// Runs body; an exception is reported instead of passed on (a silent abort
// passes unreported). False when body did not finish. No exception leaves a
// guarded routine.
template <typename Body>
bool RunGuarded(const QString& package, const QString& unit, const QString& routine, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const classlib::EAbort&) {
    } catch (const std::exception& error) {
        ReportGuardedError(package, unit, routine, QString::fromUtf8(error.what()));
    } catch (...) {
        ReportGuardedUnknownError(package, unit, routine);
    }
    return false;
}

// The same for a body with a result: fallback when it did not finish.
template <typename Body, typename Result>
Result Guarded(const QString& package, const QString& unit, const QString& routine, Body&& body, Result fallback)
{
    Result result = std::move(fallback);
    RunGuarded(package, unit, routine, [&] { result = std::forward<Body>(body)(); });
    return result;
}

}  // namespace ZorPlugInterface
