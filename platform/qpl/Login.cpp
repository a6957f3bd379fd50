/*
 * Sends login and logout requests and raises events for two kinds of incoming frame: the reply to
 * the latest login and a pushed logout. mutex_ guards the user name and the login's sequence
 * number, which send stores and receive compares.
 */
#include "qpl/Login.h"

#include "qpl/SessionLogin.h"

namespace qpl {

// Channel 0 is the connection's own. No time-out handler is given, so an unanswered login raises
// no event from here.
TQPLLogin::TQPLLogin()
    : TQPLCComponent(LoginMessageId), link_(0, [this](Frame frame) { receive(std::move(frame)); }, nullptr)
{
}

TQPLLogin::~TQPLLogin()
{
    link_.detach();
}

void TQPLLogin::Login(const QString& userName, const QString& password, bool isFreeUser, const QString& version,
                      const QString& machineDigest)
{
    {
        // This scope must end before send, which locks the same non-recursive mutex. The name is
        // stored before any answer, so it does not show that the login succeeded.
        std::lock_guard lock(mutex_);
        userName_ = userName;
    }
    TDMessage request;
    request.AddUtf8(QStringLiteral("UserName"), userName);
    request.AddAscii(QStringLiteral("Password"), password);
    request.AddUInt32(QStringLiteral("IsFreeUser"), isFreeUser ? 1 : 0);
    request.AddAscii(QStringLiteral("InstallVer"), installVer_);
    request.AddAscii(QStringLiteral("Version"), version);
    request.AddAscii(QStringLiteral("MachineDigest"), machineDigest);
    send(std::move(request));
}

void TQPLLogin::Logout()
{
    {
        std::lock_guard lock(mutex_);
        userName_.clear();
    }
    TDMessage request;
    request.AddUInt32(LogoutField, 1);
    send(std::move(request));
}

QString TQPLLogin::GetUserName() const
{
    std::lock_guard lock(mutex_);
    return userName_;
}

void TQPLLogin::send(TDMessage fields)
{
    // Read before fields is moved into the frame.
    const bool isLogin = !fields.IsHasField(LogoutField);
    // Held until the number is stored, so that an answer waits for it.
    std::lock_guard lock(mutex_);
    const std::uint64_t sequence = link_.send(
        Frame{FrameKind::Request, 0, 0, LoginService, static_cast<std::uint32_t>(GetAPPMessageID()), LoginTypeName,
              std::move(fields)},
        0, GetComponentName());
    // A logout's number is not kept, so its reply matches nothing and is dropped.
    if (isLogin)
        loginSequence_ = sequence;
}

void TQPLLogin::receive(Frame frame)
{
    bool answer = false;
    {
        std::lock_guard lock(mutex_);
        // With logins numbered 7 and then 9, a late reply to 7 is ignored.
        answer = frame.kind == FrameKind::Reply && frame.sequence == loginSequence_;
    }
    const bool pushedLogout = frame.kind == FrameKind::Publish && SessionLogin::isLogout(frame);
    if (!answer && !pushedLogout)
        return;
    const QString event = GetComponentName() + QStringLiteral(" login event");
    events_.raise(event, [this, answer, fields = std::move(frame.fields)] {
        if (answer && onAuthBack_)
            onAuthBack_(this, fields);
        else if (!answer && onLogout_)
            onLogout_(this);
    });
}

}  // namespace qpl
