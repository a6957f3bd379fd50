/*
 * Loads the proxy settings from the user's parameters on construction, with defaults where a
 * number is missing or unreadable, and writes them back as texts. Saving has two independent
 * halves, the parameter store and then a message to the platform service; either is skipped when
 * its service is not assigned.
 */
#include "ZorPlugInterface/product/ProxyInfo.h"

#include "ZorPlugInterface/login/SecretParams.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace ZorPlugInterface {
namespace {

const QString section = QStringLiteral("代理设置");

int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // toInt also fails on an empty text and on a number too large for int, so both give the
    // fallback.
    return ok ? value : fallback;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

TProxyInfo::TProxyInfo()
{
    const auto params = UserParamServices.get();
    if (!params)
        return;
    const auto read = [&](const char* name) { return params->GetParamValue(section, QString::fromUtf8(name)); };
    UseProxy = read("使用代理") == QLatin1String("1");
    Address = read("代理地址");
    Port = numberOr(read("代理端口"), 80);
    User = read("验证用户");
    Password = ReadSecretParam(*params, section, QStringLiteral("验证密码"));
    Protocol = numberOr(read("协议"), 0);
    Operator = numberOr(read("运营商"), 0);
}

void TProxyInfo::SaveToDatabase() const
{
    if (const auto params = UserParamServices.get()) {
        // Only the last write passes save as true, so the store is asked to save once, after all
        // seven values are set. A new setting belongs before that last one.
        const auto write = [&](const char* name, const QString& value, bool save) {
            params->SetParamValue(section, QString::fromUtf8(name), value, save);
        };
        write("使用代理", flag(UseProxy), false);
        write("代理地址", Address, false);
        write("代理端口", QString::number(Port), false);
        write("验证用户", User, false);
        WriteSecretParam(*params, section, QStringLiteral("验证密码"), Password, false);
        write("协议", QString::number(Protocol), false);
        write("运营商", QString::number(Operator), true);
    }
    if (const auto platform = IPlatSrv.get()) {
        // The receiver gets the values by position. Operator is stored but is not part of the
        // message.
        const QStringList values = {flag(UseProxy), QString::number(Protocol), Address, QString::number(Port), User,
                                    Password};
        platform->SendAppMessage(QStringLiteral("Crier"), QStringLiteral("message_proxy"), values.join(u';'), {}, 0, 0);
    }
}

}  // namespace ZorPlugInterface
