/*
 * Follows a login from written (asked_) to accepted (accepted_), matching the reply by sequence.
 * recordWritten must see the login before observe sees its reply.
 */
#include "qpl/SessionLogin.h"

namespace qpl {
namespace {

bool isLoginMessage(const Frame& frame)
{
    return frame.service == LoginService && frame.messageId == LoginMessageId;
}

}  // namespace

bool SessionLogin::isLogin(const Frame& frame)
{
    return frame.kind == FrameKind::Request && isLoginMessage(frame) && !isLogout(frame);
}

bool SessionLogin::isLogout(const Frame& frame)
{
    // A missing field compares unequal to 1, so such a message is a login.
    return isLoginMessage(frame) && frame.fields.findUInt32(LogoutField) == 1u;
}

void SessionLogin::recordWritten(const Outgoing& request)
{
    if (isLogin(request.frame))
        asked_ = request;
    else if (request.frame.kind == FrameKind::Request && isLogout(request.frame))
        clear();
}

void SessionLogin::observe(const Frame& received)
{
    if (received.kind == FrameKind::Publish && received.channel == 0 && isLogout(received)) {
        clear();
        return;
    }
    if (received.kind != FrameKind::Reply || !asked_ || received.sequence != asked_->frame.sequence)
        return;
    // A reply without the field counts as refused too.
    if (received.fields.findUInt32(QStringLiteral("ErrorCode")) == 0u)
        accepted_ = std::move(asked_);
    // Needed after acceptance as well: an optional that was moved from still holds a value.
    asked_.reset();
}

void SessionLogin::clear()
{
    asked_.reset();
    accepted_.reset();
}

}  // namespace qpl
