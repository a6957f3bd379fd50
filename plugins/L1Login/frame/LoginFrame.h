#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace L1Login {

class IOneShotTimer;
class IPhoneRequests;
class TEditLook;
class THotLabel;
class TPhonePanel;
class TTopPanel;

// The login frame the drive hands to the framework's login window: account
// login, login without an account, up to three external-account logins and
// the phone panel for sign-up and password reset. It shows the login's
// progress in its status line and draws itself from skin pictures and theme
// colours; what it collects goes into the login data module, which logs in.
class TLoginFrm : public QWidget {
public:
    static constexpr QSize FrameSize{631, 368};
    static constexpr int RememberedLoginDelayMs = 200;
    static constexpr int ExternalPages = 3;

    // What the frame works with; the package's own unless a test puts others in.
    struct TParts {
        std::unique_ptr<IPhoneRequests> phoneRequests;
        std::unique_ptr<IOneShotTimer> rememberedLoginTimer;
        std::unique_ptr<IOneShotTimer> signUpLockTimer;
    };

    // Makes the login data module when there is none and fills the edits with
    // the remembered account.
    explicit TLoginFrm(TParts parts = {});
    // Frees the login data module as well.
    ~TLoginFrm() override;

    // The status line: the text, with the running dots after it when dots is set.
    void DisplayMessage(const QString& text, bool dots);
    // Enables or disables every control; a disabled frame ignores clicks and hovers.
    void SetAllButton(bool enabled);
    bool ButtonsEnabled() const { return FEnabled; }
    // The remembered login, RememberedLoginDelayMs from now.
    void LoginClick();
    // Pictures and colours.
    void MakeSkin();

    // The ways in.
    void Btn_LoginClick();
    void imgFreeLoginClick();
    void ExternalLoginClick(int tag);
    void Img_LoginClick(THotLabel& image);
    void lblRegisterClick();
    void DoGetPassword();

    TPhonePanel& PhonePanel() const { return *rzpnlRegster; }
    QPushButton& LoginButton() const { return *Btn_Login; }
    int ShownProductNo() const { return FProductNo; }
    const QImage& TopBitmap() const { return FTopBitmap; }

private:
    void CreateControls();
    THotLabel* MakeImage(const char* name, const QRect& geometry);
    THotLabel* MakeLink(const char* name, const QRect& geometry, const QString& text);
    void ConnectHandlers();
    void ConnectHover(THotLabel& image);
    void ConnectColourHover(THotLabel& label, bool whateverEnabled);
    void ShowRemembered();
    void ShowExternalButtons();
    void LoadTopPicture(int productNo);
    void ShowExternalButtonAtRest(THotLabel& image);
    QList<QWidget*> ClickableControls() const;
    QList<QWidget*> ColouredLabels() const;
    // Runs a login with the frame disabled; nothing while a login runs already.
    template <typename Run>
    void RunDisabled(Run run);
    void Timer1Timer();
    void EnterPressed();
    void WindowShown();
    void CloseWindow();

    bool FEnabled = true;
    int FProductNo = 0;
    QImage FTopBitmap;
    QImage FBottomBitmap;

    TTopPanel* pnl_Top = nullptr;
    THotLabel* Img_Close = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblPWD = nullptr;
    QLineEdit* Edt_UserName = nullptr;
    QLineEdit* Edt_Password = nullptr;
    QLabel* Img_UserName = nullptr;
    QLabel* Img_Password = nullptr;
    THotLabel* Img_Login = nullptr;
    THotLabel* Img_Cancle = nullptr;
    QCheckBox* Chk_RemPWord = nullptr;
    THotLabel* Lbl_RemPass = nullptr;
    THotLabel* Lbl_NetSet = nullptr;
    THotLabel* Lbl_NetSet2 = nullptr;
    THotLabel* imgFreeLogin = nullptr;
    QLabel* lblFreeLogin = nullptr;
    THotLabel* lblRegister = nullptr;
    THotLabel* lbl2 = nullptr;
    THotLabel* Img_Login2 = nullptr;
    THotLabel* Img_Login3 = nullptr;
    THotLabel* Img_Login4 = nullptr;
    QLabel* DisplayLB = nullptr;
    QLabel* DisplayLB1 = nullptr;
    QLabel* Lbl_Help = nullptr;
    TPhonePanel* rzpnlRegster = nullptr;
    QPushButton* Btn_Login = nullptr;
    TEditLook* userLook_ = nullptr;
    TEditLook* passwordLook_ = nullptr;
    std::unique_ptr<IOneShotTimer> Timer1;
};

}  // namespace L1Login
