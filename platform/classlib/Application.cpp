/*
 * Keeps one process-wide shutdown flag, atomic so that threads can share it, and runs pending Qt
 * events on request.
 */
#include "classlib/Application.h"

#include <QCoreApplication>

#include <atomic>

namespace classlib::Application {
namespace {

std::atomic<bool> terminating{false};

}  // namespace

bool terminated()
{
    return terminating.load();
}

void terminate()
{
    terminating.store(true);
}

void processMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace classlib::Application
