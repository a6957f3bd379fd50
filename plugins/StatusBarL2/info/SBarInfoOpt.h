#pragma once

#include "StatusBarL2/info/InfoSettings.h"

#include "ZorControl/general/paint/Colors.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ZorControl {
class TKvtTabSet;
}

namespace StatusBarL2 {

class TPanel;
class TzorMiscProgressBar;

// Told the seconds a notice stays, as the dialog reads them when it opens.
using TMsgCenterTimeoutRead = std::function<void(int seconds)>;

// "资讯设置": the marquee's scrolling speed (page "走马灯") and the
// message-centre options (page "消息中心"). Without the message centre
// (WebInfo.txt) its tab and the "所有栏目都不弹出" box are hidden.
class TfmSBarInfoOpt : public QDialog {
public:
    explicit TfmSBarInfoOpt(QWidget* parent = nullptr);
    ~TfmSBarInfoOpt() override;

    // Runs the dialog modally; true when closed with OK, the settings then saved.
    static bool ShowX(const TMsgCenterTimeoutRead& timeoutRead = {});

    // Shows the stored settings (the speed 85 while none is stored).
    void LoadSettings(const TMsgCenterTimeoutRead& timeoutRead = {});
    // The settings as the dialog shows them, the seconds as typed.
    TSBarInfoSettings Settings() const;

    ZorControl::TKvtTabSet* KvtTabSet1;
    TPanel* Panel1;
    QTabWidget* PageControl1;
    TzorMiscProgressBar* SpeedBar;
    QCheckBox* AutoCloseBox;
    QLineEdit* Edit1;
    QCheckBox* RealTimeCommentBox;
    QCheckBox* DailyFocusBox;
    QCheckBox* ExchangeNoticeBox;
    QCheckBox* SystemMessageBox;
    QCheckBox* NoPopupsBox;
    QPushButton* OkButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MarqueePage();
    QWidget* MessagePage();
    void ApplyTheme();
    void ShowPage(int index);

    QList<QLabel*> labels_;
    ZorControl::TColor selectedTabText_ = ZorControl::clWindowText;
    ZorControl::TColor tabText_ = ZorControl::clWindowText;
};

// Opens the information settings (the status bar's right click, the address
// "资讯设置"); true when the user confirmed them.
inline bool ShowInfoOptions(const TMsgCenterTimeoutRead& timeoutRead = {})
{
    return TfmSBarInfoOpt::ShowX(timeoutRead);
}

}  // namespace StatusBarL2
