#include "dataserver/LoginService.h"

#include "dataserver/FaultInjection.h"
#include "dataserver/PasswordHash.h"
#include "dataserver/RightsPackets.h"
#include "dataserver/ServerConfig.h"
#include "dataserver/ServerLog.h"
#include "dataserver/Session.h"

#include "qpl/LoginResults.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"

#include <QRandomGenerator>

#include <array>

namespace dataserver {
namespace {

namespace LoginResult = qpl::LoginResult;

constexpr QLatin1StringView TicketUserPrefix("***");

QString asciiOrEmpty(const qpl::TDFieldSet& fields, const QString& name)
{
    return fields.IsHasField(name) ? fields.GetAscii(name) : QString();
}

// The answer's description: none for a success.
QString errorDescription(std::uint32_t code)
{
    return code == LoginResult::Success ? QString() : qpl::LoginResultText(code);
}

qpl::TDFieldSet failure(std::uint32_t code)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrorCode"), code);
    reply.AddUtf8(QStringLiteral("ErrorDscr"), errorDescription(code));
    return reply;
}

qpl::TDSequence rightDataList(const ProductRights& rights)
{
    qpl::TDFieldSet entry;
    entry.AddBytes(QStringLiteral("FuncRight"), functionRightsPacket(rights));
    entry.AddBytes(QStringLiteral("ParaRight"), paramRightsPacket(rights));
    entry.AddBytes(QStringLiteral("PersonRight"), QByteArray());
    qpl::TDSequence list;
    list.AddEntry(entry);
    return list;
}

std::uint32_t stateResult(AccountState state)
{
    switch (state) {
        case AccountState::Active:
            return LoginResult::Success;
        case AccountState::Disabled:
            return LoginResult::Disabled;
        case AccountState::NotActivated:
            return LoginResult::NotActivated;
        case AccountState::Frozen:
            return LoginResult::Frozen;
    }
    return LoginResult::Disabled;
}

}  // namespace

LoginService::LoginService(const ServerConfig& config, const FaultInjection& faults,
                           std::function<void(Session&)> forgetSubscriptions)
    : config_(config), faults_(faults), forgetSubscriptions_(std::move(forgetSubscriptions))
{
}

qpl::TDFieldSet LoginService::handle(Session& session, Request& request)
{
    const qpl::TDFieldSet& fields = request.fields();
    if (fields.IsHasField(QStringLiteral("Logout")) && fields.GetUInt32(QStringLiteral("Logout")) == 1) {
        // A user who logs out ends the tickets of the login too; a lost
        // connection keeps them, so that the client can log in again.
        if (session.isLoggedIn())
            forgetTickets(session.identity()->userName);
        logOut(session);
        qpl::TDFieldSet reply;
        reply.AddUInt32(QStringLiteral("ErrorCode"), LoginResult::Success);
        return reply;
    }
    const Outcome outcome = authenticate(session, fields);
    if (outcome.code != LoginResult::Success) {
        qCInfo(serverLog) << "login refused with" << Qt::hex << outcome.code << "for session" << Qt::dec
                          << session.id();
        return failure(outcome.code);
    }
    return logIn(session, *outcome.account, fields);
}

void LoginService::forceLogout(const QString& userName)
{
    const QPointer<Session> session = online_.value(userName);
    if (session && session->isOpen()) {
        notifyLogout(*session);
        logOut(*session);
    }
}

LoginService::Outcome LoginService::authenticate(const Session& session, const qpl::TDFieldSet& request)
{
    if (faults_.refuseLogins() != LoginResult::Success)
        return {faults_.refuseLogins(), nullptr};
    QString userName;
    QString password;
    try {
        userName = request.GetUtf8(QStringLiteral("UserName"));
        password = request.GetAscii(QStringLiteral("Password"));
    } catch (const qpl::FieldError&) {
        return {LoginResult::BadProtocol, nullptr};
    }

    const bool byTicket = userName.startsWith(TicketUserPrefix);
    const Account* account =
        byTicket ? config_.accountByUin(userName.sliced(TicketUserPrefix.size())) : config_.account(userName);
    if (!account)
        return {LoginResult::NoAccount, nullptr};
    const std::uint32_t credentials = byTicket ? checkTicket(*account, password)
                                      : verifyPassword(account->passwordHash, password.toUtf8())
                                          ? LoginResult::Success
                                          : LoginResult::WrongPassword;
    if (credentials != LoginResult::Success)
        return {credentials, nullptr};
    if (const std::uint32_t state = stateResult(account->state); state != LoginResult::Success)
        return {state, nullptr};
    if (account->rights.functions.empty())
        return {LoginResult::NoRights, nullptr};
    if (config_.refuseSecondLogin && onlineSession(account->userName, session))
        return {LoginResult::AlreadyOnline, nullptr};
    return {LoginResult::Success, account};
}

