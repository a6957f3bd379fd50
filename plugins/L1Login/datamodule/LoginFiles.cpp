/*
 * Turns the two configuration files into the texts, page settings and switches the login uses.
 * Each reader asks for its file when called and keeps nothing, and each has an answer ready when
 * the file is missing. Sizes and time-outs are brought into range here, so callers can use a
 * TOtherLoginPage as it comes.
 */
#include "L1Login/datamodule/LoginFiles.h"

#include "ZorControl/general/web/WebSafety.h"
#include "ZorPlugInterface/product/ProductVersion.h"

#include <algorithm>

namespace L1Login {
namespace {

const QString WebInfoFile = QStringLiteral("WebInfo.txt");
const QString UpgradeFile = QStringLiteral("Upgrade.ini");
const QString WebInfoLogin = QStringLiteral("Login");
// The account site's user interface, on the local data server's HTTP port.
const QString DefaultLoginUrl = QStringLiteral("http://127.0.0.1:9101/usr_interface.php");

QString otherLoginSection(int kind)
{
    // Page 2 has the section "OtherLogin2".
    return QStringLiteral("OtherLogin") + QString::number(kind);
}

int boundedSide(int side, int def)
{
    // Zero and negative sides take the default, so a height of 0 becomes 440. The upper bound is
    // not applied to the default itself.
    return side > 0 ? std::min(side, ZorControl::MaxPageWindowSide) : def;
}

int boundedTimeout(int timeoutMs)
{
    // Unlike a side, 0 is kept and means no waiting. So -1 becomes 10000, 0 stays 0 and 90000
    // becomes 60000.
    return timeoutMs >= 0 ? std::min(timeoutMs, TOtherLoginPage::MaxTimeoutMs) : TOtherLoginPage::DefaultTimeoutMs;
}

bool webInfoHasSection(const QString& section)
{
    const auto webInfo = OpenConfigIni(WebInfoFile);
    // A missing file reads as a missing section.
    return webInfo && webInfo->sectionExists(section);
}

}  // namespace

TPromptTexts ReadPromptTexts()
{
    TPromptTexts texts;
    const auto webInfo = OpenConfigIni(WebInfoFile);
    // The defaults below stand in for missing keys, not for a missing file, which leaves each text
    // empty.
    if (!webInfo)
        return texts;
    const auto read = [&](const char* key, const char* def) {
        // The keys are plain ASCII, but the defaults are Chinese and must be decoded as UTF-8.
        return webInfo->readString(WebInfoLogin, QString::fromLatin1(key), QString::fromUtf8(def));
    };
    texts.cpRegInfo = read("cpRegInfo", "注册用户可以体验更多功能，账号和密码将免费发送到您的手机上，并且私密信息将得到充分保障。");
    texts.cpOkInfo = read("cpOkInfo", "账号和密码已经发送到您的手机上，请在30分钟内使用该账号和密码登陆终端，体验投资乐趣。");
    texts.cpReTryInfo = read("cpReTryInfo", "对不起，您已经申请过账号了，短信可能延时，请耐心等待，或者2分钟后再试。");
    texts.cpFindPw = read("cpFindPw", "您的手机已获取过账号，点击下方按钮找回密码。");
    texts.cpGetNewPWD = read("cpGetNewPWD", "新的密码会通过短信发送到您的手机。");
    texts.cpHvGetNewPWD = read("cpHvGetNewPWD", "我们已为您重置密码，请查收手机短信，使用新密码登陆。");
    texts.cpGetPwdWaitStr = read("cpGetPwdWaitStr", "等待服务器处理...");
    texts.cpRegWaitStr = read("cpRegWaitStr", "等待服务器处理...");
    return texts;
}

QString GetErrorDes(int code, const QString& def)
{
    const auto webInfo = OpenConfigIni(WebInfoFile);
    // The sign is part of the key: code 12 reads "E12" and code -3 reads "E-3".
    return webInfo ? webInfo->readString(WebInfoLogin, u'E' + QString::number(code), def) : def;
}

TOtherLoginPage ReadOtherLoginPage(int kind)
{
    TOtherLoginPage page;
    const auto webInfo = OpenConfigIni(WebInfoFile);
    // The address stays empty here, and OtherLoginAddress then returns an empty address too.
    // DefaultLoginUrl is used when the file exists but lacks the key.
    if (!webInfo)
        return page;
    const QString section = otherLoginSection(kind);
    page.title = webInfo->readString(section, QStringLiteral("title"), QString());
    page.loginUrl = webInfo->readString(section, QStringLiteral("loginurl"), DefaultLoginUrl);
    page.height = boundedSide(webInfo->readInteger(section, QStringLiteral("height"), TOtherLoginPage::DefaultHeight),
                              TOtherLoginPage::DefaultHeight);
    page.width = boundedSide(webInfo->readInteger(section, QStringLiteral("width"), TOtherLoginPage::DefaultWidth),
                             TOtherLoginPage::DefaultWidth);
    page.timeoutMs = boundedTimeout(
        webInfo->readInteger(section, QStringLiteral("timeout"), TOtherLoginPage::DefaultTimeoutMs));
    return page;
}

bool CanRegister()
{
    const auto webInfo = OpenConfigIni(WebInfoFile);
    return webInfo && webInfo->readBool(QStringLiteral("login"), QStringLiteral("canRegister"), false);
}

bool OtherLoginVisible(int kind)
{
    // The "1" belongs to the fixed part of the name, so page 2 looks for "OtherLogin1Visble2". The
    // spelling has to match the file.
    return webInfoHasSection(QStringLiteral("OtherLogin1Visble") + QString::number(kind));
}

bool OtherLoginEnabled(int kind)
{
    // The section's presence is enough, even if it has no keys; ReadOtherLoginPage then supplies
    // the defaults.
    return webInfoHasSection(otherLoginSection(kind));
}

QString LoginVersion()
{
    return ZorPlugInterface::ReportedVersion(ZorPlugInterface::UpgradeVersion());
}

QString SignUpReportPrefix()
{
    const QString def = QStringLiteral("KTLV_0_0_0");
    const auto upgrade = OpenConfigIni(UpgradeFile);
    // The same default serves a missing file and a missing key.
    return upgrade ? upgrade->readString(QStringLiteral("RegInfo"), QStringLiteral("ReportInfo"), def) : def;
}

}  // namespace L1Login
