/*
 * Gives the time from a replaceable clock guarded by one mutex.
 */
#include "qpl/TimeoutClock.h"

#include <mutex>
#include <utility>

namespace qpl {
namespace {

std::mutex clockMutex;
TimeoutClock replacement;

}  // namespace

void setTimeoutClock(TimeoutClock clock)
{
    std::lock_guard lock(clockMutex);
    replacement = std::move(clock);
}

std::chrono::steady_clock::time_point timeoutClockNow()
{
    std::lock_guard lock(clockMutex);
    // The replacement runs with the mutex held, so it must not call either function here.
    return replacement ? replacement() : std::chrono::steady_clock::now();
}

}  // namespace qpl
