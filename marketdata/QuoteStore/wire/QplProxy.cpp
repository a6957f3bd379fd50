/*
 * Carries the user's proxy settings over to the framework's proxy object. The protocol number
 * becomes a proxy type, which is set before the server address, and each failure ends in a debug
 * line and false.
 */
#include "QuoteStore/wire/detail/QplProxy.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ProxyInfo.h"

#include <exception>

namespace QuoteStore {

namespace {

// Missing settings, a cleared UseProxy and an unknown protocol number all give no proxy; for
// example, 2 gives SOCKS5 and 3 gives none.
qpl::TQPLProxyType ProxyTypeOf(const ZorPlugInterface::TProxyInfo* info)
{
    if (info == nullptr || !info->UseProxy)
        return qpl::ptNone;
    switch (info->Protocol) {
    case 0:
        return qpl::ptHttp;
    case 1:
        return qpl::ptSocks4;
    case 2:
        return qpl::ptSocks5;
    default:
        return qpl::ptNone;
    }
}

void ReportProxyError(const QString& text)
{
    ZorPlugInterface::WriteDebug(QStringLiteral("QuoteStore.bpl->SetQPLProxy:") + text);
}

}  // namespace

bool SetQPLProxy(qpl::TQPLProxy& proxy, const ZorPlugInterface::TProxyInfo* info)
{
    try {
        proxy.SetQplProXy(ProxyTypeOf(info));
        if (info == nullptr) {
            // Empties the server data too, so no earlier address stays behind the type just set to
            // none.
            proxy.SetProxyServer(QString(), 0, QString(), QString());
            ReportProxyError(QStringLiteral("no proxy settings"));
            return false;
        }
        // Also runs when UseProxy is off, so a refused address gives false even then.
        if (!proxy.SetProxyServer(info->Address, info->Port, info->User, info->Password)) {
            ReportProxyError(QStringLiteral("the proxy %1:%2 was refused").arg(info->Address).arg(info->Port));
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        ReportProxyError(QString::fromUtf8(error.what()));
        return false;
    }
}

}  // namespace QuoteStore
