/*
 * Connects the framework's login window to this package's frame and data module. The frame belongs
 * to the drive until its window frees it, and the data module is reached through DMLogin, so the
 * getters answer empty or false before MakeFrameDM and after ClearFrameDM. DisplayLabel moves
 * itself to the main thread; the other operations expect to be there already.
 */
#include "L1Login/drive/LoginPlugDrive.h"

#include "L1Login/datamodule/LoginDM.h"
#include "L1Login/frame/LoginFrame.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QCoreApplication>
#include <QThread>

namespace L1Login {
namespace {

constexpr int FirstWidth = 400;
constexpr int FirstHeight = 300;

bool onMainThread()
{
    // False as well when no application object exists.
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// A field of the data module; empty without one.
template <typename Read>
QString loginValue(Read read)
{
    // The value is returned as a copy, so it stays valid after the data module is freed.
    const TDMLogin* login = DMLogin();
    return login ? read(*login) : QString();
}

}  // namespace

TZorLoginPlugDrive::~TZorLoginPlugDrive()
{
    // The last reference may be let go on the thread that showed a progress text.
    if (!onMainThread() && FFrame) {
        // A widget must be destroyed on its own thread, so the deletion is left to that thread's
        // event loop.
        FFrame->deleteLater();
        return;
    }
    ClearFrame();
}

void TZorLoginPlugDrive::DisplayLabel(const QString& text)
{
    if (!onMainThread()) {
        // Without an application there is no main event loop to take the text, and it is dropped.
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                application,
                [drive = weak_from_this(), text] {
                    // The drive may be gone by the time the queued call runs, so the call holds a
                    // weak reference. While the text is being shown, the locked one keeps the
                    // drive alive.
                    if (const auto alive = drive.lock())
                        alive->DisplayLabel(text);
                },
                Qt::QueuedConnection);
        return;
    }
    if (FFrame)
        FFrame->DisplayMessage(text, false);
}

QWidget* TZorLoginPlugDrive::MakeFrame()
{
    // The size is set on each call, even when the frame exists already.
    if (const auto login = ZorPlugInterface::ZorLoginServices.get())
        login->SetWinSize(FirstWidth, FirstHeight);
    // FFrame turns null by itself when the window deletes the frame, so a later call makes a new
    // one instead of returning a dead pointer.
    if (!FFrame)
        FFrame = new TLoginFrm();
    return FFrame;
}

void TZorLoginPlugDrive::MakeFrameDM()
{
    CreateDMLogin();
}

void TZorLoginPlugDrive::LoginFormShow()
{
    // Runs the base initialisation on its own, outside Login, so IsLoggingIn is not set by it.
    if (TDMLogin* login = DMLogin())
        login->RunCshSuceCode();
}

void TZorLoginPlugDrive::ClearFrame()
{
    if (!FFrame)
        return;
    TLoginFrm* frame = FFrame;
    // Cleared before the deletion so that a call arriving while the frame is being destroyed finds
    // no frame.
    FFrame = nullptr;
    // Takes the frame out of its window first, so the window no longer holds it as a child.
    frame->setParent(nullptr);
    delete frame;
}

void TZorLoginPlugDrive::ClearFrameDM()
{
    FreeDMLogin();
}

bool TZorLoginPlugDrive::GetIsFreeUser()
{
    const TDMLogin* login = DMLogin();
    return login && login->FreeUser() == 1;
}

QString TZorLoginPlugDrive::GetIsOtherLogin()
{
    return loginValue([](const TDMLogin& login) { return login.LoginType(); });
}

QString TZorLoginPlugDrive::GetLoginUin()
{
    return loginValue([](const TDMLogin& login) { return login.Uin(); });
}

QString TZorLoginPlugDrive::GetLoginTicket()
{
    return loginValue([](const TDMLogin& login) { return login.Ticket(); });
}

QString TZorLoginPlugDrive::GetLoginAccessToken()
{
    return loginValue([](const TDMLogin& login) { return login.AccessToken(); });
}

QString TZorLoginPlugDrive::GetOhter_Name()
{
    return loginValue([](const TDMLogin& login) { return login.OtherName(); });
}

QString TZorLoginPlugDrive::GetLoginUserName()
{
    return GetUserName();
}

QString TZorLoginPlugDrive::GetUserName()
{
    return loginValue([](const TDMLogin& login) { return login.UserName(); });
}

QString TZorLoginPlugDrive::Getpassword()
{
    return loginValue([](const TDMLogin& login) { return login.PassWord(); });
}

void TZorLoginPlugDrive::AutoLogin()
{
    const TDMLogin* login = DMLogin();
    // A remembered name without a password, or the reverse, starts nothing. The login goes through
    // the frame's own click handler, as if the user had pressed the button.
    if (FFrame && login && login->RemPass() && !login->UserName().isEmpty() && !login->PassWord().isEmpty())
        FFrame->LoginClick();
}

void TZorLoginPlugDrive::AfterCloseSetButton(bool enabled)
{
    if (FFrame)
        FFrame->SetAllButton(enabled);
}

}  // namespace L1Login
