#pragma once

#include <QString>

// The texts the login sends out: the login notice to the platform's notice
// program, the machine report of sign-ups and external-account pages, and the
// address of an external-account page.
namespace L1Login {

// The login-type code of an account login.
inline const QString AccountLoginType = QStringLiteral("0");

struct TCrierLogin {
    QString loginType;
    QString uin;  // "主系统"/"UIN" of the login for an account, the external account's UIN otherwise
    QString productNo;
    QString userName;
    bool remembered = false;
};

// "<uin>;<product>;<user>;<1|0>" for an account login, whose UIN is read as
// an integer ("0" when empty or no number); "<uin>;<product>;1;<1|0>" for any
// other login.
QString CrierText(const TCrierLogin& login);

// The machine and product the sign-up and the external-account pages report.
struct TMachineReport {
    QString diskSerial;
    QString productNo;
    QString version;  // major.minor

    // This machine, "主系统"/"产品号" of the main parameters and the product version.
    static TMachineReport Current();
    // "<prefix>|74_<serial>_<product>_<version>".
    QString Text(const QString& prefix) const;
};

struct TOtherLoginAddress {
    QString loginUrl;
    TMachineReport machine;
    QString accessToken;
    QString loginType;
};

// The page's address with the report, the product, the access token, the
// login type and the MD5 of the disk serial, each value percent-encoded; the
// report keeps the serial itself, which the site reads. Empty without a page address.
QString OtherLoginAddress(const TOtherLoginAddress& address);

}  // namespace L1Login
