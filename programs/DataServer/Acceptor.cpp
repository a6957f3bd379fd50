#include "DataServer/Acceptor.h"

#include "DataServer/ServerLog.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace dataserver {
namespace {

// How long accepting pauses when descriptors have run out, unless one comes
// free first.
constexpr std::chrono::milliseconds Retry{500};

// Taken in one go, so that a stream of clients cannot hold up the rest of the
// server; the notifier calls again for more.
constexpr int MostAtOnce = 64;

// Clients that may wait to be accepted while the server's thread is busy: a
// burst of them is not turned away by the system (which caps it in turn).
constexpr int Backlog = 1024;
}  // namespace

Acceptor::Acceptor(QTcpServer& server, std::function<void(QTcpSocket*)> accepted, QObject* parent)
    : QObject(parent), server_(server), accepted_(std::move(accepted)), retry_(new QTimer(this))
{
    server_.setListenBacklogSize(Backlog);
    retry_->setSingleShot(true);
    retry_->setInterval(Retry);
    connect(retry_, &QTimer::timeout, this, &Acceptor::resume);
}

Acceptor::~Acceptor() = default;

void Acceptor::start()
{
    server_.pauseAccepting();
    notifier_ = std::make_unique<QSocketNotifier>(server_.socketDescriptor(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &Acceptor::acceptWaiting);
}

void Acceptor::stop()
{
    retry_->stop();
    notifier_.reset();
    paused_ = false;
}

void Acceptor::resume()
{
    if (!paused_ || !notifier_)
        return;
    retry_->stop();
    notifier_->setEnabled(true);
}

void Acceptor::acceptWaiting()
{
    for (int taken = 0; taken < MostAtOnce && notifier_; ++taken) {
        const int descriptor =
            ::accept4(static_cast<int>(server_.socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            const int error = errno;
            // A client that gave up while it waited is no reason to stop.
            if (error == EINTR || error == ECONNABORTED || error == EPROTO)
                continue;
            if (error != EAGAIN && error != EWOULDBLOCK)
                pause(error);
            return;
        }
        if (std::exchange(paused_, false))
            qCInfo(serverLog) << "accepting clients again";
        auto* socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            ::close(descriptor);
            delete socket;
            continue;
        }
        accepted_(socket);
    }
}

void Acceptor::pause(int error)
{
    notifier_->setEnabled(false);
    retry_->start();
    if (std::exchange(paused_, true))
        return;
    qCWarning(serverLog) << "accepting clients paused:" << std::strerror(error);
}

}  // namespace dataserver
