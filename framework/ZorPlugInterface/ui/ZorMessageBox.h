#pragma once

#include "ZorPlugInterface_export.h"

#include <QDialog>
#include <QSize>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;

// The suite's own modal message box, plain style. Buttons, icons and results
// are numbered as in the Windows message box, with 128 for the information icon.
namespace ZorPlugInterface::ZorMessageBox {

// Buttons values
inline constexpr int mbOk = 0;
inline constexpr int mbOkCancel = 1;
inline constexpr int mbYesNoCancel = 3;
inline constexpr int mbYesNo = 4;

// Icon values
inline constexpr int mbIconError = 16;
inline constexpr int mbIconQuestion = 32;
inline constexpr int mbIconWarning = 48;
inline constexpr int mbIconInfo = 128;

// Results; 0 when the box was closed without a button.
inline constexpr int idOk = 1;
inline constexpr int idCancel = 2;
inline constexpr int idYes = 6;
inline constexpr int idNo = 7;

// What differs between the plain and the wrapping style.
struct TMsgBoxDesign {
    QSize clientSize;
    int buttonTop = 0;
    int labelFontPixels = 0;
    // Between the form's sides and the outer buttons, and after the label.
    int margin = 0;
    int minimumWidth = 0;
    QString yesCaption;
    QString noCaption;
    // The theme colour of the message text.
    QString fontColorName;
    // Over the main form; otherwise on the screen.
    bool centreOnMainForm = false;
};

// The form both styles share: message label, picture, three buttons and the
// result of the pressed button.
class ZORPLUGINTERFACE_EXPORT TZorMsgBoxForm : public QDialog {
public:
    // Fills the form for one message; an empty caption stands for the product name.
    void Prepare(const QString& text, const QString& caption, int buttons, int icon);
    // Shows the form modally; the pressed button's result, 0 when closed otherwise.
    int Execute();

    QLabel* Lbl_Show;
    QLabel* Img_Show;
    QPushButton* Btn_Ok;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_No;

protected:
    // Takes over label as Lbl_Show.
    TZorMsgBoxForm(const TMsgBoxDesign& design, QLabel* label);

    // Sets the label's text (and size) for the style.
    virtual void ShowText(const QString& text) = 0;

    void keyPressEvent(QKeyEvent* event) override;

    // The theme colour of that name as the label's text colour; the label
    // keeps its colour when the theme has none.
    static void ApplyThemeFontColor(QLabel& label, const QString& colorName);

private:
    struct TButtonChoice;

    void ShowIcon(int icon);
    int LabelLeft(int icon) const;
    void ArrangeButtons(int buttons);
    void Centre();
    void Btn_OkClick();
    void Btn_NoClick();
    void Btn_CancelClick();

    TMsgBoxDesign FDesign;
    int FResult = 0;
    int FOkResult = 0;
    int FNoResult = 0;
    int FCancelResult = 0;
};

// The plain style: a one-line label sized to its text.
class ZORPLUGINTERFACE_EXPORT TFrmZorMsgBox : public TZorMsgBoxForm {
public:
    TFrmZorMsgBox();

protected:
    void ShowText(const QString& text) override;
};

// Shows the box modally: the pressed button's result, 0 when it was closed otherwise.
ZORPLUGINTERFACE_EXPORT int Zor_MessageBox(const QString& text, const QString& caption, int buttons, int icon);
// OK and Cancel with the information icon; true for OK.
ZORPLUGINTERFACE_EXPORT bool Zor_MessageBoxOk(const QString& text, const QString& caption);
// One OK button, no icon.
ZORPLUGINTERFACE_EXPORT void Zor_ShowMessage(const QString& text, const QString& caption);

// True for the results of OK and Yes.
ZORPLUGINTERFACE_EXPORT bool IsConfirmed(int result);

}  // namespace ZorPlugInterface::ZorMessageBox
