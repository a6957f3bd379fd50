/*
 * Turns an address template into the address of a page, signs it if its host may receive signed
 * values, and remembers which secrets went in. Current values are gathered first, then the
 * template is judged and filled, and a login binding may be appended to the result. The maySign
 * flag set while filling decides whether digest, key and binding are added. The collected secrets
 * later let the address be logged with them hidden.
 */
#include "WebPages/advertising/AddressTemplate.h"

#include "WebPages/package/WebPagesFiles.h"

#include "ZorControl/general/web/WebSafety.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/LoginSrvDM.h"
#include "ZorShare100/LogRedaction.h"
#include "ZorShare100/MachineId.h"
#include "ZorShare100/Md5.h"

#include "classlib/ChinaClock.h"

#include <QUrl>

namespace WebPages {
namespace {

// Lower case, because it is searched for in a template that has been lower-cased.
const QString SignaturePart = QStringLiteral("&skey=");
const QString Hidden = QStringLiteral("***");

// Encoding also turns "%" into "%25", so a value that looks like a later placeholder is not
// replaced in its turn, and "&" cannot start a new parameter.
QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString lowerMd5(const QString& text)
{
    return ZorShare100::MD5Print(ZorShare100::MD5String(text.toUtf8()));
}

// A browser reads an authority holding a backslash otherwise than QUrl does,
// so such a template never counts as the allowed host's.
bool templateMaySign(const QString& lowerTemplate, const QStringList& allowedHosts)
{
    if (lowerTemplate.contains(u'\\'))
        return false;
    const QUrl url(lowerTemplate);
    return ZorControl::IsAllowedWebHost(url, allowedHosts) && ZorControl::IsSecureOrLoopback(url);
}

QString secondsSinceChinaEpoch(const QDateTime& now)
{
    // The China date and time are relabelled as UTC on both sides, so the difference is pure
    // wall-clock time, whatever offset the zone had. 1970-01-02 08:00 in China gives 86400.
    const QDateTime china = now.toTimeZone(classlib::chinaZone());
    const QDateTime wallClock(china.date(), china.time(), Qt::UTC);
    return QString::number(QDateTime(QDate(1970, 1, 1), QTime(8, 0), Qt::UTC).secsTo(wallClock));
}

// The signature of the query before "&skey="; empty without one.
QString addressKey(const QString& address, const QString& passwordDigest)
{
    // For "p?a=1&skey=%key%" the signed text is the digest followed by "a=1". A missing "&skey="
    // gives -1, which is below the position of the "?" and so also ends here.
    const qsizetype query = address.indexOf(u'?');
    const qsizetype signature = address.indexOf(SignaturePart);
    if (query < 0 || signature < query)
        return {};
    return lowerMd5(passwordDigest + address.mid(query + 1, signature - query - 1));
}

}  // namespace

TFilledAddress FillAddressTemplate(const QString& addressTemplate, const TTemplateValues& values)
{
    // Lower-casing comes before filling, so placeholders match in any case while the values keep
    // theirs.
    TFilledAddress filled{addressTemplate.trimmed().toLower(), false, {}};
    filled.maySign = templateMaySign(filled.address, values.allowedHosts);
    const QString passwordDigest = filled.maySign ? lowerMd5(values.password.trimmed()) : QString();
    const std::pair<QString, QString> replacements[] = {
        {QStringLiteral("%uin%"), values.uin.isEmpty() ? QStringLiteral("0") : values.uin},
        {QStringLiteral("%hd%"), values.diskSerial},
        {QStringLiteral("%pid%"), values.productNo},
        {QStringLiteral("%version%"), values.version},
        {QStringLiteral("%username%"), values.userName.trimmed()},
        {QStringLiteral("%password%"), passwordDigest},
    };
    for (const auto& [placeholder, value] : replacements)
        filled.address.replace(placeholder, encoded(value));
    // The template's "%lcTime%" is "%lctime%" by now, hence the match without case.
    filled.address.replace(QStringLiteral("%lcTime%"), secondsSinceChinaEpoch(values.now), Qt::CaseInsensitive);
    // Made after the other replacements, since the key covers the values as they stand in the
    // query.
    const QString key = filled.maySign ? addressKey(filled.address, passwordDigest) : QString();
    filled.address.replace(QStringLiteral("%key%"), key);
    // Empty values are left out: replacing an empty string in LoggableAddress would match at every
    // position.
    for (const QString& secret : {passwordDigest, key})
        if (!secret.isEmpty())
            filled.secrets << secret;
    return filled;
}

void AppendLoginBinding(TFilledAddress& filled, const TLoginBinding& binding)
{
    if (!filled.maySign)
        return;
    const QString token = encoded(binding.accessToken);
    filled.address +=
        QStringLiteral("&login_type=") + encoded(binding.loginType) + QStringLiteral("&access_token=") + token;
    // Kept in its encoded form, the one a log line would contain.
    if (!token.isEmpty())
        filled.secrets << token;
}

TTemplateValues CurrentTemplateValues()
{
    TTemplateValues values;
    if (ZorPlugInterface::TDMLoginSrv* login = ZorPlugInterface::DMLoginSrv()) {
        values.uin = login->GetUIN();
        values.userName = login->GetUserName();
        values.password = login->GetPassword();
    }
    values.diskSerial = ZorShare100::GetIdeSerialNumber();
    values.productNo = ZorPlugInterface::MainParamValue(QStringLiteral("产品号"));
    values.version = ReadIni(UpgradeFile, QString(), ikReportedVersion);
    values.now = classlib::chinaNow();
    values.allowedHosts = ZorControl::ReadAllowedWebHosts();
    return values;
}

TLoginBinding CachedLoginBinding()
{
    ZorPlugInterface::TDMLoginSrv* login = ZorPlugInterface::DMLoginSrv();
    if (!login)
        return {};
    const bool wasCached = login->GetIsKeyNotice();
    login->SetIsKeyNotice(true);
    TLoginBinding binding{login->GetLoginType(), login->GetAccessToken()};
    // Puts back the mode found before, which may have been on already.
    login->SetIsKeyNotice(wasCached);
    return binding;
}

QString LoggableAddress(const QString& address, const QStringList& secrets)
{
    QString loggable = address;
    for (const QString& secret : secrets)
        loggable.replace(secret, Hidden);
    return ZorShare100::RedactUrlSecrets(loggable);
}

}  // namespace WebPages
