/*
 * Sends the phone panel's requests through two message components with different owners. The
 * sign-up component is a member, set up once in the constructor; the password component belongs to
 * the login module and is hooked as soon as it is found, at construction or just before a request.
 * Answers to both are reduced to optional values and passed to the handlers stored here.
 */
#include "L1Login/frame/PhoneRequests.h"

#include "ZorPlugInterface/login/LoginForm.h"

#include "qpl/Directory.h"
#include "qpl/Register.h"

namespace L1Login {
namespace {

const QString ModelFile = QStringLiteral("qpl_fix4.4.xml");
constexpr int RegisterMessageId = 10013;
constexpr int PasswordMessageId = 10010;

class TQplPhoneRequests : public IPhoneRequests {
public:
    TQplPhoneRequests()
    {
        QPLRegister1.SetComponentName(QStringLiteral("QPL_REGACTIVE"));
        QPLRegister1.SetXMLModelFileName(ModelFile);
        QPLRegister1.SetAPPMessageID(RegisterMessageId);
        QPLRegister1.SetQPLOnRegBackEven([this](qpl::TQPLCComponent*, const qpl::TDMessage& answer) {
            // The handler is looked up with each answer, so SetAnswerHandlers may come after the
            // hooking; until then answers are dropped.
            if (onRegister_)
                onRegister_(AnswerCode(answer, QStringLiteral("ErrorCode")));
        });
        HookPasswordAnswer();
    }

    ~TQplPhoneRequests() override
    {
        // The module's component holds a callback that captures this object, so it must be cleared
        // here. The pointer is fetched afresh and hooked_ merely compared, so a module that has
        // gone is not touched.
        if (qpl::TQPLOthers* others = LoginModuleOthers(); others && others == hooked_)
            others->SetQPLOnRegBackEven({});
    }

    void SetAnswerHandlers(TRegisterAnswer onRegister, TPasswordAnswer onPassword) override
    {
        onRegister_ = std::move(onRegister);
        onPassword_ = std::move(onPassword);
    }

    void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info) override
    {
        QPLRegister1.SendQPLRegister(phone, productId, advertisementId, info);
    }

    // The login module may have come after the frame: its component is hooked at the latest now.
    void GetPassword(const QString& phone, int mode) override
    {
        HookPasswordAnswer();
        if (hooked_)
            hooked_->GetPassword(phone, mode);
    }

private:
    static qpl::TQPLOthers* LoginModuleOthers()
    {
        ZorPlugInterface::TDMLoginForm* loginModule = ZorPlugInterface::DMLoginForm();
        return loginModule ? &loginModule->QPLOthers1() : nullptr;
    }

    void HookPasswordAnswer()
    {
        qpl::TQPLOthers* others = LoginModuleOthers();
        // An already hooked component is left alone; a different one is set up from scratch and
        // takes its place in hooked_.
        if (!others || others == hooked_)
            return;
        others->SetAPPMessageID(PasswordMessageId);
        others->SetXMLModelFileName(ModelFile);
        others->SetQPLOnRegBackEven([this](qpl::TQPLCComponent*, const qpl::TDMessage& answer) {
            if (onPassword_)
                onPassword_(AnswerCode(answer, QStringLiteral("ErrCode")), AnswerText(answer, QStringLiteral("ErrMsg")));
        });
        hooked_ = others;
    }

    qpl::TQPLRegister QPLRegister1;
    // Not owned: it points into the login module.
    qpl::TQPLOthers* hooked_ = nullptr;
    TRegisterAnswer onRegister_;
    TPasswordAnswer onPassword_;
};

}  // namespace

std::optional<int> AnswerCode(const qpl::TDMessage& answer, const QString& name)
{
    if (!answer.IsHasField(name))
        return std::nullopt;
    // The field may be present in another form. The error is caught here so that it does not
    // escape through the component's callback.
    try {
        return answer.GetInt32(name);
    } catch (const qpl::FieldError&) {
        return std::nullopt;
    }
}

std::optional<QString> AnswerText(const qpl::TDMessage& answer, const QString& name)
{
    if (!answer.IsHasField(name))
        return std::nullopt;
    try {
        return answer.GetUtf8(name);
    } catch (const qpl::FieldError&) {
        return std::nullopt;
    }
}

std::unique_ptr<IPhoneRequests> MakeQplPhoneRequests()
{
    return std::make_unique<TQplPhoneRequests>();
}

}  // namespace L1Login
