/*
 * Builds the outgoing texts from plain structs, so the formats depend on nothing but their input.
 * TMachineReport::Current gathers the machine's values, and OtherLoginAddress places its report in
 * the page's query.
 */
#include "L1Login/datamodule/LoginTexts.h"

#include "L1Login/datamodule/LoginFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/MachineId.h"
#include "ZorShare100/Md5.h"

#include <QUrl>

namespace L1Login {
namespace {

// The product line the reports name.
const QString ReportedProduct = QStringLiteral("74");

QString noticeFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString accountUin(const QString& uin)
{
    bool number = false;
    const qint64 value = uin.toLongLong(&number);
    // Going through a number also normalises the text: "007" becomes "7", while "" and "abc"
    // become "0".
    return QString::number(number ? value : 0);
}

QString encoded(const QString& value)
{
    // Percent-encoded text is pure ASCII, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

QString CrierText(const TCrierLogin& login)
{
    // UIN 12, product 500 and remembered user "ann" give "12;500;ann;1". For another login type
    // the same values give "12;500;1;1", with the UIN passed on as it is.
    if (login.loginType == AccountLoginType)
        return accountUin(login.uin) + u';' + login.productNo + u';' + login.userName + u';' + noticeFlag(login.remembered);
    return login.uin + u';' + login.productNo + QStringLiteral(";1;") + noticeFlag(login.remembered);
}

TMachineReport TMachineReport::Current()
{
    return {ZorShare100::GetIdeSerialNumber(), ZorPlugInterface::MainParamValue(QStringLiteral("产品号")),
            LoginVersion()};
}

QString TMachineReport::Text(const QString& prefix) const
{
    // One call with all five values fills the places in a single pass, so a "%2" inside a serial
    // is not replaced.
    return QStringLiteral("%1|%2_%3_%4_%5").arg(prefix, ReportedProduct, diskSerial, productNo, version);
}

QString OtherLoginAddress(const TOtherLoginAddress& address)
{
    if (address.loginUrl.isEmpty())
        return {};
    const TMachineReport& machine = address.machine;
    // The query starts here with "?", so loginUrl must not carry one already. Encoding turns the
    // report's "|" into "%7C"; the MD5 is plain hex and needs none.
    return address.loginUrl + QStringLiteral("?report=") + encoded(machine.Text(QStringLiteral("NKTLV_0_0_0")))
           + QStringLiteral("&productid=") + encoded(machine.productNo)
           + QStringLiteral("&product=500&type=502001&access_token=") + encoded(address.accessToken)
           + QStringLiteral("&login_type=") + encoded(address.loginType) + QStringLiteral("&disk_sn=")
           + ZorShare100::MD5UpperHex(machine.diskSerial.toUtf8());
}

}  // namespace L1Login
