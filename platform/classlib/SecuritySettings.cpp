#include "classlib/SecuritySettings.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

namespace classlib {

QString securitySettingsPath()
{
    return zorSoftFolder() + QStringLiteral("/Security.ini");
}

QString securitySetting(const QString& name, const QString& shippedDefault)
{
    const QString value = IniFile(securitySettingsPath()).readString(QStringLiteral("Keys"), name, QString());
    return value.isEmpty() ? shippedDefault : value;
}

}  // namespace classlib
