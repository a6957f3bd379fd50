/*
 * Keeps the process's one connection on its own network thread and lets other threads use it. Work
 * for the connection is posted through onNetworkThread, which drops it once stop has cleared
 * connection_; only sequence numbers are drawn on the caller's thread. mutex_ guards that pointer
 * and the folders, and activationMutex_ the count of active controls. Opening and closing block
 * the caller, while the other posted calls return at once.
 */
#include "qpl/Framework.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <cstdlib>
#include <utility>

namespace qpl {
namespace {

// Also fills in singly for a host or port that qpl.ini lacks.
const ServerAddress DefaultServer{QStringLiteral("127.0.0.1"), 9100};

}  // namespace

// Never destroyed: component links that globals hold (a data module left in a
// service variable) go after the statics made while main ran, and still
// detach from the router then. Its threads end with the application object,
// or at exit.
Framework& Framework::instance()
{
    static Framework* const framework = [] {
        auto* const made = new Framework;
        std::atexit([] { instance().stop(); });
        return made;
    }();
    return *framework;
}

Framework::Framework() : connection_(new Connection(router_, log_))
{
    networkThread_.setObjectName(QStringLiteral("qpl network"));
    connection_->moveToThread(&networkThread_);
    // Qt still carries out deferred deletions after finished, so the connection is deleted on its
    // own thread before wait returns in stop.
    QObject::connect(&networkThread_, &QThread::finished, connection_, &QObject::deleteLater);
    networkThread_.start();
    // If no application object exists at first use, the exit handler alone calls stop.
    if (QCoreApplication::instance())
        qAddPostRoutine([] { instance().stop(); });
}

void Framework::stop()
{
    {
        std::lock_guard lock(mutex_);
        // Clearing the pointer under the lock makes a second stop return here, and later calls
        // find no connection. The lock is released before the wait below, as a task on the network
        // thread may need it.
        if (!std::exchange(connection_, nullptr))
            return;
    }
    networkThread_.quit();
    networkThread_.wait();
    dispatchers_.stop();
}

template <typename Call>
void Framework::onNetworkThread(Call&& call, Qt::ConnectionType type)
{
    Connection* connection = nullptr;
    {
        // Held only for the copy: a blocking call that kept mutex_ would deadlock with a network
        // task that needs it.
        std::lock_guard lock(mutex_);
        connection = connection_;
    }
    if (connection)
        QMetaObject::invokeMethod(
            connection, [connection, call = std::forward<Call>(call)]() mutable { call(*connection); }, type);
}

void Framework::setApplicationFolder(const QString& folder)
{
    std::lock_guard lock(mutex_);
    applicationFolder_ = folder;
}

QString Framework::applicationFolder() const
{
    std::lock_guard lock(mutex_);
    return applicationFolder_.isEmpty() ? classlib::zorSoftFolder() : applicationFolder_;
}

void Framework::setConfigFolder(const QString& folder)
{
    std::lock_guard lock(mutex_);
    configFolder_ = folder;
}

ServerAddress Framework::configuredServer() const
{
    std::lock_guard lock(mutex_);
    if (configFolder_.isEmpty())
        return DefaultServer;
    const classlib::IniFile ini(QDir::cleanPath(configFolder_ + QStringLiteral("/qpl.ini")));
    const int port = ini.readInteger(QStringLiteral("Server"), QStringLiteral("Port"), DefaultServer.port);
    // Host and port fall back separately: a port of 0 or 70000 becomes 9100 while the configured
    // host is kept.
    return {ini.readString(QStringLiteral("Server"), QStringLiteral("Host"), DefaultServer.host),
            port > 0 && port <= 0xFFFF ? static_cast<quint16>(port) : DefaultServer.port};
}

void Framework::activate()
{
    std::lock_guard lock(activationMutex_);
    // Counting and opening share one lock, so a concurrent deactivate cannot slip between them.
    // With two controls the count goes 1, 2, 1, 0: the first step opens and the last closes. The
    // configuration is read again at each opening.
    if (++activeControls_ == 1)
        onNetworkThread([server = configuredServer()](Connection& connection) { connection.open(server); },
                        Qt::BlockingQueuedConnection);
}

void Framework::deactivate()
{
    std::lock_guard lock(activationMutex_);
    if (--activeControls_ == 0)
        onNetworkThread([](Connection& connection) { connection.close(); }, Qt::BlockingQueuedConnection);
}

void Framework::setProxy(const QNetworkProxy& proxy)
{
    onNetworkThread([proxy](Connection& connection) { connection.setProxy(proxy); });
}

std::uint64_t Framework::submit(Outgoing request)
{
    {
        std::lock_guard lock(mutex_);
        if (!connection_)
            return 0;
        // Drawn under the lock that stop must take before ending the thread, so the connection
        // still exists here. A result of 0 means nothing was submitted.
        request.frame.sequence = connection_->newSequence();
    }
    const std::uint64_t sequence = request.frame.sequence;
    // The clock starts before posting, so time spent queued for the network thread counts towards
    // the time-out.
    request.startClock();
    onNetworkThread([request = std::move(request)](Connection& connection) mutable { connection.send(std::move(request)); });
    return sequence;
}

void Framework::releaseChannel(std::uint32_t channel)
{
    onNetworkThread([channel](Connection& connection) { connection.releaseChannel(channel); });
}

}  // namespace qpl
