/*
 * Decides which data server the terminal talks to and runs a local one when the configuration
 * names none. start settles this: it deals with a server left by an earlier run, then either takes
 * the configured folder as it is or starts the local program, reads its two ports from standard
 * output and writes a matching client configuration. connect hands the chosen folder to the client
 * control, so it has to follow a successful start. close deactivates the client and ends the local
 * server, and the destructor calls it.
 */
#include "host/DataServerConnection.h"

#include "ZorShare100/Processes.h"

#include "ZorShare100/Folders.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include "qpl/Control.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace host {
namespace {

constexpr int serverStartTimeoutMs = 10'000;
const QString clientConfigName = QStringLiteral("qpl.ini");
// The shipped server configuration listens on the loopback address.
const QString localServerHost = QStringLiteral("127.0.0.1");

// A missing, empty or blank Host counts as no server, which sends start down the local path.
bool namesAServer(const QString& configFolder)
{
    const classlib::IniFile ini(QDir(configFolder).filePath(clientConfigName));
    return !ini.readString(QStringLiteral("Server"), QStringLiteral("Host"), QString()).trimmed().isEmpty();
}

QString serverRecordFile()
{
    return classlib::zorSoftFolder() + QStringLiteral("/DataServer.pid");
}

}  // namespace

DataServerConnection::DataServerConnection(Log log)
    : log_(std::move(log)),
      control_(std::make_unique<qpl::TQPLOSGIControl>()),
      serverRecord_(serverRecordFile(), localServerProgram())
{
}

DataServerConnection::~DataServerConnection()
{
    close();
}

QString DataServerConnection::localServerProgram()
{
    return ZorShare100::AppPath() + QStringLiteral("DataServer");
}

QString DataServerConnection::localServerConfig()
{
    // The plain appending needs AppPath to end with a separator; cleanPath folds the two dots, so
    // a program in /opt/zor/bin/ gets /opt/zor/share/dataserver/DataServer.ini.
    return QDir::cleanPath(ZorShare100::AppPath() + QStringLiteral("../share/dataserver/DataServer.ini"));
}

bool DataServerConnection::start(const Folders& folders, QString* error)
{
    folders_ = folders;
    // Comes before the choice, so a leftover local server is dealt with even when a configured one
    // is used.
    stopStaleServer();
    if (namesAServer(folders.config)) {
        clientConfigFolder_ = folders.config;
        return true;
    }
    const std::optional<LocalPorts> ports = startLocalServer(error);
    if (!ports)
        return false;
    localHttpPort_ = ports->httpPort;
    clientConfigFolder_ = writeLocalClientConfig(ports->port, error);
    return !clientConfigFolder_.isEmpty();
}

// Does nothing until start has chosen a configuration folder. The three paths are set first so
// that the control has them when it becomes active.
void DataServerConnection::connect()
{
    if (clientConfigFolder_.isEmpty())
        return;
    control_->SetAppFootPath(folders_.app);
    control_->SetLogFullPath(folders_.log);
    control_->SetCfgFullPath(clientConfigFolder_);
    control_->SetActive(true);
}

// Can be called repeatedly: with no local process running it only deactivates the client.
// Otherwise the server gets five seconds to end by itself and up to one more after kill.
void DataServerConnection::close()
{
    control_->SetActive(false);
    if (localServer_.state() == QProcess::NotRunning)
        return;
    localServer_.terminate();
    if (!localServer_.waitForFinished(5000)) {
        localServer_.kill();
        localServer_.waitForFinished(1000);
    }
    serverRecord_.remove();
}

std::optional<qint64> DataServerConnection::localServerProcess() const
{
    if (localServer_.state() == QProcess::NotRunning)
        return std::nullopt;
    return localServer_.processId();
}

std::optional<QString> DataServerConnection::localHttpBase() const
{
    if (!localServerProcess())
        return std::nullopt;
    return QStringLiteral("http://%1:%2/").arg(localServerHost).arg(localHttpPort_);
}

