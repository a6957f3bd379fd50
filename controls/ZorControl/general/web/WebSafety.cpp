/*
 * Holds the checks on web addresses: which hosts are on the configured list, whether an address is
 * https or loopback, and which addresses may be handed to a program outside. The checks are
 * independent of each other, and the caller passes the host list in. ReadAllowedWebHosts opens the
 * configuration again at each call.
 */
#include "ZorControl/general/web/WebSafety.h"

#include "ZorPlugInterface/contract/ConfigFiles.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/LogRedaction.h"

#include <QDesktopServices>

namespace ZorControl {

QStringList ReadAllowedWebHosts()
{
    const auto webInfo = ZorPlugInterface::OpenConfigIni(QStringLiteral("WebInfo.txt"));
    if (!webInfo)
        return {};
    const QString value = webInfo->readString(QStringLiteral("WebPages"), QStringLiteral("AllowedHosts"), QString());
    QStringList hosts;
    // Blank entries are skipped, also those of spaces only: " A.com, ,b.com" gives "a.com" and
    // "b.com".
    for (const QString& host : value.split(u',', Qt::SkipEmptyParts))
        if (const QString trimmed = host.trimmed().toLower(); !trimmed.isEmpty())
            hosts << trimmed;
    return hosts;
}

bool IsAllowedWebHost(const QUrl& url, const QStringList& hosts)
{
    const QString host = url.host().toLower();
    return url.isValid() && !host.isEmpty() && hosts.contains(host, Qt::CaseInsensitive);
}

bool IsSecureOrLoopback(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QUrl gives an IPv6 host without its brackets.
    if (host == QLatin1String("::1"))
        return true;
    // 127.0.0.0/8, written as four decimal numbers.
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts.front() != QLatin1String("127"))
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        if (part.toUInt(&ok) > 255 || !ok)
            return false;
    }
    return true;
}

bool OpenWebAddressOutside(const QUrl& url, const std::function<bool(const QUrl&)>& opener)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        ZorPlugInterface::WriteDebug(QStringLiteral("web: not opened outside the program: %1")
                                         .arg(ZorShare100::RedactUrlSecrets(url.toString())));
        return false;
    }
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

}  // namespace ZorControl
