#pragma once

#include "qpl/Connection.h"
#include "qpl/Dispatcher.h"
#include "qpl/FrameworkLog.h"
#include "qpl/Outgoing.h"
#include "qpl/Router.h"

#include <QNetworkProxy>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace qpl {

// The framework of the process: its folders, its log, its dispatchers, and
// the one connection on its network thread. The connection is open while at
// least one control object is active; its server comes from "qpl.ini" in the
// configuration folder ([Server] Host, Port). Activating and deactivating
// return once the connection has been opened or closed.
class Framework {
public:
    static Framework& instance();

    FrameworkLog& log() { return log_; }
    Dispatchers& dispatchers() { return dispatchers_; }
    Router& router() { return router_; }

    void setApplicationFolder(const QString& folder);
    // The folder given, else the common application-data folder.
    QString applicationFolder() const;
    void setConfigFolder(const QString& folder);

    void activate();
    void deactivate();
    void setProxy(const QNetworkProxy& proxy);

    std::uint32_t newChannel() { return nextChannel_++; }
    // Numbers the request, starts its time-out and hands it to the connection.
    std::uint64_t submit(Outgoing request);
    void releaseChannel(std::uint32_t channel);

private:
    Framework();
    // Ends the framework's threads; run when the application object goes, or at exit.
    void stop();

    ServerAddress configuredServer() const;
    template <typename Call>
    void onNetworkThread(Call&& call, Qt::ConnectionType type = Qt::QueuedConnection);

    mutable std::mutex mutex_;
    QString applicationFolder_;
    QString configFolder_;
    std::mutex activationMutex_;  // never taken on the network thread
    int activeControls_ = 0;
    std::atomic<std::uint32_t> nextChannel_{1};  // 0 is the connection's own

    FrameworkLog log_;
    Router router_;
    Dispatchers dispatchers_;
    QThread networkThread_;
    Connection* connection_;
};

}  // namespace qpl
