#pragma once

#include "L1Login/datamodule/LoginFiles.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace L1Login {

class IOneShotTimer;
class IPhoneRequests;
class TEditLook;
class THotLabel;
class TWrappedLabel;

// The login frame's phone panel ("rzpnlRegster"): signs a phone number up by
// SMS, or has a new password sent to it, shows the account service's answer
// and offers the step that follows. A successful sign-up locks further sends
// for two minutes.
class TPhonePanel : public QWidget {
public:
    enum TMode { NoMode = 0, SignUpMode = 1, ResetMode = 2 };
    // What the last answer said about the phone number.
    enum TState { NoState = -1, HasAccount = 1, WrongLength = 2, NotRegistered = 3 };

    static constexpr int SignUpLockMs = 120000;
    static constexpr int ProductId = 74;
    static constexpr int AdvertisementId = 0;
    static constexpr int PasswordMode = 10;
    static constexpr int MaxPhoneLength = 20;

    // What the panel asks of the frame: the account edit's text, and whether
    // the frame's login button is the default one.
    struct THost {
        std::function<QString()> accountText;
        std::function<void(bool isDefault)> setLoginDefault;
    };

    TPhonePanel(QWidget* parent, THost host, TPromptTexts texts, std::unique_ptr<IPhoneRequests> requests,
                std::unique_ptr<IOneShotTimer> lockTimer);
    ~TPhonePanel() override;

    // The panel's pictures and the phone edit's colours.
    void ApplySkin();
    // The pictures at rest and the plain edit colours, as a disabled frame shows them.
    void ShowAtRest();
    // The controls that take clicks.
    QList<QWidget*> ClickableControls() const;

    void OpenSignUp();
    void OpenReset();
    // The send button: the request of the panel's mode for the typed number.
    void Send();
    // The button shown with the answer.
    void FollowUp();
    void ClosePanel();
    void OnRegisterAnswer(std::optional<int> errorCode);
    void OnPasswordAnswer(std::optional<int> errCode, const std::optional<QString>& errMsg);

    int Mode() const { return FMode; }
    int State() const { return FState; }
    bool SignUpLocked() const { return FSignUpLock; }
    QString InfoText() const;
    QLineEdit& PhoneEdit() const { return *edtPhoneN; }
    THotLabel& SendButton() const { return *imgGetUser; }
    THotLabel& FollowUpButton() const { return *imgGetOK; }
    QLabel& InfoLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectHover(THotLabel& image);
    void ShowInput(TMode mode, const QString& info, const QString& sendPicture);
    void ShowWaiting();
    void ReopenResetKeepingPhone();
    void ShowInfo(const QString& text);
    // True when the key press is taken here (sent or refused).
    bool PhoneKey(const QKeyEvent& key);
    void EndSignUpLock();

    THost FHost;
    TPromptTexts FTexts;
    std::unique_ptr<IPhoneRequests> FRequests;
    std::unique_ptr<IOneShotTimer> tmr1;
    int FMode = NoMode;
    int FState = NoState;
    bool FSignUpLock = false;
    QImage FBackground;
    TWrappedLabel* lblInfo = nullptr;
    THotLabel* imgRGClose = nullptr;
    QLabel* imgPhoneN = nullptr;
    QLineEdit* edtPhoneN = nullptr;
    THotLabel* imgGetUser = nullptr;
    THotLabel* imgGetOK = nullptr;
    TEditLook* phoneLook_ = nullptr;
};

// A trimmed text of more than 10 digits starting with "1".
bool LooksLikePhone(const QString& text);

}  // namespace L1Login
