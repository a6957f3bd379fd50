/*
 * Looks up a text value in Registry.ini, which stands in for the Windows registry. Root and key
 * are joined into one section name, and the file's sections are searched for it. The value is then
 * read under the spelling found there and cut at its first NUL.
 */
#include "ZorShare100/Registry.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <algorithm>

namespace ZorShare100 {
namespace {

QString rootName(TRegistryRoot root)
{
    switch (root) {
    case TRegistryRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case TRegistryRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case TRegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case TRegistryRoot::Users: return QStringLiteral("HKEY_USERS");
    case TRegistryRoot::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    return {};
}

QString withBackslashes(QString keyPath)
{
    return keyPath.replace(u'/', u'\\');
}

QString sectionName(TRegistryRoot root, const QString& key)
{
    // Slashes are converted first, so a leading '/' is dropped as well: LocalMachine with
    // "/Software/X" gives "HKEY_LOCAL_MACHINE\Software\X".
    QString relative = withBackslashes(key);
    if (relative.startsWith(u'\\'))
        relative.remove(0, 1);
    return rootName(root) + u'\\' + relative;
}

QString upToNul(const QString& value)
{
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    return nul < 0 ? value : value.left(nul);
}

}  // namespace

QString RegReadStringDef(TRegistryRoot root, const QString& key, const QString& name, const QString& defaultValue)
{
    const classlib::IniFile registry(classlib::zorSoftFolder() + QStringLiteral("/Registry.ini"));
    const QString wanted = sectionName(root, key);
    const QStringList sections = registry.sections();
    // Sections are compared one by one because the file may spell the key with slashes or in
    // another letter case; the first match wins.
    const auto section = std::ranges::find_if(sections, [&](const QString& candidate) {
        return withBackslashes(candidate).compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (section == sections.end() || !registry.valueExists(*section, name))
        return defaultValue;
    return upToNul(registry.readString(*section, name, defaultValue));
}

}  // namespace ZorShare100
