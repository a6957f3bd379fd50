#pragma once

#include "qpl/FieldSet.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace L1Login {

// The phone panel's two requests to the account service: sign a phone number
// up, and send a new password to it. Answers come on the main thread.
class IPhoneRequests {
public:
    // "ErrorCode" of the sign-up answer, when it has one.
    using TRegisterAnswer = std::function<void(std::optional<int> errorCode)>;
    // "ErrCode" and "ErrMsg" of the reset answer, when it has them.
    using TPasswordAnswer = std::function<void(std::optional<int> errCode, const std::optional<QString>& errMsg)>;

    virtual ~IPhoneRequests() = default;
    virtual void SetAnswerHandlers(TRegisterAnswer onRegister, TPasswordAnswer onPassword) = 0;
    virtual void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info) = 0;
    virtual void GetPassword(const QString& phone, int mode) = 0;
};

// A number or a text of an answer; nothing when the answer lacks the field
// or holds it in another form.
std::optional<int> AnswerCode(const qpl::TDMessage& answer, const QString& name);
std::optional<QString> AnswerText(const qpl::TDMessage& answer, const QString& name);

// The requests through the message framework: the frame's sign-up component
// and the login module's account-services component.
std::unique_ptr<IPhoneRequests> MakeQplPhoneRequests();

}  // namespace L1Login
