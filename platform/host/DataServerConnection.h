#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace qpl {
class TQPLOSGIControl;
}

namespace host {

// Connects the message framework to the data server named in qpl.ini of the
// configuration folder; when none is named, starts the stand-in DataServer
// shipped beside the terminal on free ports and connects to that one.
class DataServerConnection {
public:
    DataServerConnection();
    ~DataServerConnection();
    DataServerConnection(const DataServerConnection&) = delete;
    DataServerConnection& operator=(const DataServerConnection&) = delete;

    // False, with the reason, when no server could be reached or started.
    bool open(const QString& appFolder, const QString& logFolder, const QString& configFolder, QString* error);
    void close();

    bool startedLocalServer() const { return localServer_.state() != QProcess::NotRunning; }

    static QString localServerProgram();
    static QString localServerConfig();

private:
    std::optional<quint16> startLocalServer(QString* error);
    QString writeLocalClientConfig(quint16 port, QString* error);

    std::unique_ptr<qpl::TQPLOSGIControl> control_;
    QProcess localServer_;
    QTemporaryDir runtimeConfig_;
    QString logFolder_;
};

}  // namespace host
