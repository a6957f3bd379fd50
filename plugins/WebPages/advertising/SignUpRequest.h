#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The advertising window's sign-up: a phone number signed up for an account
// from an advertisement, answered on the main thread.
namespace WebPages {

class ISignUpRequest {
public:
    // The answer's "ErrorCode"; none when it has no readable one.
    using TAnswer = std::function<void(std::optional<int> errorCode)>;

    virtual ~ISignUpRequest() = default;
    virtual void SetOnAnswer(TAnswer onAnswer) = 0;
    virtual void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info) = 0;
};

// The message framework's sign-up component (ComponentName "QPL_REGACTIVE",
// model "qpl_fix4.4.xml", APPMessageID 10005).
std::unique_ptr<ISignUpRequest> MakeQplSignUpRequest();

}  // namespace WebPages
