#pragma once

#include "qpl/Component.h"
#include "qpl/ComponentLink.h"
#include "qpl/CreatorThread.h"
#include "qpl/FieldSet.h"

#include <QString>

#include <functional>

namespace qpl {

// The account requests of the login window (sign-up, password reset): sent
// to service "LOGIN" with the owner's APPMessageID on a channel of their own;
// each answer raises the answer event on the thread that created the owner.
// The event gets the answer as the server sent it, and reads its fields only
// after testing for them (TDFieldSet::findUInt32, IsHasField). A request left
// unanswered for its time-out is dropped and logged, and raises nothing.
class AccountRequest {
public:
    using TAnswerEvent = std::function<void(TQPLCComponent* sender, const TDMessage& msg)>;

    explicit AccountRequest(TQPLCComponent& owner);
    ~AccountRequest();
    AccountRequest(const AccountRequest&) = delete;
    AccountRequest& operator=(const AccountRequest&) = delete;

    void setOnAnswer(TAnswerEvent handler) { onAnswer_ = std::move(handler); }
    void send(const QString& typeName, TDMessage fields, int timeoutMs) const;

private:
    void receive(Frame frame);

    TQPLCComponent& owner_;
    TAnswerEvent onAnswer_;
    CreatorThread events_;
    ComponentLink link_;  // last: goes first, before anything its handlers use
};

}  // namespace qpl
