/*
 * Fetches one HTTP or HTTPS address per call and blocks until the transfer has ended. All public
 * calls end up in download(), which runs a local event loop and passes the body on in pieces
 * through drain. The flags written and stopped, shared by its signal handlers, decide whether more
 * data is accepted and whether the result counts as success. GetInetFile adds a detour over a
 * temporary file, so that the target is replaced only by a complete body.
 */
#include "ZorShare100/InetDownload.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace ZorShare100 {
namespace {

constexpr int kTransferTimeoutMilliseconds = 30000;

class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        return systemProxyForQuery(query);
    }
};

bool isHttp(const QUrl& url)
{
    return url.scheme() == u"http" || url.scheme() == u"https";
}

bool hasSuccessStatus(const QNetworkReply& reply)
{
    // Without an answer from the server the attribute is missing and reads as 0, which is no
    // success.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

QNetworkRequest freshRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    return request;
}

// What a caller asks of a transfer beyond the defaults.
struct TransferBounds {
    qint64 maxBytes = std::numeric_limits<qint64>::max();
    InetProgress progress;
};

int percentOf(qint64 received, qint64 total)
{
    // Qt reports an unknown total as -1, which gives 0. For example, 300 of 1200 bytes gives 25.
    return total > 0 ? int(std::clamp<qint64>(received * 100 / total, 0, 100)) : 0;
}

// Writes the body of a successful answer to sink as it arrives.
bool download(const QUrl& url, QIODevice& sink, const TransferBounds& bounds = {})
{
    if (!isHttp(url))
        return false;
    QNetworkAccessManager manager;
    // The manager takes ownership of the factory.
    manager.setProxyFactory(new SystemProxyFactory);
    // Declared after the manager so that it is destroyed first; the manager would otherwise delete
    // the reply as its child.
    const std::unique_ptr<QNetworkReply> reply(manager.get(freshRequest(url)));
    bool written = true;
    bool stopped = false;
    qint64 receivedBytes = 0;
    const auto stop = [&] {
        // Set before abort(), which can emit signals at once and so run the handlers below again.
        stopped = true;
        reply->abort();
    };
    const auto drain = [&] {
        // Read before the checks, so that the body of an error answer is discarded and never
        // reaches sink.
        const QByteArray data = reply->readAll();
        if (!hasSuccessStatus(*reply) || !written || stopped)
            return;
        receivedBytes += data.size();
        // The piece that crosses the limit is dropped whole: with maxBytes 100, 90 bytes written
        // and 20 more arriving, sink keeps the 90.
        if (receivedBytes > bounds.maxBytes)
            return stop();
        written = sink.write(data) == data.size();
        if (!written)
            reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, drain);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, [&](qint64 received, qint64 total) {
        if (stopped)
            return;
        // An unknown total of -1 does not trip a limit of 0 or more; drain then enforces it by
        // counting.
        if (total > bounds.maxBytes || (bounds.progress && bounds.progress(percentOf(received, total))))
            stop();
    });
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, no further signal would come to end the loop.
    if (!reply->isFinished())
        loop.exec();
    // Picks up bytes that arrived after the last readyRead.
    drain();
    return !stopped && written && reply->error() == QNetworkReply::NoError && hasSuccessStatus(*reply);
}

QString withTempExtension(const QString& fileName)
{
    const QFileInfo file(fileName);
    // Stays in the target's folder, so the final rename does not cross file systems: "a/b.dat"
    // gives "a/b.~tmp~".
    return file.path() + u'/' + file.completeBaseName() + QStringLiteral(".~tmp~");
}

// A server's error page, known by its tags; an unreadable body counts as one.
bool isErrorPage(const QString& fileName)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file))
        return true;
    const QByteArray body = file.readAll();
    return body.contains("<HTML>") || body.contains("</BODY>");
}

bool downloadToFile(const QUrl& url, const QString& fileName)
{
    classlib::SafeFile file(fileName);
    // Evaluated left to right, so commit is reached only after a complete transfer.
    return file.open() && download(url, file) && file.commit();
}

}  // namespace

bool InetFileToStream(const QString& url, QIODevice& stream)
{
    return download(QUrl(url), stream);
}

bool InetFileToStream(const QString& url, QIODevice& stream, qint64 maxBytes, const InetProgress& progress)
{
    return download(QUrl(url), stream, {maxBytes, progress});
}

bool GetInetFile(const QString& url, const QString& fileName)
{
    const QString target = classlib::localPath(fileName);
    const QString temp = withTempExtension(target);
    // Covers every way out; after a successful rename the temporary name is gone and the removal
    // does nothing.
    const auto removeTemp = qScopeGuard([&] { QFile::remove(temp); });
    return downloadToFile(QUrl(url), temp) && !isErrorPage(temp)
        && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) == 0;
}

}  // namespace ZorShare100
