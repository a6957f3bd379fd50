#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QString>

#include <mutex>

namespace ZorPlugInterface {

// Who is logged in: logs the user in through the login window, which shows the
// login package's frame (or silently through the package), and keeps the
// account while logged in. Without a login package Login logs "no login
// package", says so in a message box and answers false. The login state may be
// read from any thread; logging in runs on the main thread.
class ZORPLUGINTERFACE_EXPORT TDownServices : public ILoginUserInfo {
public:
    QString GetLoginUserName() override;
    QString GetPassword() override;
    bool CheckPower(const QString&) override { return true; }
    QString GetUserInfoStr() override;
    QString GetUserInfoValue(const QString& key) override;
    bool GetIsOnline() override;
    void Suspension() override;
    void Restoration() override;
    bool GetCsh() override;
    void SetCsh(bool value) override;
    bool Login(bool autoLogin) override;
    bool TestLogin() override;
    void UnLogin() override;
    void ProxySet() override;

private:
    bool ShowLoginWindow(bool autoLogin);
    // Takes the account of the login module; then, after a login that enters
    // the terminal's pages, re-enters the working address and tells the pages.
    void TakeLoggedInUser();

    std::recursive_mutex FLock;
    QString FLoginUserName;
    QString FSuspendedUserName;
    QString FPassword;
    QString FUserInfoStr;
    bool FCsh = false;
};

// Creates the service and assigns LoginUserInfo.
ZORPLUGINTERFACE_EXPORT void DownServicesInit();
// Frees the login modules (at the package's finalisation).
ZORPLUGINTERFACE_EXPORT void DownServicesFinal();

}  // namespace ZorPlugInterface
