#pragma once

#include "ZorPlugInterface/contract/ConfigFiles.h"

#include <QString>

#include <optional>

// What the login reads from the configuration folder: "WebInfo.txt" (the
// prompt texts and answer texts, the external-account pages, which login
// buttons show) and "Upgrade.ini" (the product version, the sign-up report).
namespace L1Login {

using ZorPlugInterface::OpenConfigIni;

// The texts of the phone panel, section "Login" of "WebInfo.txt": each its
// default when the key is missing, all empty without the file.
struct TPromptTexts {
    QString cpRegInfo;
    QString cpOkInfo;
    QString cpReTryInfo;
    QString cpFindPw;
    QString cpGetNewPWD;
    QString cpHvGetNewPWD;
    QString cpGetPwdWaitStr;
    QString cpRegWaitStr;
};
TPromptTexts ReadPromptTexts();

// The text for an answer code: "Login"/"E<code>" of "WebInfo.txt", else def.
QString GetErrorDes(int code, const QString& def);

// An external-account page, section "OtherLogin<kind>" of "WebInfo.txt".
// Without the file the title and address stay empty.
struct TOtherLoginPage {
    static constexpr int DefaultHeight = 440;
    static constexpr int DefaultWidth = 550;
    static constexpr int DefaultTimeoutMs = 10000;
    // The window waits hidden at most this long for its page to show it.
    static constexpr int MaxTimeoutMs = 60000;

    QString title;
    QString loginUrl;
    int height = DefaultHeight;
    int width = DefaultWidth;
    int timeoutMs = DefaultTimeoutMs;
};
// A side that is not positive takes its default, a larger one than
// ZorControl::MaxPageWindowSide that bound; a negative time-out takes its
// default, a longer one than MaxTimeoutMs that bound.
TOtherLoginPage ReadOtherLoginPage(int kind);

// The login frame's buttons: "login"/"canRegister" shows the sign-up link;
// section "OtherLogin1Visble<kind>" shows an external-account button and
// "OtherLogin<kind>" makes it usable.
bool CanRegister();
bool OtherLoginVisible(int kind);
bool OtherLoginEnabled(int kind);

// Major and minor number of the product version of "Upgrade.ini", cut at the
// second "." ("5.3.12" gives "5.3", "6.1" gives "6."); empty without the file.
QString LoginVersion();
// "RegInfo"/"ReportInfo" of "Upgrade.ini", the start of the sign-up's report.
QString SignUpReportPrefix();

}  // namespace L1Login
