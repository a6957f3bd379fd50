#pragma once

#include "ZorPlugInterface_export.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ZorPlugInterface {

// The modal login window: the login plug-in's frame, or without the plug-in
// its own account and password edits over the theme's background picture.
// Borderless 440 x 324, dragged by its background. Closing it with OK runs
// the login check (without the plug-in) and stays open when that fails.
class ZORPLUGINTERFACE_EXPORT TLoginWL : public QDialog {
public:
    // The tag that keeps the skin from painting the window.
    static constexpr int SkinDisabledTag = 99;

    // Creates the login module when missing and reads the window style
    // ("主系统"/"登录界面样式").
    TLoginWL();
    ~TLoginWL() override;

    // Fills the window (frame or edits) and applies the style: 1 a dialog
    // border and 25 pixels more height, 2 unchanged, 3 no border, any other a
    // rounded window.
    void PrepareCurForm();
    void SetAllButton(bool enabled);
    // Shows the status text, with a percentage when max is positive.
    void DisplayMessage(const QString& text, std::int32_t max, std::int32_t pos);
    void AutoLogin();
    // Hides the main window while the login window is up.
    void HideApplication(bool hide);

    QString UserNameText() const;
    QString PasswordText() const;
    bool IsSkinned() const { return FTag != SkinDisabledTag; }
    bool FirstShown() const { return FFirstShow; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void PrepareOwnEdits();
    void RememberOwnAccount();
    void PrepareFrame();
    void ApplyStyle();
    bool CloseQuery();

    bool FFirstShow = false;
    int FStyleNo = 0;
    int FTag = 0;
    QLabel* Img_Back = nullptr;
    QLabel* DisplayLB = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblPWD = nullptr;
    QPushButton* Btn_Login = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_SetNet = nullptr;
    QCheckBox* Chk_RemPass = nullptr;
    QLineEdit* Edt_UserName = nullptr;
    QLineEdit* Edt_Password = nullptr;
};

// The login window while TDownServices::Login shows it; nullptr otherwise.
ZORPLUGINTERFACE_EXPORT TLoginWL* LoginWL();

}  // namespace ZorPlugInterface
