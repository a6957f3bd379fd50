#pragma once

#include "ZorPlugInterface/contract/Guard.h"

#include <QString>

#include <utility>

namespace IntradayChartL2::detail {

// Runs a handler of the chart window's form: an exception is reported to
// DebugServers under the form's name and never reaches Qt's event loop or a
// thread's end.
template <typename Body>
void RunFormGuarded(const char* routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("IntradayChartL2"), QStringLiteral("IntradayChartL2Form"),
                                 QString::fromLatin1(routine), std::forward<Body>(body));
}

// A callback of one of the window's parts that runs body under RunFormGuarded.
template <typename Body>
auto FormGuarded(const char* routine, Body body)
{
    return [routine, body = std::move(body)](auto&&... args) {
        RunFormGuarded(routine, [&] { body(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace IntradayChartL2::detail
