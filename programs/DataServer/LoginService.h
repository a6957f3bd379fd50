#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/LoginThrottle.h"
#include "DataServer/MessageKey.h"
#include "DataServer/ServerConfig.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace dataserver {

class FaultInjection;
class Session;
class SiteTickets;

// Login and logout, message 10012 of service "LOGIN". Three logins:
// - an account's, by its user name and the digest of its password;
// - by a ticket instead of a password, with the user name "***" and a UIN: a
//   ticket of an earlier login logs that login's account in again, and a
//   ticket of the account site's login pages (SiteTickets) logs the external
//   account of its UIN in once, with the site's external product's rights;
// - without an account ("IsFreeUser" 1), with the user name "F" and six
//   plain characters of the machine's identifier: a preview with the site's
//   free product's rights, no ticket and no last-login time.
// An account logs in on one session at a time: a second login either fails
// (when so configured) or logs the older session out with a publication on
// its channel 0.
//
// Passwords are checked on worker threads, never on the server's, and the
// login completes on the server's thread afterwards. Repeated failures are
// slowed down by a LoginThrottle. An unknown user name is answered like a
// wrong password, with the same code after as long a check, so that answers
// do not tell which names exist. A session's requests after a login wait for
// its answer, so a session has one login under way at a time.
class DATASERVER_EXPORT LoginService {
public:
    static MessageKey key() { return {QStringLiteral("LOGIN"), 10012}; }

    // forgetSubscriptions drops a session's subscriptions when it logs out.
    LoginService(const ServerConfig& config, const FaultInjection& faults, SiteTickets& siteTickets,
                 std::function<void(Session&)> forgetSubscriptions);
    // Drops the password checks not yet begun and waits for those under way.
    ~LoginService();
    LoginService(const LoginService&) = delete;
    LoginService& operator=(const LoginService&) = delete;

    qpl::TDFieldSet handle(Session& session, Request& request);
    // Logs the account out of the server: its client is told so.
    void forceLogout(const QString& userName);

private:
    // A login under way: its request, read whole, and where its answer goes.
    struct Attempt {
        enum class Kind { Password, Ticket, Free };

        QPointer<Session> session;
        QString address;
        QString userName;
        QString password;
        QString machineDigest;
        bool withoutAccount = false;  // "IsFreeUser" 1
        DeferredReply answer;
        // The account a ticket or a login without an account lets in, once checked.
        std::optional<Account> granted{};
        // Set when the attempt is given up, so that its password is not hashed in vain.
        std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
        QMetaObject::Connection sessionGone{};
        // Lets a held attempt in; it goes with the attempt.
        std::shared_ptr<QTimer> hold{};

        Kind kind() const;
    };
    struct Ticket {
        Account account;
        QDateTime expires;
    };
    struct Outcome {
        std::uint32_t code;
        const Account* account;
    };

    qpl::TDFieldSet logOutOnRequest(Session& session);
    void begin(Session& session, Attempt attempt);
    void admit(std::uint64_t sessionId);
    std::shared_ptr<QTimer> holdTimer(std::uint64_t sessionId);
    void check(std::uint64_t sessionId, Attempt& attempt);
    void checkPassword(std::uint64_t sessionId, const Attempt& attempt);
    std::uint32_t checkTicket(Attempt& attempt);
    std::uint32_t checkLoginTicket(Attempt& attempt, const QString& uin);
    std::uint32_t checkFreeUser(Attempt& attempt) const;
    void settle(std::uint64_t sessionId, std::uint32_t credentials);
    // Drops the login under way of a session, if any.
    void abandon(std::uint64_t sessionId);
    void countOutcome(const Attempt& attempt, std::uint32_t credentials);
    QString failureCounts(const Attempt& attempt, LoginThrottle::Clock::time_point now) const;
    const Account* accountOf(const Attempt& attempt) const;
    Outcome authorize(const Session& session, const Account& account) const;
    Session* onlineSession(const QString& userName, const Session& except) const;
    qpl::TDFieldSet logIn(Session& session, const Account& account, const Attempt& attempt);
    void logOut(Session& session);
    void notifyLogout(Session& session);
    QString issueTicket(const Account& account);
    void forgetTickets(const QString& userName);

    const ServerConfig& config_;
    const FaultInjection& faults_;
    SiteTickets& siteTickets_;
    std::function<void(Session&)> forgetSubscriptions_;
    QHash<QString, QPointer<Session>> online_;
    QHash<QString, QDateTime> lastLogin_;
    QHash<QString, Ticket> tickets_;
    LoginThrottle throttle_;
    // Checked against for unknown user names.
    const QString decoyHash_;
    // The logins under way by session.
    QHash<std::uint64_t, Attempt> underWay_;
    // Receives the timers and the workers' results on the server's thread;
    // what is queued to it is dropped with it.
    QObject receiver_;
    // Declared last, so that it is gone before anything its workers report to.
    QThreadPool hashers_;
};

}  // namespace dataserver
