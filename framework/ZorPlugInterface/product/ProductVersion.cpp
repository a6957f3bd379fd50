/*
 * Cuts the installed version out of an update record and shortens version texts to two parts, by
 * plain text search with no check that the parts are numbers.
 */
#include "ZorPlugInterface/product/ProductVersion.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/IniFile.h"

namespace ZorPlugInterface {

QString UpgradeVersion()
{
    const auto paths = SysWorkDataPath.get();
    if (!paths)
        return {};
    const classlib::IniFile ini(paths->GetSysWorkConfigPath() + QStringLiteral("Upgrade.ini"));
    const QString lastDate = ini.readString(QStringLiteral("Upgrade"), QStringLiteral("LastDate"), QString());
    const qsizetype marker = lastDate.indexOf(QStringLiteral("(V"));
    if (marker < 0)
        return {};
    const QString rest = lastDate.mid(marker + 2);
    // chopped(1) needs at least one character, so a record that ends in "(V" is answered with the
    // empty rest.
    return rest.isEmpty() ? rest : rest.chopped(1);
}

QString MajorMinorVersion(const QString& version)
{
    const qsizetype firstDot = version.indexOf(u'.');
    if (firstDot < 0)
        return version;
    const qsizetype secondDot = version.indexOf(u'.', firstDot + 1);
    return version.left(secondDot < 0 ? version.size() : secondDot);
}

QString ReportedVersion(const QString& version)
{
    const qsizetype firstDot = version.indexOf(u'.');
    // Without a "." firstDot is -1: this takes the whole text, and left(0) below adds nothing.
    const QString minorAndRest = version.mid(firstDot + 1);
    const qsizetype secondDot = minorAndRest.indexOf(u'.');
    return version.left(firstDot + 1) + (secondDot < 0 ? QString() : minorAndRest.left(secondDot));
}

}  // namespace ZorPlugInterface
