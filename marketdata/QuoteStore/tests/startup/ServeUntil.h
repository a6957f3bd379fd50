#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace quotestoretest {

// Serves the main thread's events until done holds or ten seconds passed.
template <typename Done>
bool ServeUntil(Done&& done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace quotestoretest
