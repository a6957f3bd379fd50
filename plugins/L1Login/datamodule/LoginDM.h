#pragma once

#include "L1Login/datamodule/LoginFiles.h"
#include "L1Login/datamodule/OtherLoginWindow.h"

#include <QString>
#include <QTimer>

#include <memory>

namespace L1Login {

class ILoginDataCentre;

// The state of one login: what the user typed or chose in the login frame or
// what an external-account page returned, the values remembered between
// sessions in the per-user parameters, and the phone panel's texts. It runs
// the login sequence that ties the login service to the data centre, saves
// the remembered values after a successful login and announces the login to
// the platform's notice program. Main thread only.
class TDMLogin {
public:
    // The parts a data module works with; the package's own unless a test
    // puts others in (SetDMLoginParts).
    struct TParts {
        std::shared_ptr<ILoginDataCentre> dataCentre;
        std::shared_ptr<IOtherLoginWindow> otherLoginWindow;
    };

    // Registers the login parameters and reads the remembered values and the
    // prompt texts.
    explicit TDMLogin(TParts parts);
    ~TDMLogin();
    TDMLogin(const TDMLogin&) = delete;
    TDMLogin& operator=(const TDMLogin&) = delete;

    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& userName) { FUserName = userName; }
    const QString& PassWord() const { return FPassWord; }
    void SetPassWord(const QString& password) { FPassWord = password; }
    bool RemPass() const { return FRemPass; }
    void SetRemPass(bool remember) { FRemPass = remember; }
    // 1 for the login without an account, else 0.
    int FreeUser() const { return FFreeUser; }
    void SetFreeUser(int freeUser) { FFreeUser = freeUser; }
    // "0" account, "-1" no account, "3" to "5" an external-account page, or the page's own code.
    const QString& LoginType() const { return FLoginType; }
    void SetLoginType(const QString& loginType) { FLoginType = loginType; }
    const QString& AccessToken() const { return FAccessToken; }
    const QString& Uin() const { return FUin; }
    const QString& Ticket() const { return FTicket; }
    const QString& OtherName() const { return FOtherName; }
    const TPromptTexts& Texts() const { return FTexts; }
    // True while Login runs (its waits let other handlers run meanwhile).
    bool IsLoggingIn() const { return FLoggingIn; }

    // The login sequence; true when the user is logged in. Ignored (false)
    // while a login runs.
    bool Login();
    // The login through external-account page 1 to 3; true when the page
    // delivered a login answer. Ignored (false) while a login runs.
    bool OtherLogin(int kind);
    // The callbacks of the external-account window: the page's answer, which
    // is then logged in (ignored while a login runs), and the page showing the
    // window itself.
    void DoLogin(const TOtherLoginAnswer& answer);
    void DoChangeURL();
    // Asks for the data centre's base initialisation and waits for it.
    void RunCshSuceCode();

private:
    bool RunLogin();
    void RegisterSysParam();
    void ReadRegisterSysParam();
    void SaveProxyParamList();
    void SendCrier();
    void Timer1Timer();

    TParts FParts;
    QString FUserName;
    QString FPassWord;
    bool FRemPass = false;
    QString FAccessToken;
    QString FLoginType;
    QString FUin;
    QString FTicket;
    QString FOtherName;
    int FFreeUser = 0;
    bool FLoggingIn = false;
    TOtherLoginPage FPage;
    TPromptTexts FTexts;
    // Shows the external-account window once its page has had time to load.
    QTimer Timer1;
};

// The package's data module; nullptr while none exists.
TDMLogin* DMLogin();
// Makes the data module when it does not exist.
TDMLogin& CreateDMLogin();
void FreeDMLogin();
// The parts the next data module gets; empty parts give the package's own.
void SetDMLoginParts(TDMLogin::TParts parts);

}  // namespace L1Login
