/*
 * Looks up overrides in one ini file and falls back to a default wherever the file gives no usable
 * value.
 */
#include "classlib/SecuritySettings.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

namespace classlib {
namespace {

// 64 bits wide, so that the product in limitInBytes is too: 2048 MiB is 2147483648 bytes, one more
// than a 32-bit int holds.
constexpr qint64 kMiB = 1024 * 1024;

qint64 limitInBytes(const IniFile& settings, const QString& key, int defaultMiB)
{
    const int configured = settings.readInteger(QStringLiteral("Limits"), key, defaultMiB);
    return (configured > 0 ? configured : defaultMiB) * kMiB;
}

}  // namespace

QString securitySettingsPath()
{
    return zorSoftFolder() + QStringLiteral("/Security.ini");
}

QString securitySetting(const QString& name, const QString& shippedDefault)
{
    const QString value = IniFile(securitySettingsPath()).readString(QStringLiteral("Keys"), name, QString());
    // A key set to nothing counts as not set, so an override cannot be empty.
    return value.isEmpty() ? shippedDefault : value;
}

InflationLimits inflationLimits()
{
    const IniFile settings(securitySettingsPath());
    // Filled by position: the order must stay that of the fields in InflationLimits.
    return {limitInBytes(settings, QStringLiteral("MaxInflatedStreamMiB"), 256),
            limitInBytes(settings, QStringLiteral("MaxInflatedEntryMiB"), 512),
            limitInBytes(settings, QStringLiteral("MaxInflatedArchiveMiB"), 2048),
            limitInBytes(settings, QStringLiteral("MaxInflatedTextMiB"), 64)};
}

}  // namespace classlib
