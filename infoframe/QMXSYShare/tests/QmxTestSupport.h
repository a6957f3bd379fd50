#pragma once

// What the package's window tests share: a work data folder of their own with
// the debug lines written meanwhile, a small web server, a desktop that
// records what it is asked to open, and answers to the message boxes.
#include "MessageBoxFakes.h"
#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "QMXSYShare/web/QmxDefine.h"

#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace qmxtest {

using namespace std::chrono_literals;

// Processes events until the condition holds; false after a generous limit.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 30s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Processes events for the span.
inline void pause(std::chrono::milliseconds span)
{
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
}

// Lets what is posted run.
inline void settle()
{
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The work data folder (with its Config folder) in a folder of its own, the
// debug log, and a report address on the server given.
class WorkFolder {
public:
    WorkFolder() { QDir().mkpath(path(QStringLiteral("Config"))); }

    QString path(const QString& relative) const { return folder.filePath(relative); }
    QString dataFolder() const { return folder.path() + u'/'; }
    // The report address: base + "YJBG/".
    void setReportBase(const QString& base)
    {
        QMXSYShare::QmxParams().ReportBaseURL = base + QStringLiteral("YJBG/");
    }
    bool logged(const QString& text) const
    {
        return std::ranges::any_of(debug->lines(), [&](const QString& line) { return line.contains(text); });
    }

    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();

private:
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugAssigned_{ZorPlugInterface::DebugServers, debug};
};

// Records the local files the desktop is asked to open instead of opening them.
class DesktopRecorder {
public:
    DesktopRecorder()
    {
        QObject::connect(&receiver_, &QTextBrowser::anchorClicked, [this](const QUrl& url) { opened << url; });
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &receiver_, "anchorClicked");
    }
    ~DesktopRecorder()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    DesktopRecorder(const DesktopRecorder&) = delete;
    DesktopRecorder& operator=(const DesktopRecorder&) = delete;

    QList<QUrl> opened;

private:
    QTextBrowser receiver_;
};

// Closes every message box (the suite's and the class library's) that shows
// and keeps its text.
class MessageBoxes {
public:
    MessageBoxes()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = dynamic_cast<ZorPlugInterface::ZorMessageBox::TZorMsgBoxForm*>(modal)) {
                texts << box->Lbl_Show->text();
                box->reject();
            } else if (auto* message = dynamic_cast<QMessageBox*>(modal)) {
                texts << message->text();
                message->reject();
            }
        });
        poll_.start();
    }

    QStringList texts;

private:
    QTimer poll_;
};

// A web server of a few documents on a loopback port. A stalled path
// promises a large document, sends a little of it and then nothing more.
class WebServer {
public:
    WebServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                accept(socket);
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    void serve(const QString& path, const QByteArray& body) { bodies_.insert(path, body); }
    // The answer to path promises length bytes, sends five and then nothing more.
    void stall(const QString& path, qint64 length = 1000000) { stalled_.insert(path, length); }

    QStringList requested;
    // Connections the client closed before the server did.
    int droppedByClient = 0;

private:
    void accept(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, answered] {
            buffer->append(socket->readAll());
            if (*answered || !buffer->contains("\r\n\r\n"))
                return;
            *answered = true;
            const QString path = QString::fromLatin1(buffer->split(' ').value(1));
            requested << path;
            answer(*socket, path);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket, answered] {
            if (socket->property("stalled").toBool())
                ++droppedByClient;
            socket->deleteLater();
        });
    }

    void answer(QTcpSocket& socket, const QString& path)
    {
        if (stalled_.contains(path)) {
            socket.setProperty("stalled", true);
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: " +
                         QByteArray::number(stalled_.value(path)) + "\r\n\r\n%PDF-");
            return;
        }
        const bool known = bodies_.contains(path);
        const QByteArray body = known ? bodies_.value(path) : QByteArray("not found");
        socket.write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                     QByteArray("Content-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: ") +
                     QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket.disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QString, QByteArray> bodies_;
    QHash<QString, qint64> stalled_;
};

// A data centre whose current security is the code given, which records the
// codes made current.
class CurrentCode : public servicefakes::NullCodeNumServices {
public:
    using NullCodeNumServices::IntCodeNumToStr;

    explicit CurrentCode(QString code) : code_(std::move(code)) {}
    QString GetCurCodeNum() override { return code_; }
    void SetCurCodeNum(const QString& code) override { madeCurrent << code; }
    QString IntCodeNumToStr(const QString& codeNum) override { return codeNum.right(6); }

    QStringList madeCurrent;

private:
    QString code_;
};

}  // namespace qmxtest
