#pragma once

#include "dataserver_export.h"

#include "DataServer/ServerConfig.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QThread;

namespace dataserver {

class DataServer;

// Runs a DataServer on a thread of its own, so that a program or a test can
// talk to it over the network from its own thread.
class DATASERVER_EXPORT ServerThread {
public:
    // prepare runs on the server's thread before the server listens, so that
    // the handlers it registers are there for the first request.
    explicit ServerThread(ServerConfig config, std::function<void(DataServer&)> prepare = {});
    // Stops the server and ends the thread.
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // Starts the thread and the server and waits until it listens; false,
    // with the reason in error, when it cannot.
    bool start(QString* error = nullptr);
    quint16 port() const { return port_; }
    quint16 httpPort() const { return httpPort_; }

    // Runs work on the server's thread and waits until it is done.
    void call(const std::function<void(DataServer&)>& work);

private:
    void runOnThread(const std::function<void()>& work);

    ServerConfig config_;
    std::function<void(DataServer&)> prepare_;
    std::unique_ptr<QThread> thread_;
    // Lives on the thread, so that work can be queued to it.
    std::unique_ptr<QObject> anchor_;
    DataServer* server_ = nullptr;
    quint16 port_ = 0;
    quint16 httpPort_ = 0;
};

}  // namespace dataserver
