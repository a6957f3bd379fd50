#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace dataserver {

// What a page is made from: the query of the request (decoded, "+" read as a
// blank, as forms send it) and the address the client reached the port at.
struct WebRequest {
    QUrlQuery query;
    QString base;  // "http://127.0.0.1:9101", without a closing slash

    // The decoded value of a query item; empty when absent.
    QString value(const QString& name) const;
};

struct WebPage {
    QByteArray contentType;
    QByteArray body;
};

// Pages of the HTTP port made afresh for each request from its query, unlike
// the content files: the account site's pages and the advertising pages. A
// folder of pages holds every path of the folder followed by one plain name
// (classlib::isPlainPathComponent), any letter case; its maker says which
// names are pages. Makers run on the server's thread: they do little work.
class DATASERVER_EXPORT HttpPages {
public:
    // The page of a name of the folder (as the client spelled it); nothing
    // when there is no such page.
    using Maker = std::function<std::optional<WebPage>(QStringView name, const WebRequest& request)>;

    void addFolder(const QString& folder, Maker maker);

    // Whether the path (decoded, beginning with a slash) lies in a folder of
    // pages: then it is a page or nothing, never a file.
    bool holds(const QString& path) const;
    // The page of a path the pages hold; nothing when the folder has no such page.
    std::optional<WebPage> make(const QString& path, const WebRequest& request) const;

    // The request of a target's query ("?..." up to a "#"), at the base given.
    static WebRequest request(const QByteArray& target, const QString& base);

private:
    const Maker* makerOf(const QString& path, QString* name) const;

    QHash<QString, Maker> folders_;  // by folder case-folded, slashes, no leading or closing one
};

}  // namespace dataserver
