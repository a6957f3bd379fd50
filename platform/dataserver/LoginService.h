#pragma once

#include "dataserver_export.h"

#include "dataserver/HandlerRegistry.h"
#include "dataserver/MessageKey.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

namespace dataserver {

class FaultInjection;
class Session;
struct Account;
struct ServerConfig;

// Login and logout, message 10012 of service "LOGIN". A user name of "***"
// and a UIN logs in with a ticket of an earlier login instead of a password.
// An account logs in on one session at a time: a second login either fails
// (when so configured) or logs the older session out with a publication on
// its channel 0.
class DATASERVER_EXPORT LoginService {
public:
    static MessageKey key() { return {QStringLiteral("LOGIN"), 10012}; }

    // forgetSubscriptions drops a session's subscriptions when it logs out.
    LoginService(const ServerConfig& config, const FaultInjection& faults,
                 std::function<void(Session&)> forgetSubscriptions);

    qpl::TDFieldSet handle(Session& session, Request& request);
    // Logs the account out of the server: its client is told so.
    void forceLogout(const QString& userName);

private:
    struct Ticket {
        QString userName;
        QDateTime expires;
    };
    struct Outcome {
        std::uint32_t code;
        const Account* account;
    };

    Outcome authenticate(const Session& session, const qpl::TDFieldSet& request);
    std::uint32_t checkTicket(const Account& account, const QString& ticket);
    Session* onlineSession(const QString& userName, const Session& except) const;
    qpl::TDFieldSet logIn(Session& session, const Account& account, const qpl::TDFieldSet& request);
    void logOut(Session& session);
    void notifyLogout(Session& session);
    QString issueTicket(const QString& userName);
    void forgetTickets(const QString& userName);

    const ServerConfig& config_;
    const FaultInjection& faults_;
    std::function<void(Session&)> forgetSubscriptions_;
    QHash<QString, QPointer<Session>> online_;
    QHash<QString, QDateTime> lastLogin_;
    QHash<QString, Ticket> tickets_;
};

}  // namespace dataserver
