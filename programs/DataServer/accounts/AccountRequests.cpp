/*
 * Answers sign-up and reset requests from the configured accounts and a bounded memory of numbers
 * signed up here. Both messages take the same path: answerWithin first counts the request against
 * its session, and only an admitted one has its phone number read and judged. A sign-up that
 * succeeds is remembered, which makes a second one fail and a later reset succeed.
 */
#include "DataServer/accounts/AccountRequests.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/ServerConfig.h"
#include "DataServer/ServerLog.h"
#include "DataServer/Session.h"

#include <algorithm>

namespace dataserver {
namespace {

constexpr qsizetype PhoneDigits = 11;

// The phone number a request names, trimmed; empty when it names none readable.
QString phoneOf(const Request& request)
{
    const QString field = QStringLiteral("Mobile");
    try {
        // The length is tested before trimming, so up to 22 characters pass, blanks included.
        // Anything longer becomes empty and is then answered like a malformed number.
        const QString phone = request.fields().IsHasField(field) ? request.fields().GetUtf8(field) : QString();
        // Longer ones are no phone number whatever they hold.
        return phone.size() <= 2 * PhoneDigits ? phone.trimmed() : QString();
    } catch (const qpl::FieldError&) {
        // A field that cannot be read as text counts as missing, so the client still gets an
        // ordinary answer with a code.
        return {};
    }
}

bool isPhoneNumber(const QString& text)
{
    // Compares with '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    return text.size() == PhoneDigits && text.startsWith(u'1')
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

AccountRequests::AccountRequests(const ServerConfig& config) : config_(config) {}

qpl::TDFieldSet AccountRequests::signUp(Session& session, const Request& request)
{
    const Answer answer = answerWithin(session, "sign-up", [&] { return signUpAnswer(phoneOf(request)); });
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrorCode"), answer.code);
    reply.AddUtf8(QStringLiteral("ErrorDscr"), answer.text);
    return reply;
}

qpl::TDFieldSet AccountRequests::reset(Session& session, const Request& request)
{
    const Answer answer = answerWithin(session, "password reset", [&] { return resetAnswer(phoneOf(request)); });
    qpl::TDFieldSet reply;
    // The reset reply names its fields differently from the sign-up reply; the two are not
    // interchangeable.
    reply.AddUInt32(QStringLiteral("ErrCode"), answer.code);
    reply.AddUtf8(QStringLiteral("ErrMsg"), answer.text);
    return reply;
}

AccountRequests::Answer AccountRequests::answerWithin(Session& session, const char* what,
                                                      const std::function<Answer()>& make)
{
    const int most = config_.accountSite.requestsPerConnection;
    if (!admit(session))
        return {TooMany, QStringLiteral("[模拟]本连接的注册和找回密码请求已达上限（%1 次），请重新连接后再试。").arg(most)};
    const Answer answer = make();
    // Logs the code but not the phone number. Refused requests do not get here, so one connection
    // causes a bounded number of these lines.
    qCInfo(serverLog) << what << "on session" << session.id() << "answered" << answer.code << "(no SMS is sent)";
    return answer;
}

AccountRequests::Answer AccountRequests::signUpAnswer(const QString& phone)
{
    const AccountSiteSettings& site = config_.accountSite;
    if (!isPhoneNumber(phone))
        return {site.signUpBadLength, QStringLiteral("[模拟]手机号码长度不正确。")};
    if (isRegistered(phone))
        return {site.signUpRegistered, QStringLiteral("[模拟]这个手机号码已经申请过账号，可以找回密码。")};
    // Reached only for a number not yet registered, which keeps duplicates out of the order queue.
    remember(phone);
    return {0, QStringLiteral("[模拟]注册已受理：模拟服务器不发送短信，也不开设账号。")};
}

AccountRequests::Answer AccountRequests::resetAnswer(const QString& phone) const
{
    const AccountSiteSettings& site = config_.accountSite;
    if (!isPhoneNumber(phone))
        return {site.resetBadName, QStringLiteral("[模拟]用户名非法，只能为手机号码。")};
    if (!isRegistered(phone))
        return {site.resetNotRegistered, QStringLiteral("[模拟]手机号码不存在，请重新输入。")};
    return {0, QStringLiteral("[模拟]已受理：模拟服务器不发送短信，密码没有改变。")};
}

bool AccountRequests::admit(Session& session)
{
    const std::uint64_t id = session.id();
    auto found = requestsBySession_.find(id);
    if (found == requestsBySession_.end()) {
        // The id is captured by value because the session is already being destroyed when the
        // signal comes. Connecting only on a session's first request gives one connection per
        // session.
        QObject::connect(&session, &QObject::destroyed, &receiver_, [this, id] { requestsBySession_.remove(id); });
        found = requestsBySession_.insert(id, 0);
    }
    if (*found >= config_.accountSite.requestsPerConnection) {
        // One past the limit marks that the warning was given. With a limit of 3, the fourth
        // request finds 3, warns and stores 4; later ones find 4 and are refused silently.
        if (*found == config_.accountSite.requestsPerConnection)
            session.warn(QStringLiteral("sent more sign-up and reset requests than a connection may"));
        *found = config_.accountSite.requestsPerConnection + 1;
        return false;
    }
    ++*found;
    return true;
}

bool AccountRequests::isRegistered(const QString& phone) const
{
    return config_.account(phone) || config_.accountByUin(phone) || signedUp_.contains(phone);
}

void AccountRequests::remember(const QString& phone)
{
    // The set answers lookups and the queue knows the age, so both must change together. The
    // 10,001st number pushes out the first, which may then sign up again.
    if (signUpOrder_.size() >= static_cast<std::size_t>(MostRemembered)) {
        signedUp_.remove(signUpOrder_.front());
        signUpOrder_.pop_front();
    }
    signedUp_.insert(phone);
    signUpOrder_.push_back(phone);
}

}  // namespace dataserver
