/*
 * Takes a login request through stages joined by the session's id, the key of underWay_. handle
 * stores an attempt with a deferred answer, admit holds it back while the throttle asks for a
 * wait, check tests the credentials, and settle ends the attempt, counts the outcome and has
 * authorize and logIn finish it. Password hashes run on hashers_ and return through a queued call,
 * so the tables here need no lock. admit and settle look the id up afresh, because the session may
 * have gone in between.
 */
#include "DataServer/LoginService.h"

#include "DataServer/FaultInjection.h"
#include "DataServer/PasswordHash.h"
#include "DataServer/RightsPackets.h"
#include "DataServer/ServerConfig.h"
#include "DataServer/ServerLog.h"
#include "DataServer/Session.h"
#include "DataServer/accounts/SiteTickets.h"

#include "qpl/LoginResults.h"

#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"
#include "classlib/Paths.h"

#include <QTimer>

#include <algorithm>
#include <map>

namespace dataserver {
namespace {

namespace LoginResult = qpl::LoginResult;

constexpr QLatin1StringView TicketUserPrefix("***");
constexpr QLatin1StringView FreeUserPrefix("F");
// What follows the prefix of a free user: the last characters of the machine's identifier.
constexpr qsizetype FreeUserSuffix = 6;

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
    // Reached only with a value outside the enumeration, which is then refused like a disabled
    // account.
    return LoginResult::Disabled;
}

// The iteration count most accounts' hashes use.
int usualIterations(const std::vector<Account>& accounts)
{
    std::map<int, int> uses;
    for (const Account& account : accounts)
        ++uses[passwordIterations(account.passwordHash)];
    // Accounts whose count is 0 have no vote. Among equals the lowest count wins, as the map is in
    // ascending order: two accounts at 1000 and two at 5000 give 1000. With no votes left the
    // default applies.
    uses.erase(0);
    const auto usual = std::max_element(uses.begin(), uses.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    return usual == uses.end() ? DefaultPasswordIterations : usual->first;
}

}  // namespace

LoginService::Attempt::Kind LoginService::Attempt::kind() const
{
    // The flag outranks the prefix: a request marked as free whose name begins with *** is still
    // checked as a free user, and refused for its name.
    if (withoutAccount)
        return Kind::Free;
    return userName.startsWith(TicketUserPrefix) ? Kind::Ticket : Kind::Password;
}

LoginService::LoginService(const ServerConfig& config, const FaultInjection& faults, SiteTickets& siteTickets,
                           std::function<void(Session&)> forgetSubscriptions)
    : config_(config),
      faults_(faults),
      siteTickets_(siteTickets),
      forgetSubscriptions_(std::move(forgetSubscriptions)),
      throttle_(config.loginThrottle),
      decoyHash_(decoyPasswordHash(usualIterations(config.accounts)))
{
    hashers_.setObjectName(QStringLiteral("PasswordHashers"));
}

// Tasks on the pool use this object and its receiver_, so none may outlive it. The flags make
// tasks that are just starting return early, clear drops the queued ones, and waitForDone waits
// for hashes already running, which nothing interrupts.
LoginService::~LoginService()
{
    for (const Attempt& attempt : std::as_const(underWay_))
        attempt.abandoned->store(true);
    hashers_.clear();
    hashers_.waitForDone();
}

// Answers logouts and early refusals directly. Otherwise the empty set returned here is not the
// reply: that follows through the attempt's answer once the login is settled.
qpl::TDFieldSet LoginService::handle(Session& session, Request& request)
{
    const qpl::TDFieldSet& fields = request.fields();
    if (fields.IsHasField(QStringLiteral("Logout")) && fields.GetUInt32(QStringLiteral("Logout")) == 1)
        return logOutOnRequest(session);
    // Comes after the logout branch, so that users can still log out while injected faults refuse
    // logins.
    if (faults_.refuseLogins() != LoginResult::Success)
        return failure(faults_.refuseLogins());
    QString userName;
    QString password;
    // A FieldError from the name or the password becomes a BadProtocol answer; one from the fields
    // read further down leaves this method.
    try {
        userName = fields.GetUtf8(QStringLiteral("UserName"));
        password = fields.GetAscii(QStringLiteral("Password"));
    } catch (const qpl::FieldError&) {
        return failure(LoginResult::BadProtocol);
    }
    // Read before anything changes: a field of the wrong type fails the whole
    // request, and the session stays as it was.
    const QString machineDigest = asciiOrEmpty(fields, QStringLiteral("MachineDigest"));
    const bool withoutAccount =
        fields.IsHasField(QStringLiteral("IsFreeUser")) && fields.GetUInt32(QStringLiteral("IsFreeUser")) == 1;
    begin(session, {&session, addressText(session.peerAddress()), userName, password, machineDigest,
                    withoutAccount, request.defer()});
    return {};
}

// Does nothing for a name that is not online. Unlike a logout the client asks for, this leaves the
// user's tickets in place.
void LoginService::forceLogout(const QString& userName)
{
    const QPointer<Session> session = online_.value(userName);
    if (session && session->isOpen()) {
        notifyLogout(*session);
        logOut(*session);
    }
}

qpl::TDFieldSet LoginService::logOutOnRequest(Session& session)
{
    // A user who logs out ends the tickets of the login too; a lost
    // connection keeps them, so that the client can log in again.
    if (session.isLoggedIn())
        forgetTickets(session.identity()->userName);
    // A session that is not logged in is answered with Success as well, since logOut then does
    // nothing. The tickets go first because the user name is no longer at hand afterwards.
    logOut(session);
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrorCode"), LoginResult::Success);
    return reply;
}

void LoginService::begin(Session& session, Attempt attempt)
{
    const std::uint64_t sessionId = session.id();
    // The slot captures the id rather than the session, which is already being destroyed when the
    // signal arrives.
    attempt.sessionGone =
        QObject::connect(&session, &QObject::destroyed, &receiver_, [this, sessionId] { abandon(sessionId); });
    // Must be stored before admit runs, which finds the attempt only by its id.
    underWay_.insert(sessionId, std::move(attempt));
    admit(sessionId);
}

// Runs once from begin and again each time the hold timer fires. The throttle is asked anew every
// time, since other attempts may have changed the wait meanwhile.
void LoginService::admit(std::uint64_t sessionId)
{
    const auto found = underWay_.find(sessionId);
    if (found == underWay_.end())
        return;
    Attempt& attempt = *found;
    if (!attempt.session || !attempt.session->isOpen()) {
        abandon(sessionId);
        return;
    }
    const LoginThrottle::Clock::time_point now = LoginThrottle::Clock::now();
    const std::chrono::milliseconds wait = throttle_.wait(attempt.userName, attempt.address, now);
    if (wait.count() > 0) {
        if (!attempt.hold) {
            qCInfo(serverLog).noquote() << "login of" << attempt.userName << "from" << attempt.address << "on session"
                                        << sessionId << "held for" << wait.count() << "ms after repeated failures"
                                        << failureCounts(attempt, now);
            attempt.hold = holdTimer(sessionId);
        }
        // One timer serves all holds of the attempt: if 2000 ms have passed and the throttle now
        // asks for 500 more, it starts again with 500 and nothing further is logged.
        attempt.hold->start(wait);
        return;
    }
    // Has to precede check, which can settle a ticket or free login at once and report its outcome
    // to the throttle. That also erases the attempt, so the reference is not to be used after
    // check.
    throttle_.begin(attempt.userName, attempt.address, now);
    check(sessionId, attempt);
}

std::shared_ptr<QTimer> LoginService::holdTimer(std::uint64_t sessionId)
{
    // Deleted later, since the last owner may let go of it while it fires.
    std::shared_ptr<QTimer> timer(new QTimer, [](QTimer* t) { t->deleteLater(); });
    timer->setSingleShot(true);
    // Firing can lead through admit to settle, which ends the attempt that owns this very timer.
    QObject::connect(timer.get(), &QTimer::timeout, &receiver_, [this, sessionId] { admit(sessionId); });
    return timer;
}

// Tickets are random and looked up at once, and a login without an account
// has no password: only passwords are hashed.
void LoginService::check(std::uint64_t sessionId, Attempt& attempt)
{
    switch (attempt.kind()) {
        case Attempt::Kind::Password:
            checkPassword(sessionId, attempt);
            return;
        case Attempt::Kind::Ticket:
            // checkTicket writes the granted account into the stored attempt, where settle picks
            // it up; it must be given the reference, not a copy.
            settle(sessionId, checkTicket(attempt));
            return;
        case Attempt::Kind::Free:
            settle(sessionId, checkFreeUser(attempt));
            return;
    }
}

void LoginService::checkPassword(std::uint64_t sessionId, const Attempt& attempt)
{
    // An unknown name is checked against the decoy, which takes as long.
    const Account* account = accountOf(attempt);
    const QString hash = account ? account->passwordHash : decoyHash_;
    const QByteArray secret = attempt.password.toUtf8();
    // The task works on copies alone, so the worker touches neither config_ nor underWay_.
    hashers_.start([this, sessionId, known = account != nullptr, hash, secret, abandoned = attempt.abandoned] {
        if (abandoned->load())
            return;
        // Verified before known is considered, so that unknown names do the same work. Even a
        // match with the decoy ends as WrongPassword.
        const bool matches = verifyPassword(hash, secret);
        const std::uint32_t credentials = matches && known ? LoginResult::Success : LoginResult::WrongPassword;
        // settle changes the tables and the session, so it is queued to the thread of receiver_.
        // If the attempt has been abandoned by then, settle finds no entry and returns.
        QMetaObject::invokeMethod(
            &receiver_, [this, sessionId, credentials] { settle(sessionId, credentials); }, Qt::QueuedConnection);
    });
}

// The name "***123" stands for the uin "123", and the password field carries the ticket. Tickets
// of the site are tried first; only one unknown there is looked up among those issued by logIn.
std::uint32_t LoginService::checkTicket(Attempt& attempt)
{
    const QString uin = attempt.userName.sliced(TicketUserPrefix.size());
    switch (siteTickets_.redeem(attempt.password, uin, attempt.machineDigest)) {
        case SiteTickets::Outcome::Redeemed:
            attempt.granted =
                Account{attempt.userName, uin, {}, AccountState::Active, config_.accountSite.externalRights};
            return LoginResult::Success;
        case SiteTickets::Outcome::Expired:
            return LoginResult::ExpiredTicket;
        case SiteTickets::Outcome::Unknown:
            break;
    }
    return checkLoginTicket(attempt, uin);
}

std::uint32_t LoginService::checkLoginTicket(Attempt& attempt, const QString& uin)
{
    const auto found = tickets_.constFind(attempt.password);
    // A ticket sent with another uin gets the same answer as an unknown one, and so counts as a
    // guess in countOutcome.
    if (found == tickets_.constEnd() || found->account.uin != uin)
        return LoginResult::BadTicket;
    if (found->expires <= classlib::chinaNow()) {
        tickets_.erase(found);
        return LoginResult::ExpiredTicket;
    }
    // The session is logged in under the name the ticket was issued to, not the *** name that was
    // sent. The ticket stays valid until it expires or its user logs out.
    attempt.granted = found->account;
    return LoginResult::Success;
}

// The name is F and six more characters, seven in all, such as F12AB9C. No password is looked at;
// the rights are those configured for free users.
std::uint32_t LoginService::checkFreeUser(Attempt& attempt) const
{
    const QString& name = attempt.userName;
    // A configured account's name is no free user's: taking it would log the
    // account out and show its last-login time.
    if (name.size() != FreeUserPrefix.size() + FreeUserSuffix || !name.startsWith(FreeUserPrefix)
        || !classlib::isPlainPathComponent(name) || config_.account(name))
        return LoginResult::BadProtocol;
    attempt.granted = Account{name, name, {}, AccountState::Active, config_.accountSite.freeRights};
    return LoginResult::Success;
}

void LoginService::settle(std::uint64_t sessionId, std::uint32_t credentials)
{
    const auto found = underWay_.find(sessionId);
    if (found == underWay_.end())
        return;
    // A copy, because abandon erases the entry. It also keeps a granted account alive, to which
    // outcome.account points until logIn is done.
    const Attempt attempt = *found;
    abandon(sessionId);
    // Counted before the session is looked at, so that a client cannot escape a counted failure by
    // closing its connection just before the result arrives.
    countOutcome(attempt, credentials);
    if (!attempt.session || !attempt.session->isOpen())
        return;
    Session& session = *attempt.session;
    // Success implies an account: either one was granted, or the password belonged to a name found
    // in config_.
    const Outcome outcome =
        credentials == LoginResult::Success ? authorize(session, *accountOf(attempt)) : Outcome{credentials, nullptr};
    if (outcome.code != LoginResult::Success) {
        qCInfo(serverLog) << "login refused with" << Qt::hex << outcome.code << "for session" << Qt::dec
                          << session.id();
        attempt.answer(failure(outcome.code));
        return;
    }
    attempt.answer(logIn(session, *outcome.account, attempt));
}

// Ends an attempt, settled or not. The flag spares a queued hash its work, and an id no longer
// present is ignored, so that late or repeated calls change nothing.
void LoginService::abandon(std::uint64_t sessionId)
{
    const auto found = underWay_.find(sessionId);
    if (found == underWay_.end())
        return;
    found->abandoned->store(true);
    QObject::disconnect(found->sessionGone);
    underWay_.erase(found);
}

// Looks at the credentials only: a right password for a disabled account is a success to the
// throttle, though authorize then refuses the login. Failures are charged to both the name and the
// address.
void LoginService::countOutcome(const Attempt& attempt, std::uint32_t credentials)
{
    if (credentials == LoginResult::Success) {
        throttle_.succeeded(attempt.userName);
        return;
    }
    // Expired tickets were real once: only guesses count.
    if (credentials != LoginResult::WrongPassword && credentials != LoginResult::BadTicket)
        return;
    const LoginThrottle::Clock::time_point now = LoginThrottle::Clock::now();
    throttle_.failed(attempt.userName, attempt.address, now);
    // The larger count decides: one failure of the name and four of the address are logged with
    // the delay after four.
    const int failures =
        std::max(throttle_.nameFailures(attempt.userName, now), throttle_.addressFailures(attempt.address, now));
    // A first failure is an ordinary typing error.
    if (failures > 1) {
        qCInfo(serverLog).noquote() << "login of" << attempt.userName << "from" << attempt.address << "failed"
                                    << failureCounts(attempt, now) << "and the next attempt waits"
                                    << throttle_.delayAfter(failures).count() << "ms";
    }
}

QString LoginService::failureCounts(const Attempt& attempt, LoginThrottle::Clock::time_point now) const
{
    return QStringLiteral("(failures: %1 of the name, %2 of the address)")
        .arg(throttle_.nameFailures(attempt.userName, now))
        .arg(throttle_.addressFailures(attempt.address, now));
}

// Null for an unknown name. A granted account lies inside the attempt, so the pointer lasts no
// longer than the attempt does.
const Account* LoginService::accountOf(const Attempt& attempt) const
{
    return attempt.granted ? &*attempt.granted : config_.account(attempt.userName);
}

LoginService::Outcome LoginService::authorize(const Session& session, const Account& account) const
{
    if (const std::uint32_t state = stateResult(account.state); state != LoginResult::Success)
        return {state, nullptr};
    if (account.rights.functions.empty())
        return {LoginResult::NoRights, nullptr};
    // The session asking is left out, so that logging in again on the same connection is not
    // refused. Without this setting, logIn logs the older session out instead.
    if (config_.refuseSecondLogin && onlineSession(account.userName, session))
        return {LoginResult::AlreadyOnline, nullptr};
    return {LoginResult::Success, &account};
}

Session* LoginService::onlineSession(const QString& userName, const Session& except) const
{
    Session* session = online_.value(userName);
    // An entry in online_ is not proof enough: its session may be gone, closed but not yet
    // destroyed, or no longer logged in under this name.
    const bool online = session && session != &except && session->isOpen() && session->identity()
                        && session->identity()->userName == userName;
    return online ? session : nullptr;
}

// The order matters: this session gives up its old login first, and the older session of the user
// is looked up before insert overwrites its entry in online_.
qpl::TDFieldSet LoginService::logIn(Session& session, const Account& account, const Attempt& attempt)
{
    if (session.isLoggedIn())
        logOut(session);
    if (Session* older = onlineSession(account.userName, session)) {
        qCInfo(serverLog) << account.userName << "logged in again: session" << older->id() << "is logged out";
        notifyLogout(*older);
        logOut(*older);
    }
    session.logIn({account.userName, account.uin});
    // Sessions gone keep no place: free users may be many.
    online_.removeIf([](const auto& entry) { return entry.value().isNull(); });
    online_.insert(account.userName, &session);

    // A login without an account leaves nothing behind to log in again by.
    const bool withoutAccount = attempt.kind() == Attempt::Kind::Free;
    const QDateTime now = classlib::chinaNow();
    // Read before the insert below, so that the client is told of the previous login and not this
    // one. Names outside config_ are never stored and get an empty LastTime.
    const QDateTime lastLogin = lastLogin_.value(account.userName);
    if (config_.account(account.userName))
        lastLogin_.insert(account.userName, now);

    qpl::TDFieldSet reply;
    reply.AddAscii(QStringLiteral("HDSerial"), attempt.machineDigest);
    reply.AddUInt32(QStringLiteral("ErrorCode"), LoginResult::Success);
    reply.AddUtf8(QStringLiteral("ErrorDscr"), QString());
    reply.AddUtf8(QStringLiteral("CA"), QString());
    reply.AddUtf8(QStringLiteral("LastTime"),
                  lastLogin.isValid() ? classlib::formatDateTime(u"yyyy-mm-dd hh:nn:ss", lastLogin) : QString());
    reply.AddAscii(QStringLiteral("Ticket"), withoutAccount ? QString() : issueTicket(account));
    reply.AddUtf8(QStringLiteral("UIN"), account.uin);
    reply.AddUInt32(QStringLiteral("LogonMsgType"), 0);
    const QDate today = now.date();
    // The date as decimal digits, year first: month 3 and day 7 add 307 to the year times 10000.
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
    // Copied, as the name is still needed when the session may have dropped its identity.
    const QString userName = session.identity()->userName;
    // The entry may already belong to another session of the same user, which must stay online.
    if (online_.value(userName) == &session)
        online_.remove(userName);
    session.logOut();
    forgetSubscriptions_(session);
}

// Sends the Logout field unasked, as a published frame; the callers log the session out right
// after it.
void LoginService::notifyLogout(Session& session)
{
    qpl::Frame notice{qpl::FrameKind::Publish, 0, 0, key().service, key().messageId, QStringLiteral("Logon"), {}};
    notice.fields.AddUInt32(QStringLiteral("Logout"), 1);
    session.send(notice);
}

void LoginService::forgetTickets(const QString& userName)
{
    // Compares the name the ticket was issued to, so the tickets from all of the user's logins go,
    // not just the latest.
    tickets_.removeIf([&](const auto& entry) { return entry.value().account.userName == userName; });
}

QString LoginService::issueTicket(const Account& account)
{
    const QDateTime now = classlib::chinaNow();
    // Expired tickets that nobody presents again are cleared here, at each issue. The bound is the
    // one checkLoginTicket uses: a ticket expiring exactly now is over.
    tickets_.removeIf([&](const auto& entry) { return entry.value().expires <= now; });
    const QString ticket = randomTicket();
    tickets_.insert(ticket, {account, now.addSecs(std::chrono::seconds(config_.ticketLifetime).count())});
    return ticket;
}

}  // namespace dataserver
