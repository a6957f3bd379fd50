#pragma once

#include "ZorShare100_export.h"

#include <QMessageBox>
#include <QString>
#include <QStringView>

// Message boxes owned by the main window (classlib::Application::mainForm()),
// with the system's own captions and button texts. An empty caption stands
// for the box's default caption.
namespace ZorShare100 {

extern ZORSHARE100_EXPORT const QStringView SCnInformation;
extern ZORSHARE100_EXPORT const QStringView SCnQuery;
extern ZORSHARE100_EXPORT const QStringView SCnWarning;
extern ZORSHARE100_EXPORT const QStringView SCnError;
extern ZORSHARE100_EXPORT const QStringView SCnEnabled;
extern ZORSHARE100_EXPORT const QStringView SCnDisabled;
extern ZORSHARE100_EXPORT const QStringView SCnMsgDlgOK;
extern ZORSHARE100_EXPORT const QStringView SCnMsgDlgCancel;

// Default caption SCnInformation.
ZORSHARE100_EXPORT void InfoDlg(const QString& text, const QString& caption = {},
                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                QMessageBox::Icon icon = QMessageBox::Information);
// OK and Cancel with the information icon; true for OK.
ZORSHARE100_EXPORT bool InfoOk(const QString& text, const QString& caption = {});
ZORSHARE100_EXPORT void ErrorDlg(const QString& text, const QString& caption = {});
ZORSHARE100_EXPORT void WarningDlg(const QString& text, const QString& caption = {});
// Yes and No with the question icon, Yes the default button unless defaultNo;
// true for Yes.
ZORSHARE100_EXPORT bool QueryDlg(const QString& text, bool defaultNo = false, const QString& caption = {});
// ErrorDlg, then ends the current operation silently with classlib::EAbort.
[[noreturn]] ZORSHARE100_EXPORT void ErrorAbort(const QString& text, const QString& caption = {});

}  // namespace ZorShare100
