#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QWidget;

// The narrow information strip the host docks at the right of its main
// window: a black panel 21 pixels wide with a picture at its bottom that
// opens the customer service, and a timer that opens one address once, a
// given number of seconds after the strip's address was entered with it.
namespace StatusBarL2 {

class TfrmRightInfo : public QObject {
public:
    TfrmRightInfo();
    ~TfrmRightInfo() override;

    // The panel the host docks; the strip frees it.
    QWidget* Panel1() const { return panel_; }

    // "address name|seconds" stops the timer, remembers the name and starts
    // the timer for that many seconds (no number counts as 0, and a timer of
    // 0 seconds never fires). A parameter without "|" changes nothing.
    void ApplyParam(const QString& param);
    // The timer's end: the remembered address is entered by name, unless
    // the main window is minimised, when the timer starts again.
    void Timer1Timer();
    // The picture's click: the customer service.
    void Img1Click();

    const QTimer& Timer1() const { return timer1_; }
    const QString& AddressName() const { return addressName_; }

    static constexpr int PanelWidth = 21;
    static constexpr int PictureHeight = 95;

private:
    QPointer<QWidget> panel_;
    QTimer timer1_;
    QString addressName_;
};

// The package's single strip, made on the first entry of its address.
std::unique_ptr<TfrmRightInfo>& frmRightInfo();

}  // namespace StatusBarL2
