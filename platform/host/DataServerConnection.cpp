#include "host/DataServerConnection.h"

#include "ZorShare100/Folders.h"

#include "classlib/IniFile.h"

#include "qpl/Control.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace host {
namespace {

constexpr int serverStartTimeoutMs = 10'000;
const QString clientConfigName = QStringLiteral("qpl.ini");

bool namesAServer(const QString& configFolder)
{
    const classlib::IniFile ini(QDir(configFolder).filePath(clientConfigName));
    return !ini.readString(QStringLiteral("Server"), QStringLiteral("Host"), QString()).trimmed().isEmpty();
}

}  // namespace

DataServerConnection::DataServerConnection() : control_(std::make_unique<qpl::TQPLOSGIControl>()) {}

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
    return QDir::cleanPath(ZorShare100::AppPath() + QStringLiteral("../share/dataserver/DataServer.ini"));
}

bool DataServerConnection::open(const QString& appFolder, const QString& logFolder, const QString& configFolder,
                                QString* error)
{
    logFolder_ = logFolder;
    QString clientConfigFolder = configFolder;
    if (!namesAServer(configFolder)) {
        const std::optional<quint16> port = startLocalServer(error);
        if (!port)
            return false;
        clientConfigFolder = writeLocalClientConfig(*port, error);
        if (clientConfigFolder.isEmpty())
            return false;
    }
    control_->SetAppFootPath(appFolder);
    control_->SetLogFullPath(logFolder);
    control_->SetCfgFullPath(clientConfigFolder);
    control_->SetActive(true);
    return true;
}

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
}

std::optional<quint16> DataServerConnection::startLocalServer(QString* error)
{
    // Its own log goes to a file, so a full pipe can never stall it.
    localServer_.setStandardErrorFile(QDir(logFolder_).filePath(QStringLiteral("DataServer.log")),
                                      QIODevice::Append);
    localServer_.setReadChannel(QProcess::StandardOutput);
    localServer_.start(localServerProgram(), {QStringLiteral("--config"), localServerConfig(), QStringLiteral("--port"),
                                              QStringLiteral("0"), QStringLiteral("--http-port"), QStringLiteral("0")});
    if (!localServer_.waitForStarted(serverStartTimeoutMs)) {
        *error = QStringLiteral("cannot start %1: %2").arg(localServerProgram(), localServer_.errorString());
        return std::nullopt;
    }
    static const QRegularExpression listening(QStringLiteral("^DataServer listening on (\\d+)"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < serverStartTimeoutMs && localServer_.state() == QProcess::Running) {
        if (!localServer_.canReadLine() && !localServer_.waitForReadyRead(200))
            continue;
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(localServer_.readLine()).trimmed());
        if (match.hasMatch())
            return static_cast<quint16>(match.captured(1).toUInt());
    }
    *error = QStringLiteral("the local data server did not start; see %1")
                 .arg(QDir(logFolder_).filePath(QStringLiteral("DataServer.log")));
    close();
    return std::nullopt;
}

QString DataServerConnection::writeLocalClientConfig(quint16 port, QString* error)
{
    classlib::IniFile ini(runtimeConfig_.filePath(clientConfigName));
    ini.writeString(QStringLiteral("Server"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    ini.writeInteger(QStringLiteral("Server"), QStringLiteral("Port"), port);
    if (!runtimeConfig_.isValid() || !ini.updateFile()) {
        *error = QStringLiteral("cannot write the connection settings of the local data server");
        return {};
    }
    return runtimeConfig_.path();
}

}  // namespace host
