#pragma once

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace L1Login {

class TLoginFrm;

// The login drive the login window and the login service of the framework
// ask: it makes the login frame they show, takes their progress texts and
// answers what the user chose, from the login data module. Made with
// std::make_shared; every operation but DisplayLabel runs on the main thread.
class TZorLoginPlugDrive : public ZorPlugInterface::IZorLoginPlugDrive,
                           public std::enable_shared_from_this<TZorLoginPlugDrive> {
public:
    TZorLoginPlugDrive() = default;
    ~TZorLoginPlugDrive() override;
    TZorLoginPlugDrive(const TZorLoginPlugDrive&) = delete;
    TZorLoginPlugDrive& operator=(const TZorLoginPlugDrive&) = delete;

    // From any thread: the text reaches the frame's status line on the main thread.
    void DisplayLabel(const QString& text) override;
    QWidget* MakeFrame() override;
    void MakeFrameDM() override;
    void LoginFormShow() override;
    void ClearFrame() override;
    void ClearFrameDM() override;
    bool GetIsFreeUser() override;
    QString GetIsOtherLogin() override;
    QString GetLoginUin() override;
    QString GetLoginTicket() override;
    QString GetLoginAccessToken() override;
    QString GetOhter_Name() override;
    QString GetLoginUserName() override;
    QString GetUserName() override;
    QString Getpassword() override;
    // Never: this package always shows the login window.
    bool IsAutoLoginOk() override { return false; }
    // Starts the remembered login when a password is remembered.
    void AutoLogin() override;
    void AfterCloseSetButton(bool enabled) override;

    TLoginFrm* Frame() const { return FFrame.data(); }

private:
    // The frame, unless its window has freed it already.
    QPointer<TLoginFrm> FFrame;
};

}  // namespace L1Login
