#pragma once

#include "ZorControl_export.h"

#include <QStringList>
#include <QUrl>

#include <functional>

namespace ZorControl {

// The largest client side of a window that shows a page, whatever the page's
// settings or parameter ask for.
inline constexpr int MaxPageWindowSide = 4096;

// The hosts besides a page's own configured one whose pages may log in, bind
// an account, switch the user or be handed the login's signed values:
// "AllowedHosts" of section "WebPages" in WebInfo.txt of the configuration
// folder, comma-separated, trimmed and lower case. Empty without the file or key.
ZORCONTROL_EXPORT QStringList ReadAllowedWebHosts();

// Whether the address's host is one of the hosts (compared without regard to
// letter case). An address without a host is never allowed, nor an invalid
// one whose host QUrl still names ("http://127.0.0.1:x/", which a browser is
// handed as another address).
ZORCONTROL_EXPORT bool IsAllowedWebHost(const QUrl& url, const QStringList& hosts);

// Whether secrets may travel in the address: https, or a loopback host.
ZORCONTROL_EXPORT bool IsSecureOrLoopback(const QUrl& url);

// Opens an address outside the program: http and https only, through the
// opener (QDesktopServices::openUrl when none is given), with no fallback
// program. Anything else is refused and logged, its secrets hidden. True
// when the opener opened it.
ZORCONTROL_EXPORT bool OpenWebAddressOutside(const QUrl& url,
                                             const std::function<bool(const QUrl&)>& opener = nullptr);

}  // namespace ZorControl
