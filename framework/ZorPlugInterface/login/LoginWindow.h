#pragma once

#include "ZorPlugInterface_export.h"

#include <QDialog>

namespace ZorPlugInterface {

// The modal login window: it hosts the login package's frame, which draws
// the login controls and runs the login. Borderless 440 x 324 until the
// frame is put in; the window then takes the frame's size.
class ZORPLUGINTERFACE_EXPORT TLoginWL : public QDialog {
public:
    // The tag that keeps the skin from painting the window.
    static constexpr int SkinDisabledTag = 99;

    // Creates the login module when missing and reads the window style
    // ("主系统"/"登录界面样式").
    TLoginWL();
    // Has the login package free its frame, then frees the login module.
    ~TLoginWL() override;

    // Puts in the login package's frame and applies the style: 1 a dialog
    // border, 2 unchanged, 3 no border, any other a rounded window.
    void PrepareCurForm();
    // Has the login package start its remembered login.
    void AutoLogin();
    // Hides the main window while the login window is up.
    void HideApplication(bool hide);

    bool IsSkinned() const { return FTag != SkinDisabledTag; }
    bool FirstShown() const { return FFirstShow; }

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PrepareFrame();
    void ApplyStyle();
    void CentreOnScreen();

    bool FFirstShow = false;
    int FStyleNo = 0;
    int FTag = 0;
};

// The login window while TDownServices::Login shows it; nullptr otherwise.
ZORPLUGINTERFACE_EXPORT TLoginWL* LoginWL();

}  // namespace ZorPlugInterface
