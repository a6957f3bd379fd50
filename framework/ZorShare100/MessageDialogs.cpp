/*
 * Shows modal message boxes, all through showBox, which picks the caption, sets the Chinese button
 * texts and waits for the answer. The public functions differ in icon, default caption and
 * buttons, and in how they turn the clicked button into a result. ErrorAbort throws only after the
 * user has closed the box.
 */
#include "ZorShare100/MessageDialogs.h"

#include "classlib/Application.h"
#include "classlib/gui/ApplicationGui.h"

#include <QAbstractButton>

namespace ZorShare100 {

// The extern declarations in the header give these constants external linkage, which const objects
// at namespace scope lack by default.
const QStringView SCnInformation = u"提示";
const QStringView SCnQuery = u"询问";
const QStringView SCnWarning = u"警告";
const QStringView SCnError = u"错误";
const QStringView SCnEnabled = u"有效";
const QStringView SCnDisabled = u"禁用";
const QStringView SCnMsgDlgOK = u"确认(&O)";
const QStringView SCnMsgDlgCancel = u"取消(&C)";

namespace {

struct ButtonText {
    QMessageBox::StandardButton button;
    QStringView text;
};

void setButtonTexts(QMessageBox& box)
{
    // The letter after & is the button's shortcut, so Alt+O presses OK. Buttons not listed here
    // keep Qt's own text.
    const ButtonText texts[] = {
        {QMessageBox::Ok, SCnMsgDlgOK},
        {QMessageBox::Cancel, SCnMsgDlgCancel},
        {QMessageBox::Yes, u"是(&Y)"},
        {QMessageBox::No, u"否(&N)"},
    };
    for (const auto& [button, text] : texts) {
        // The box returns null for a standard button it was not given, so the whole table can be
        // tried on each box.
        if (QAbstractButton* shown = box.button(button))
            shown->setText(text.toString());
    }
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& caption, QStringView defaultCaption,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    QMessageBox box(icon, caption.isEmpty() ? defaultCaption.toString() : caption, text, buttons,
                    classlib::Application::mainForm());
    setButtonTexts(box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Escape counts as Cancel or No where the box has that button, so InfoOk and QueryDlg then
    // return false.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void InfoDlg(const QString& text, const QString& caption, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    showBox(icon, caption, SCnInformation, text, buttons);
}

bool InfoOk(const QString& text, const QString& caption)
{
    return showBox(QMessageBox::Information, caption, SCnInformation, text, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok)
        == QMessageBox::Ok;
}

void ErrorDlg(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Critical, caption, SCnError, text, QMessageBox::Ok);
}

void WarningDlg(const QString& text, const QString& caption)
{
    showBox(QMessageBox::Warning, caption, SCnWarning, text, QMessageBox::Ok);
}

bool QueryDlg(const QString& text, bool defaultNo, const QString& caption)
{
    return showBox(QMessageBox::Question, caption, SCnQuery, text, QMessageBox::Yes | QMessageBox::No,
                   defaultNo ? QMessageBox::No : QMessageBox::Yes)
        == QMessageBox::Yes;
}

void ErrorAbort(const QString& text, const QString& caption)
{
    ErrorDlg(text, caption);
    throw classlib::EAbort();
}

}  // namespace ZorShare100
