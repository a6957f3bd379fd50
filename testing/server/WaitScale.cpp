/*
 * Turns an environment variable into a wait factor and, for a factor above 1, slows the request
 * time-out clock by it.
 */
#include "WaitScale.h"

#include "qpl/TimeoutClock.h"

#include <QtGlobal>

#include <chrono>

namespace dataserver::test {

int WaitScale()
{
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("ZOR_TEST_WAIT_SCALE", &ok);
    return ok && scale > 1 ? scale : 1;
}

ScaledRequestTimeouts::ScaledRequestTimeouts(int scale) : installed_(scale > 1)
{
    if (!installed_)
        return;
    const auto origin = std::chrono::steady_clock::now();
    // With scale 4, 40 real seconds move this clock by 10.
    qpl::setTimeoutClock([origin, scale] { return origin + (std::chrono::steady_clock::now() - origin) / scale; });
}

ScaledRequestTimeouts::~ScaledRequestTimeouts()
{
    if (installed_)
        qpl::setTimeoutClock({});
}

}  // namespace dataserver::test
