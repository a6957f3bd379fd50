#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

namespace qpl {
class TQPLOthers;
}

namespace ZorPlugInterface {

class TDMLoginSrv;

// The login check behind the login package's frame: validates the account the
// package hands over, sends the login message, waits for the answer, applies
// the account's rights and then loads and enters the init list. Runs on the
// main thread.
class ZORPLUGINTERFACE_EXPORT TDMLoginForm : public IZorLoginInterface {
public:
    // Imports an old Config\Config.ini once. Use CreateDMLoginForm.
    TDMLoginForm();
    ~TDMLoginForm() override;
    TDMLoginForm(const TDMLoginForm&) = delete;
    TDMLoginForm& operator=(const TDMLoginForm&) = delete;

    void SetWinSize(int width, int height) override;
    int TestSpeed() override { return 0; }
    void ShowLoginInfo(const QString& text, std::int32_t max, std::int32_t pos) override;
    QString GetUserInfoStr() override;
    bool QPLLoginCheck() override;
    bool DownLoadFiles() override;
    void CancelLogin() override;
    void StopLogin() override { FLoginSucceed = false; }
    void ExitLogin() override;
    void SetLoginSucceed(bool value) override { FLoginSucceed = value; }
    bool GetLoginSucceed() override { return FLoginSucceed; }

    // True for a free user of the login plug-in.
    bool GetLoginType();
    // The login package's answers; empty without the package.
    QString GetLoginUserName();
    QString GetUserName();
    QString GetPassword();
    // Whether the login plug-in can log in without asking.
    bool AutoLoginOk();
    void PrepareGuessLogin();
    // The value of key in the login answer's user-information text.
    QString GetServerAddr(const QString& key);
    // Loads and enters the init list, showing the progress.
    void LoadAndEnterInitBpl();
    // The account-services component: the directory's addresses, and the
    // password reset the login package's phone panel asks for.
    qpl::TQPLOthers& QPLOthers1() { return *QPL_OTHERSLoginDM; }

private:
    bool CheckLogin();
    bool Fail(const QString& text);
    bool ValidateAccount(TDMLoginSrv& loginSrv);
    bool WaitForAnswer(TDMLoginSrv& loginSrv);
    void NoteAnswerForStatistics(TDMLoginSrv& loginSrv);
    void ApplyLogin(TDMLoginSrv& loginSrv);
    void ApplyRights(TDMLoginSrv& loginSrv);
    void ApplyTitles();
    void ApplyUIN(TDMLoginSrv& loginSrv);
    void SetDirectoryUrlType();

    bool FLoginSucceed = false;
    // The directory service the account's URL type is set on.
    std::unique_ptr<qpl::TQPLOthers> QPL_OTHERSLoginDM;
};

// The process's login module; nullptr while none exists. Main thread only.
ZORPLUGINTERFACE_EXPORT TDMLoginForm* DMLoginForm();
// Creates the module when missing and assigns ZorLoginServices.
ZORPLUGINTERFACE_EXPORT TDMLoginForm& CreateDMLoginForm();
// Releases ZorLoginServices and frees the module.
ZORPLUGINTERFACE_EXPORT void FreeDMLoginForm();

// How long the check waits for the login answer (10 seconds unless changed).
ZORPLUGINTERFACE_EXPORT std::chrono::milliseconds LoginAnswerTimeout();
ZORPLUGINTERFACE_EXPORT void SetLoginAnswerTimeout(std::chrono::milliseconds timeout);

// text, followed by " <percent>%" when max is positive (pos / max, rounded
// half to even).
ZORPLUGINTERFACE_EXPORT QString LoginInfoText(const QString& text, std::int32_t max, std::int32_t pos);

// The text after "key=" on the last line beginning with it; lines are
// separated by "&". Empty when no line does.
ZORPLUGINTERFACE_EXPORT QString UserInfoValue(const QString& userInfo, const QString& key);

}  // namespace ZorPlugInterface
