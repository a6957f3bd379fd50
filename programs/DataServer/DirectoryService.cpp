/*
 * Builds the directory reply anew for each request: an HTTP base made from the session's local
 * address and the current port, then the configured addresses in their order.
 */
#include "DataServer/DirectoryService.h"

#include "DataServer/ServerConfig.h"
#include "DataServer/Session.h"

#include <QUrl>

namespace dataserver {
namespace {

qpl::TDFieldSet urlEntry(const QString& name, const QString& url)
{
    qpl::TDFieldSet entry;
    entry.AddUtf8(QStringLiteral("Name"), name);
    entry.AddUtf8(QStringLiteral("Url"), url);
    return entry;
}

}  // namespace

// The list is held by reference and must outlive the service.
DirectoryService::DirectoryService(const std::vector<DirectoryUrl>& urls, std::function<quint16()> httpPort)
    : urls_(urls), httpPort_(std::move(httpPort))
{
}

qpl::TDFieldSet DirectoryService::handle(Session& session, Request&) const
{
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(addressText(session.localAddress()));
    base.setPort(httpPort_());
    base.setPath(QStringLiteral("/"));

    qpl::TDSequence urls;
    urls.AddEntry(urlEntry(QStringLiteral("WebInfo"), base.toString()));
    for (const DirectoryUrl& url : urls_) {
        // An address without a scheme is completed by the base, so "news/" becomes the base
        // followed by "news/"; one with a scheme goes out as configured.
        const QUrl given(url.url);
        urls.AddEntry(urlEntry(url.name, given.scheme().isEmpty() ? base.resolved(given).toString() : url.url));
    }
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddSequence(QStringLiteral("Urls"), urls);
    return reply;
}

}  // namespace dataserver