// A server that outlived a killed terminal still holds the user databases open.
void DataServerConnection::stopStaleServer()
{
    using Found = LocalServerRecord::Found;
    const LocalServerRecord::Outcome stale = serverRecord_.stopStaleServer();
    const QString pid = QString::number(stale.pid);
    switch (stale.found) {
    case Found::Nothing:
        return;
    case Found::Stopped:
        log_(QStringLiteral("Stopped the local data server (process %1) left running by an earlier start").arg(pid));
        return;
    case Found::NotStopped:
        log_(QStringLiteral("The local data server (process %1) left running by an earlier start could not be stopped")
                 .arg(pid));
        return;
    case Found::LeftAlone:
        log_(QStringLiteral("Process %1 named in %2 is no longer the local data server: left alone")
                 .arg(pid, serverRecord_.fileName()));
        return;
    }
}

std::optional<DataServerConnection::LocalPorts> DataServerConnection::startLocalServer(QString* error)
{
    // Its own log goes to a file, so a full pipe can never stall it.
    localServer_.setStandardErrorFile(QDir(folders_.log).filePath(QStringLiteral("DataServer.log")),
                                      QIODevice::Append);
    localServer_.setReadChannel(QProcess::StandardOutput);
    ZorShare100::TieChildToThisProcess(localServer_);
    // What users save on the server stays with the data root, not beside the shipped configuration.
    localServer_.start(localServerProgram(),
                       {QStringLiteral("--config"), localServerConfig(), QStringLiteral("--port"), QStringLiteral("0"),
                        QStringLiteral("--http-port"), QStringLiteral("0"), QStringLiteral("--data-folder"),
                        classlib::zorSoftFolder() + QStringLiteral("/DataServer")});
    if (!localServer_.waitForStarted(serverStartTimeoutMs)) {
        *error = QStringLiteral("cannot start %1: %2").arg(localServerProgram(), localServer_.errorString());
        return std::nullopt;
    }
    // A failed record is only logged: this run works without it, but a later start could not find
    // the process there if it outlived the terminal.
    if (!serverRecord_.write(localServer_.processId()))
        log_(QStringLiteral("Cannot record the local data server in ") + serverRecord_.fileName());
    // It names its client port, then its HTTP port.
    static const QRegularExpression listening(QStringLiteral("^DataServer (listening|http) on (\\d+)$"));
    std::optional<quint16> port;
    std::optional<quint16> httpPort;
    QElapsedTimer timer;
    timer.start();
    // Waits up to ten seconds, counted apart from the wait for the process to start, and stops
    // early if the server ends. A buffered line is taken before waiting again, because both
    // announcements may arrive together and no further data might follow.
    while (timer.elapsed() < serverStartTimeoutMs && localServer_.state() == QProcess::Running) {
        if (!localServer_.canReadLine() && !localServer_.waitForReadyRead(200))
            continue;
        // For example, DataServer listening on 40001 sets port and DataServer http on 40002 sets
        // httpPort; other lines match nothing and are skipped.
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(localServer_.readLine()).trimmed());
        if (!match.hasMatch())
            continue;
        (match.captured(1) == u"http" ? httpPort : port) = static_cast<quint16>(match.captured(2).toUInt());
        if (port && httpPort)
            return LocalPorts{*port, *httpPort};
    }
    *error = QStringLiteral("the local data server did not start; see %1")
                 .arg(QDir(folders_.log).filePath(QStringLiteral("DataServer.log")));
    close();
    return std::nullopt;
}

// Writes the settings into the runtimeConfig_ folder and not into the configured one, because the
// server is started with port 0 and its real port can differ each time. An empty result means
// failure, and start tests for it.
QString DataServerConnection::writeLocalClientConfig(quint16 port, QString* error)
{
    classlib::IniFile ini(runtimeConfig_.filePath(clientConfigName));
    ini.writeString(QStringLiteral("Server"), QStringLiteral("Host"), localServerHost);
    ini.writeInteger(QStringLiteral("Server"), QStringLiteral("Port"), port);
    if (!runtimeConfig_.isValid() || !ini.updateFile()) {
        *error = QStringLiteral("cannot write the connection settings of the local data server");
        return {};
    }
    return runtimeConfig_.path();
}

}  // namespace host