std::uint32_t LoginService::checkTicket(const Account& account, const QString& ticket)
{
    const auto found = tickets_.constFind(ticket);
    if (found == tickets_.constEnd() || found->userName != account.userName)
        return LoginResult::BadTicket;
    if (found->expires <= classlib::chinaNow()) {
        tickets_.erase(found);
        return LoginResult::ExpiredTicket;
    }
    return LoginResult::Success;
}

Session* LoginService::onlineSession(const QString& userName, const Session& except) const
{
    Session* session = online_.value(userName);
    const bool online = session && session != &except && session->isOpen() && session->identity()
                        && session->identity()->userName == userName;
    return online ? session : nullptr;
}

qpl::TDFieldSet LoginService::logIn(Session& session, const Account& account, const qpl::TDFieldSet& request)
{
    // Read before anything changes: a field of the wrong type fails the whole
    // request, and the session stays as it was.
    const QString machineDigest = asciiOrEmpty(request, QStringLiteral("MachineDigest"));
    if (session.isLoggedIn())
        logOut(session);
    if (Session* older = onlineSession(account.userName, session)) {
        qCInfo(serverLog) << account.userName << "logged in again: session" << older->id() << "is logged out";
        notifyLogout(*older);
        logOut(*older);
    }
    session.logIn({account.userName, account.uin});
    online_.insert(account.userName, &session);

    const QDateTime now = classlib::chinaNow();
    const QDateTime lastLogin = lastLogin_.value(account.userName);
    lastLogin_.insert(account.userName, now);

    qpl::TDFieldSet reply;
    reply.AddAscii(QStringLiteral("HDSerial"), machineDigest);
    reply.AddUInt32(QStringLiteral("ErrorCode"), LoginResult::Success);
    reply.AddUtf8(QStringLiteral("ErrorDscr"), QString());
    reply.AddUtf8(QStringLiteral("CA"), QString());
    reply.AddUtf8(QStringLiteral("LastTime"),
                  lastLogin.isValid() ? classlib::formatDateTime(u"yyyy-mm-dd hh:nn:ss", lastLogin) : QString());
    reply.AddAscii(QStringLiteral("Ticket"), issueTicket(account.userName));
    reply.AddUtf8(QStringLiteral("UIN"), account.uin);
    reply.AddUInt32(QStringLiteral("LogonMsgType"), 0);
    const QDate today = now.date();
    reply.AddUInt32(QStringLiteral("ServerTime"),
                    static_cast<std::uint32_t>(today.year() * 10000 + today.month() * 100 + today.day()));
    reply.AddUtf8(QStringLiteral("Address"), addressText(session.peerAddress()));
    reply.AddSequence(QStringLiteral("RightDataList"), rightDataList(account.rights));
    qCInfo(serverLog) << account.userName << "logged in on session" << session.id();
    return reply;
}

void LoginService::logOut(Session& session)
{
    if (!session.isLoggedIn())
        return;
    const QString userName = session.identity()->userName;
    if (online_.value(userName) == &session)
        online_.remove(userName);
    session.logOut();
    forgetSubscriptions_(session);
}

void LoginService::notifyLogout(Session& session)
{
    qpl::Frame notice{qpl::FrameKind::Publish, 0, 0, key().service, key().messageId, QStringLiteral("Logon"), {}};
    notice.fields.AddUInt32(QStringLiteral("Logout"), 1);
    session.send(notice);
}

void LoginService::forgetTickets(const QString& userName)
{
    tickets_.removeIf([&](const auto& entry) { return entry.value().userName == userName; });
}

QString LoginService::issueTicket(const QString& userName)
{
    const QDateTime now = classlib::chinaNow();
    tickets_.removeIf([&](const auto& entry) { return entry.value().expires <= now; });
    std::array<quint32, 4> random;
    QRandomGenerator::system()->generate(random.begin(), random.end());
    const QString ticket =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(random.data()), sizeof(random)).toHex().toUpper());
    tickets_.insert(ticket, {userName, now.addSecs(std::chrono::seconds(config_.ticketLifetime).count())});
    return ticket;
}

}  // namespace dataserver
