#pragma once

#include "dataserver_export.h"

#include "DataServer/MessageKey.h"

#include "qpl/FieldSet.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>

namespace dataserver {

class Request;
class Session;
struct ServerConfig;

// Sign-up and password reset as the simulated account site answers them, on
// service "LOGIN": the sign-up of the login window (message 10013) and of the
// advertising windows (10005) takes "Mobile" (text; "ProductID", "ADID" and
// "Info" may come along and are not read) and answers "ErrorCode" and
// "ErrorDscr"; the reset (10010) takes "Mobile" and answers "ErrCode" and
// "ErrMsg". A phone number is eleven digits beginning with 1; one is
// registered when it names a configured account (user name or UIN) or signed
// up before on this server. The codes come from [AccountSite]:
//   sign-up: 0, SignUpBadLength (no phone number), SignUpRegistered;
//   reset:   0 (registered), ResetBadName (no phone number), ResetNotRegistered.
// No SMS is sent, no account is made and no password changes. A connection
// may send RequestsPerConnection of these requests; further ones are answered
// 429. Phone numbers are never logged.
class DATASERVER_EXPORT AccountRequests {
public:
    static MessageKey signUpKey() { return {QStringLiteral("LOGIN"), 10013}; }
    static MessageKey advertisingSignUpKey() { return {QStringLiteral("LOGIN"), 10005}; }
    static MessageKey resetKey() { return {QStringLiteral("LOGIN"), 10010}; }
    // The code of a request past the connection's share.
    static constexpr std::uint32_t TooMany = 429;
    // Phone numbers signed up that are remembered at most; the oldest go first.
    static constexpr qsizetype MostRemembered = 10'000;

    explicit AccountRequests(const ServerConfig& config);
    AccountRequests(const AccountRequests&) = delete;
    AccountRequests& operator=(const AccountRequests&) = delete;

    qpl::TDFieldSet signUp(Session& session, const Request& request);
    qpl::TDFieldSet reset(Session& session, const Request& request);

private:
    struct Answer {
        std::uint32_t code;
        QString text;
    };

    // The answer make gives, within the session's share of requests.
    Answer answerWithin(Session& session, const char* what, const std::function<Answer()>& make);
    Answer signUpAnswer(const QString& phone);
    Answer resetAnswer(const QString& phone) const;
    // Counts the request against the session's share; false past it.
    bool admit(Session& session);
    bool isRegistered(const QString& phone) const;
    void remember(const QString& phone);

    const ServerConfig& config_;
    QHash<std::uint64_t, int> requestsBySession_;
    QSet<QString> signedUp_;
    std::deque<QString> signUpOrder_;
    // Hears of the sessions that go; declared last, so that it goes first.
    QObject receiver_;
};

}  // namespace dataserver
