#include "ZorControl/general/qplfile/ContextThread.h"

#include <QObject>

#include <mutex>

namespace ZorControl {

using ZorCommandKey::GETFILEERROR;

// The context while it lives. Work is posted under the lock, so the context
// cannot finish going while a post is under way; what was posted before it
// went is removed with it.
struct TContextThread::Gate {
    explicit Gate(QObject* context) : context(context) {}

    std::mutex lock;
    QObject* context;
};

TContextThread::TContextThread(QObject& context) : gate_(std::make_shared<Gate>(&context))
{
    // Raised on the thread that destroys the context, before its posted work is removed.
    QObject::connect(&context, &QObject::destroyed, [gate = gate_] {
        std::lock_guard guard(gate->lock);
        gate->context = nullptr;
    });
}

void TContextThread::Post(std::function<void()> work) const
{
    std::lock_guard guard(gate_->lock);
    if (gate_->context)
        QMetaObject::invokeMethod(gate_->context, std::move(work), Qt::QueuedConnection);
}

qpl::TQPLAsynDownFileRole::TReciveAFileEvent FileEventOn(const TContextThread& thread, TFileArrival arrival)
{
    return [thread, arrival = std::move(arrival)](qpl::TQPLAsynDownFileRole*, const QString& serverFile,
                                                  const QString& localFile, GETFILEERROR error) {
        thread.Post([arrival, serverFile, localFile, error] { arrival(serverFile, localFile, error); });
    };
}

qpl::TQPLAsynDownFileRole::TReciveStearmEvent StreamEventOn(const TContextThread& thread, TStreamArrival arrival)
{
    return [thread, arrival = std::move(arrival)](qpl::TQPLAsynDownFileRole*, const QString& serverFile,
                                                  const QString& localFile, GETFILEERROR error,
                                                  const QByteArray& stream) {
        thread.Post([arrival, serverFile, localFile, error, stream] { arrival(serverFile, localFile, error, stream); });
    };
}

}  // namespace ZorControl
