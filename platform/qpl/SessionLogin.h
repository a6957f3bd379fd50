#pragma once

#include "qpl_export.h"

#include "qpl/Outgoing.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace qpl {

// The login message: service "LOGIN", message 10012, type "Logon"; with
// "Logout" 1 it logs out, and the server pushes it on channel 0 when it logs
// the session out.
inline const QString LoginService = QStringLiteral("LOGIN");
inline const QString LoginTypeName = QStringLiteral("Logon");
inline const QString LogoutField = QStringLiteral("Logout");
inline constexpr std::uint32_t LoginMessageId = 10012;

// The login the server accepted on this connection. The server answers
// nothing but a login on a session that has not logged in, and a new
// connection is such a session: after a reconnect the accepted login is sent
// again, before the subscriptions. A logout, by the client or pushed by the
// server, ends it; a refused login leaves the accepted one as it was, as the
// server does.
class QPL_EXPORT SessionLogin {
public:
    static bool isLogin(const Frame& frame);
    static bool isLogout(const Frame& frame);

    void recordWritten(const Outgoing& request);
    void observe(const Frame& received);
    const std::optional<Outgoing>& accepted() const { return accepted_; }
    void clear();

private:
    std::optional<Outgoing> asked_;  // written, not answered yet
    std::optional<Outgoing> accepted_;
};

}  // namespace qpl
