/*
 * Wraps the message framework's sign-up component behind the sign-up interface. The constructor
 * sets the component up and hooks its answer; each answer is then reduced to an optional error
 * code and passed to the installed callback.
 */
#include "WebPages/advertising/SignUpRequest.h"

#include "qpl/Register.h"

namespace WebPages {
namespace {

constexpr int AdvertisingSignUpMessageId = 10005;

std::optional<int> errorCodeOf(const qpl::TDMessage& answer)
{
    const QString field = QStringLiteral("ErrorCode");
    if (!answer.IsHasField(field))
        return std::nullopt;
    try {
        // A field that is present but can't be read as an integer throws, and is reported like a
        // missing one.
        return answer.GetInt32(field);
    } catch (const qpl::FieldError&) {
        return std::nullopt;
    }
}

class TQplSignUpRequest : public ISignUpRequest {
public:
    TQplSignUpRequest()
    {
        QPLRegister1.SetComponentName(QStringLiteral("QPL_REGACTIVE"));
        QPLRegister1.SetXMLModelFileName(QStringLiteral("qpl_fix4.4.xml"));
        QPLRegister1.SetAPPMessageID(AdvertisingSignUpMessageId);
        QPLRegister1.SetQPLOnRegBackEven([this](qpl::TQPLCComponent*, const qpl::TDMessage& answer) {
            // An answer that comes while no callback is set is dropped.
            if (onAnswer_)
                onAnswer_(errorCodeOf(answer));
        });
    }

    void SetOnAnswer(TAnswer onAnswer) override { onAnswer_ = std::move(onAnswer); }

    void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info) override
    {
        QPLRegister1.SendQPLRegister(phone, productId, advertisementId, info);
    }

private:
    TAnswer onAnswer_;
    qpl::TQPLRegister QPLRegister1;  // last: goes first, before the handler it calls
};

}  // namespace

std::unique_ptr<ISignUpRequest> MakeQplSignUpRequest()
{
    return std::make_unique<TQplSignUpRequest>();
}

}  // namespace WebPages
