#pragma once

#include "QuoteStore_export.h"

#include "qpl/Proxy.h"

namespace ZorPlugInterface {
class TProxyInfo;
}

namespace QuoteStore {

// Sets the framework's proxy from the user's proxy settings before the login:
// their protocol (HTTP, SOCKS4, SOCKS5) when they say to use a proxy, else
// none. False, with a debug line, when there are no settings (info is
// nullptr; the connection then goes direct), when the framework refuses the
// proxy (SOCKS4) or when it throws.
QUOTESTORE_EXPORT bool SetQPLProxy(qpl::TQPLProxy& proxy, const ZorPlugInterface::TProxyInfo* info);

}  // namespace QuoteStore
