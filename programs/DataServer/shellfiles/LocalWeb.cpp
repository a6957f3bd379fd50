/*
 * Builds the base address of the server's HTTP port afresh at each call.
 */
#include "DataServer/shellfiles/LocalWeb.h"

#include "DataServer/DataServer.h"
#include "DataServer/Session.h"

#include <QHostAddress>
#include <QUrl>

namespace dataserver {

WebBase webBaseOf(const DataServer& server)
{
    return [&server] {
        QHostAddress host = server.config().listenAddress;
        // A wildcard address says where to listen, not where to connect, so the loopback takes its
        // place.
        if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4 || host == QHostAddress::AnyIPv6)
            host = QHostAddress::LocalHost;
        QUrl base;
        base.setScheme(QStringLiteral("http"));
        base.setHost(addressText(host));
        base.setPort(server.httpPort());
        return base.toString();
    };
}

}  // namespace dataserver
