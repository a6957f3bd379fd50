/*
 * Finds the maker of a generated page by cutting the request path at its last slash: the part
 * before it picks the folder, the rest is the name the maker gets. addFolder and makerOf both
 * build the key with folderKey, so they agree on letter case and slashes. holds looks at the
 * folder alone, so make can still return nothing for a path that holds accepts.
 */
#include "DataServer/HttpPages.h"

#include "classlib/Paths.h"

namespace dataserver {
namespace {

// Slashes, case-folded, no slash at either end.
QString folderKey(QStringView folder)
{
    QString key = folder.toString().replace(QLatin1Char('\\'), QLatin1Char('/')).toCaseFolded();
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

}  // namespace

QString WebRequest::value(const QString& name) const
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

void HttpPages::addFolder(const QString& folder, Maker maker)
{
    folders_.insert(folderKey(folder), std::move(maker));
}

bool HttpPages::holds(const QString& path) const
{
    QString name;
    return makerOf(path, &name) != nullptr;
}

std::optional<WebPage> HttpPages::make(const QString& path, const WebRequest& request) const
{
    QString name;
    const Maker* maker = makerOf(path, &name);
    if (!maker || !classlib::isPlainPathComponent(name))
        return std::nullopt;
    return (*maker)(name, request);
}

const HttpPages::Maker* HttpPages::makerOf(const QString& path, QString* name) const
{
    const QString slashed = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = slashed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return nullptr;
    // The path /Site/a.htm looks up "site" and leaves the name "a.htm"; /a.htm looks up the empty
    // key.
    const auto found = folders_.constFind(folderKey(QStringView(slashed).first(slash)));
    if (found == folders_.cend())
        return nullptr;
    *name = slashed.sliced(slash + 1);
    return &*found;
}

WebRequest HttpPages::request(const QByteArray& target, const QString& base)
{
    const qsizetype question = target.indexOf('?');
    QByteArray query = question < 0 ? QByteArray() : target.sliced(question + 1);
    if (const qsizetype hash = query.indexOf('#'); hash >= 0)
        query.truncate(hash);
    // Done before decoding, so that an encoded plus survives: a=1+2%2B3 reads as "1 2+3".
    query.replace('+', "%20");
    return {QUrlQuery(QString::fromUtf8(query)), base};
}

}  // namespace dataserver
