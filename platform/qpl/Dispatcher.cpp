/*
 * Tasks are queued to a QObject living on the dispatcher's own thread, whose event loop runs them;
 * Dispatchers makes a group's thread at first use and keeps it in a map.
 */
#include "qpl/Dispatcher.h"

#include <QMetaObject>

namespace qpl {

Dispatcher::Dispatcher(const QString& name) : context_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("qpl ") + name);
    context_->moveToThread(&thread_);
    thread_.start();
}

Dispatcher::~Dispatcher()
{
    stop();
}

void Dispatcher::stop()
{
    // A task in progress finishes first; a second stop, as from the destructor, finds the thread
    // ended and returns.
    thread_.quit();
    thread_.wait();
}

void Dispatcher::post(std::function<void()> task)
{
    QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

Dispatchers::Dispatchers() : files_(QStringLiteral("files")) {}

Dispatchers::~Dispatchers() = default;

void Dispatchers::stop()
{
    std::lock_guard lock(mutex_);
    for (auto& [name, dispatcher] : groups_)
        dispatcher->stop();
    files_.stop();
}

Dispatcher& Dispatchers::group(const QString& threadName)
{
    std::lock_guard lock(mutex_);
    // A new name inserts an empty pointer, filled just below.
    std::unique_ptr<Dispatcher>& dispatcher = groups_[threadName];
    if (!dispatcher)
        dispatcher = std::make_unique<Dispatcher>(threadName.isEmpty() ? QStringLiteral("default") : threadName);
    return *dispatcher;
}

}  // namespace qpl
