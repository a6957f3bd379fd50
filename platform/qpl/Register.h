#pragma once

#include "qpl_export.h"

#include "qpl/AccountRequest.h"
#include "qpl/Component.h"

#include <QString>

namespace qpl {

// The sign-up component: SendQPLRegister asks the account service (message
// APPMessageID, set by the caller) to sign a phone number up; the answer,
// with "ErrorCode" and "ErrorDscr" when the server gave them, raises
// QPLOnRegBackEven on the thread that created the component.
class QPL_EXPORT TQPLRegister : public TQPLCComponent {
public:
    using TRegBackEvent = AccountRequest::TAnswerEvent;

    // How long a sign-up waits for its answer.
    static constexpr int AnswerTimeoutMs = 20000;

    TQPLRegister();
    ~TQPLRegister() override;

    // Returns at once.
    void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info);
    void SetQPLOnRegBackEven(TRegBackEvent handler) { request_.setOnAnswer(std::move(handler)); }

private:
    AccountRequest request_;
};

}  // namespace qpl
