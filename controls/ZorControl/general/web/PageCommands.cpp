/*
 * Finds a command in an address a page navigates to. PageAddressText gives the address as text,
 * PageCommandText cuts away everything up to the end of the prefix, and PageCommandPairs splits
 * what is left.
 */
#include "ZorControl/general/web/PageCommands.h"

#include <QRegularExpression>

namespace ZorControl {

QString PageAddressText(const QUrl& url)
{
    static const QRegularExpression escapedUnicodeEscape(QStringLiteral("%25u[0-9A-Fa-f]{4}"));
    QString encoded = url.toString(QUrl::FullyEncoded);
    if (encoded.contains(escapedUnicodeEscape))
        encoded.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return encoded;
}

std::optional<QString> PageCommandText(const QString& address, const QString& prefix)
{
    const qsizetype at = address.indexOf(prefix);
    if (at < 0)
        return std::nullopt;
    return address.mid(at + prefix.size());
}

QHash<QString, QString> PageCommandPairs(const QString& text)
{
    QHash<QString, QString> pairs;
    for (const QString& pair : text.split(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        // A piece without "=" is dropped, and only the first "=" divides: "a=1&b&a=2&c=x=y" gives
        // a as "1" and c as "x=y".
        if (equals < 0)
            continue;
        const QString name = pair.left(equals);
        if (!pairs.contains(name))
            pairs.insert(name, pair.mid(equals + 1));
    }
    return pairs;
}

}  // namespace ZorControl
