#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The page address of an advertising window, made from the template its
// parameter carries and signed with the login's values.
namespace WebPages {

// What a template may ask for.
struct TTemplateValues {
    QString uin;         // of the current login; "0" is filled when empty
    QString diskSerial;  // the machine identifier
    QString productNo;
    QString version;     // major.minor as the product reports it
    QString userName;    // trimmed when filled
    QString password;    // the login's password as typed; only its digest is filled
    QDateTime now;       // any zone; filled as China time
    // The hosts whose pages may be handed the signed values.
    QStringList allowedHosts;
};

// A filled address and what it must not show in a log.
struct TFilledAddress {
    QString address;
    // The template's host is allowed and the address travels over https or
    // stays on this machine: only then the password's digest, the key, the
    // login type and the access token go into it.
    bool maySign = false;
    // The secret values put in, as they stand in the address.
    QStringList secrets;
};

// Lower-cases the trimmed template and replaces, in this order, "%uin%",
// "%hd%", "%pid%", "%version%", "%username%", "%password%" (the lower-case MD5
// of the trimmed password), "%lcTime%" (in any letter case: the seconds from
// 1970-01-01 08:00:00 to now, both China time) and "%key%" (the lower-case
// MD5 of the password's digest followed by the text between the first "?"
// and the first "&skey=" of the address so far; empty unless a "?" comes
// before an "&skey="). Every value is percent-encoded. Without maySign the
// password's digest and the key are filled empty.
//
// The link placeholders of the suite's wrapping message box
// (ZorPlugInterface::FillLinkPlaceholders) look alike but sign differently
// (upper-case double digest, milliseconds, no lower-casing): another site's rule.
TFilledAddress FillAddressTemplate(const QString& addressTemplate, const TTemplateValues& values);

// The external account bound to the login.
struct TLoginBinding {
    QString loginType;
    QString accessToken;
};

// Appends "&login_type=" + login type + "&access_token=" + token to a signed
// address, both percent-encoded; an unsigned address stays as it is.
void AppendLoginBinding(TFilledAddress& filled, const TLoginBinding& binding);

// The values of the current login, machine, product and clock.
TTemplateValues CurrentTemplateValues();

// The login service's cached login type and access token (empty without the
// service); its cached-values mode is on for the two reads only.
TLoginBinding CachedLoginBinding();

// The address as it may be logged: the filled secrets and the secret
// parameters of ZorShare100::RedactUrlSecrets hidden.
QString LoggableAddress(const QString& address, const QStringList& secrets);

}  // namespace WebPages
