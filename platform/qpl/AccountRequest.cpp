/*
 * Sends login-window requests over a private link and passes each reply from the network thread to
 * the answer handler through events_.
 */
#include "qpl/AccountRequest.h"

#include "qpl/SessionLogin.h"

namespace qpl {

AccountRequest::AccountRequest(TQPLCComponent& owner)
    : owner_(owner), link_(ComponentLink::newChannel(), [this](Frame frame) { receive(std::move(frame)); }, nullptr)
{
}

AccountRequest::~AccountRequest()
{
    // Waits for a running receive() while every member it uses is still alive.
    link_.detach();
}

void AccountRequest::send(const QString& typeName, TDMessage fields, int timeoutMs) const
{
    link_.send(Frame{FrameKind::Request, 0, 0, LoginService, static_cast<std::uint32_t>(owner_.GetAPPMessageID()),
                     typeName, std::move(fields)},
               timeoutMs, owner_.GetComponentName());
}

// On the network thread.
void AccountRequest::receive(Frame frame)
{
    if (frame.kind != FrameKind::Reply)
        return;
    events_.raise(owner_.GetComponentName() + QStringLiteral(" answer event"),
                  [this, fields = std::move(frame.fields)] {
                      // onAnswer_ is read when the event runs, so a handler replaced after the
                      // reply arrived still takes effect.
                      if (onAnswer_)
                          onAnswer_(&owner_, fields);
                  });
}

}  // namespace qpl
