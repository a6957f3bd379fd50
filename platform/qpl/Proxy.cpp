/*
 * Turns the chosen kind and server into a QNetworkProxy and sets it on the shared Framework
 * instance, or logs a refusal.
 */
#include "qpl/Proxy.h"

#include "qpl/Framework.h"

#include <QNetworkProxy>

namespace qpl {

bool TQPLProxy::SetProxyServer(const QString& host, int port, const QString& user, const QString& password)
{
    Framework& framework = Framework::instance();
    const auto proxyOf = [&](QNetworkProxy::ProxyType type) {
        return QNetworkProxy(type, host, static_cast<quint16>(port), user, password);
    };
    switch (kind_) {
    case ptHttp:
        framework.setProxy(proxyOf(QNetworkProxy::HttpProxy));
        return true;
    case ptSocks5:
        framework.setProxy(proxyOf(QNetworkProxy::Socks5Proxy));
        return true;
    case ptNone:
        // Host, port, user and password are ignored for this kind.
        framework.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return true;
    case ptSocks4:
        // QNetworkProxy has no SOCKS4 type, so this leads to the refusal without touching the
        // framework's proxy.
        break;
    }
    framework.log().write(QStringLiteral("proxy %1:%2 refused: SOCKS4 proxies are not supported").arg(host).arg(port));
    return false;
}

}  // namespace qpl
