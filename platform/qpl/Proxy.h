#pragma once

#include "qpl_export.h"

#include <QString>

#include <cstdint>

namespace qpl {

enum TQPLProxyType : std::uint8_t { ptHttp, ptSocks4, ptSocks5, ptNone };

// The proxy the framework's connection goes through. A change takes effect
// with SetProxyServer; an open connection is made again through the new proxy.
class QPL_EXPORT TQPLProxy {
public:
    TQPLProxyType GetQplProXy() const { return kind_; }
    void SetQplProXy(TQPLProxyType kind) { kind_ = kind; }

    // Applies the kind with this server. SOCKS4 is not available and is
    // refused: false, the connection keeps its proxy and the log says why.
    bool SetProxyServer(const QString& host, int port, const QString& user, const QString& password);

private:
    TQPLProxyType kind_ = ptNone;
};

}  // namespace qpl
