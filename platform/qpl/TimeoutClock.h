#pragma once

#include "qpl_export.h"

#include <chrono>
#include <functional>

namespace qpl {

// The clock that request time-outs run on: the monotonic clock, unless a test
// puts its own in place to let a time-out pass without waiting for it. Both
// functions may be called from any thread.
using TimeoutClock = std::function<std::chrono::steady_clock::time_point()>;

// An empty clock restores the monotonic clock.
QPL_EXPORT void setTimeoutClock(TimeoutClock clock);
QPL_EXPORT std::chrono::steady_clock::time_point timeoutClockNow();

}  // namespace qpl
