/*
 * Owns a thread and a DataServer that is created, used and deleted on it. Work reaches that thread
 * through anchor_, an object moved there in the constructor, and the caller waits for it. start()
 * has to come before call(), and only once, as it moves config_ away.
 */
#include "DataServer/ServerThread.h"

#include "DataServer/DataServer.h"

#include <QMetaObject>
#include <QThread>

namespace dataserver {

ServerThread::ServerThread(ServerConfig config, std::function<void(DataServer&)> prepare)
    : config_(std::move(config)),
      prepare_(std::move(prepare)),
      thread_(std::make_unique<QThread>()),
      anchor_(std::make_unique<QObject>())
{
    thread_->setObjectName(QStringLiteral("DataServer"));
    anchor_->moveToThread(thread_.get());
}

ServerThread::~ServerThread()
{
    if (!thread_->isRunning())
        return;
    // Must come before quit(): this blocking call needs the thread's event loop still running.
    runOnThread([this] {
        delete server_;
        server_ = nullptr;
    });
    thread_->quit();
    thread_->wait();
}

bool ServerThread::start(QString* error)
{
    thread_->start();
    bool started = false;
    runOnThread([&] {
        server_ = new DataServer(std::move(config_));
        if (prepare_)
            prepare_(*server_);
        started = server_->start(error);
        port_ = server_->port();
        httpPort_ = server_->httpPort();
    });
    return started;
}

void ServerThread::call(const std::function<void(DataServer&)>& work)
{
    runOnThread([&] { work(*server_); });
}

// Because the caller blocks, work may capture its locals by reference. Called from the server's
// own thread, it would deadlock.
void ServerThread::runOnThread(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(anchor_.get(), work, Qt::BlockingQueuedConnection);
}

}  // namespace dataserver
