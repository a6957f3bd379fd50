#pragma once

#include "host/LocalServerRecord.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace qpl {
class TQPLOSGIControl;
}

namespace host {

// Connects the message framework to the data server named in qpl.ini of the
// configuration folder; when none is named, starts the stand-in DataServer
// shipped beside the terminal on free ports and connects to that one; that
// server keeps what users save in ZorSoft/DataServer of the data root.
//
// The local server is tied to the terminal: it inherits none of its
// descriptors and ends when the terminal ends. Should one outlive a terminal
// all the same, the next start of the same data root stops it.
class DataServerConnection {
public:
    struct Folders {
        QString app;
        QString log;
        QString config;
    };
    using Log = std::function<void(const QString&)>;

    explicit DataServerConnection(Log log);
    ~DataServerConnection();
    DataServerConnection(const DataServerConnection&) = delete;
    DataServerConnection& operator=(const DataServerConnection&) = delete;

    // Stops a local server left running by an earlier start, then starts the
    // local one unless the configuration names a server. False, with the
    // reason, when the local server could not be started.
    bool start(const Folders& folders, QString* error);
    // Connects the message framework to the server that start() chose.
    void connect();
    void close();

    // The process of the local server while it runs.
    std::optional<qint64> localServerProcess() const;
    // The base address of the local server's HTTP port while it runs,
    // "http://127.0.0.1:<port>/".
    std::optional<QString> localHttpBase() const;

    static QString localServerProgram();
    static QString localServerConfig();

private:
    struct LocalPorts {
        quint16 port;
        quint16 httpPort;
    };

    void stopStaleServer();
    std::optional<LocalPorts> startLocalServer(QString* error);
    QString writeLocalClientConfig(quint16 port, QString* error);

    Log log_;
    std::unique_ptr<qpl::TQPLOSGIControl> control_;
    QProcess localServer_;
    LocalServerRecord serverRecord_;
    QTemporaryDir runtimeConfig_;
    Folders folders_;
    QString clientConfigFolder_;
    quint16 localHttpPort_ = 0;
};

}  // namespace host
