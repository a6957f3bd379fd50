#pragma once

#include "dataserver_export.h"

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

namespace dataserver {

// Takes the connections waiting on a listening QTcpServer in its place, and
// lets many more wait than the system's usual 50.
// QTcpServer takes a lack of descriptors for a passing error and tries again
// at once, at full CPU, for as long as it lasts; here accepting pauses until
// resume() is called, when a descriptor has come free, or a short while has
// passed.
class DATASERVER_EXPORT Acceptor : public QObject {
public:
    // Before the server listens. accepted takes the new connection's socket, which has no parent.
    Acceptor(QTcpServer& server, std::function<void(QTcpSocket*)> accepted, QObject* parent = nullptr);
    ~Acceptor() override;

    // Once the server listens.
    void start();
    void stop();
    void resume();

private:
    void acceptWaiting();
    void pause(int error);

    QTcpServer& server_;
    std::function<void(QTcpSocket*)> accepted_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer* retry_;
    bool paused_ = false;
};

}  // namespace dataserver
