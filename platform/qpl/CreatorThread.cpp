/*
 * Events travel as queued calls to a QObject that belongs to the thread running the constructor.
 */
#include "qpl/CreatorThread.h"

#include "qpl/Framework.h"

#include <QMetaObject>
#include <QObject>

namespace qpl {

CreatorThread::CreatorThread() : context_(std::make_unique<QObject>()) {}

CreatorThread::~CreatorThread() = default;

void CreatorThread::raise(const QString& what, std::function<void()> event) const
{
    // Queued even when called on that same thread, so raise returns before the event runs.
    QMetaObject::invokeMethod(
        context_.get(), [what, event = std::move(event)] { runLogged(Framework::instance().log(), what, event); },
        Qt::QueuedConnection);
}

}  // namespace qpl
