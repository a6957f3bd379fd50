/*
 * Keeps the logged-in user's name, password and info string, and runs the ways to log in and out.
 * Login shows the modal login window and TestLogin tries without it; both end in TakeLoggedInUser,
 * which copies the result from the login form's data module. The stored fields are shared under
 * FLock. Being online means nothing more than a non-empty user name, so Suspension and UnLogin
 * work by emptying it.
 */
#include "ZorPlugInterface/login/DownServices.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/login/LoginForm.h"
#include "ZorPlugInterface/login/LoginSrvDM.h"
#include "ZorPlugInterface/login/LoginWindow.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/packages/PlugInServices.h"
#include "ZorPlugInterface/product/ProxyInfo.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include "classlib/gui/ApplicationGui.h"

#include <memory>
#include <utility>

namespace ZorPlugInterface {
namespace {

bool postLoginEnabled()
{
    const auto systemInfo = PlugSystemInfo.get();
    return systemInfo && systemInfo->GetPostLoginEnabled();
}

void afterPopupClosed()
{
    if (const auto systemInfo = PlugSystemInfo.get())
        systemInfo->AfterPopupClosed();
}

void bringToFront(QWidget& window)
{
    // A minimised main form is restored first, before the login window is raised and activated.
    if (QWidget* mainForm = classlib::Application::mainForm(); mainForm && mainForm->isMinimized())
        mainForm->showNormal();
    window.raise();
    window.activateWindow();
}

// The terminal ships its login package, whose frame is the one login screen:
// without it there is nothing to log in with.
bool refuseWithoutLoginPackage()
{
    WriteDebug(QStringLiteral("no login package"));
    ZorMessageBox::Zor_MessageBox(QStringLiteral("没有安装登录插件，无法登录，程序将退出。"), QString(),
                                  ZorMessageBox::mbOk, ZorMessageBox::mbIconError);
    return false;
}

}  // namespace

QString TDownServices::GetLoginUserName()
{
    std::lock_guard lock(FLock);
    return FLoginUserName;
}

QString TDownServices::GetPassword()
{
    std::lock_guard lock(FLock);
    return FPassword;
}

QString TDownServices::GetUserInfoStr()
{
    std::lock_guard lock(FLock);
    return FUserInfoStr;
}

QString TDownServices::GetUserInfoValue(const QString& key)
{
    // Takes no lock itself: GetUserInfoStr locks and returns a copy, which is then searched
    // without holding FLock.
    return UserInfoValue(GetUserInfoStr(), key);
}

bool TDownServices::GetIsOnline()
{
    return !GetLoginUserName().isEmpty();
}

void TDownServices::Suspension()
{
    std::lock_guard lock(FLock);
    // Moves the name aside and leaves it empty in one step, so GetIsOnline turns false. The
    // password and info string stay for Restoration.
    FSuspendedUserName = std::exchange(FLoginUserName, QString());
}

void TDownServices::Restoration()
{
    {
        // The inner scope releases FLock before ChangeCurCode is called.
        std::lock_guard lock(FLock);
        FLoginUserName = FSuspendedUserName;
    }
    if (const auto addresses = AddressServices.get())
        addresses->ChangeCurCode(QString(), 0, 0);
}

bool TDownServices::GetCsh()
{
    std::lock_guard lock(FLock);
    return FCsh;
}

void TDownServices::SetCsh(bool value)
{
    std::lock_guard lock(FLock);
    FCsh = value;
}

bool TDownServices::Login(bool autoLogin)
{
    return Guarded(QStringLiteral("ZorPlugInterface"), QStringLiteral("DownServices"), QStringLiteral("Login"),
                   [&] { return ZorLoginPlugDrive ? ShowLoginWindow(autoLogin) : refuseWithoutLoginPackage(); },
                   false);
}

bool TDownServices::ShowLoginWindow(bool autoLogin)
{
    // The destructor runs on every way out, including cancelling and exceptions. It destroys the
    // window first, then signals the closed popup, then starts the loading. If a login window
    // already exists, the pointer stays null and that window is reused and left alive.
    struct AfterLogin {
        ~AfterLogin()
        {
            window.reset();
            afterPopupClosed();
            if (postLoginEnabled())
                CreateLoadInThread();
        }
        std::unique_ptr<TLoginWL> window;
    } afterLogin{LoginWL() ? nullptr : std::make_unique<TLoginWL>()};
    // Relies on LoginWL() returning the window just created when there was none before.
    TLoginWL& window = *LoginWL();

    window.PrepareCurForm();
    bringToFront(window);
    if (autoLogin)
        window.AutoLogin();
    // Any result but Accepted leaves the stored user as it was.
    if (window.exec() != QDialog::Accepted)
        return false;
    TakeLoggedInUser();
    return true;
}

void TDownServices::TakeLoggedInUser()
{
    TDMLoginForm& loginForm = CreateDMLoginForm();
    // Asked once, so the address change and the notice below follow the same answer.
    const bool enterPages = postLoginEnabled();
    {
        std::lock_guard lock(FLock);
        FLoginUserName = loginForm.GetUserName();
        FPassword = loginForm.GetPassword();
        FUserInfoStr = loginForm.GetUserInfoStr();
        if (enterPages) {
            if (const auto addresses = AddressServices.get())
                addresses->ChangeCurCode(QString(), 0, 0);
        }
    }
    if (enterPages) {
        // Sent after the user fields are set and FLock is released, so a receiver that asks for
        // the user gets the new one.
        if (const auto notices = DownDataNoticeServices.get())
            notices->AddNotice(ZorCommandKey::CKLoginEnd, -1);
    }
}

bool TDownServices::TestLogin()
{
    const bool loggedIn = CreateDMLoginForm().AutoLoginOk();
    if (loggedIn)
        TakeLoggedInUser();
    // Runs whether or not the login succeeded, as after the login window.
    afterPopupClosed();
    return loggedIn;
}

void TDownServices::UnLogin()
{
    std::lock_guard lock(FLock);
    FLoginUserName.clear();
    // Without a login service object there is no session to end, and clearing the name is enough.
    if (TDMLoginSrv* loginSrv = DMLoginSrv())
        loginSrv->QPLLogout();
}

void TDownServices::ProxySet()
{
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByName(QStringLiteral("代理设置"), QString());
    if (const auto proxy = ProxyInfo.get())
        proxy->SaveToDatabase();
}

void DownServicesInit()
{
    // Publishes the object through LoginUserInfo, where other units can get it.
    LoginUserInfo.set(std::make_shared<TDownServices>());
}

void DownServicesFinal()
{
    FreeDMLoginForm();
    FreeDMLoginSrv();
}

}  // namespace ZorPlugInterface
