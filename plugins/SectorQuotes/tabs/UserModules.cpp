/*
 * Reads and writes the list of the user's boards in an ini file. UserModuleFile supplies the path
 * and the other functions take it as a parameter, answering an empty path with an empty result or
 * false. Each call opens the file anew and nothing is cached here.
 */
#include "SectorQuotes/tabs/UserModules.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"

namespace SectorQuotes {

namespace {

const QString UserModulesSection = QStringLiteral("DefineModuleList");

}  // namespace

QString UserModuleFile()
{
    // The folder and the file name are joined without a separator, so the folder path has to end
    // in one.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkConfigPath() + QStringLiteral("DefineModule_New.ini") : QString();
}

TDefineModuleList ReadDefineModuleList(const QString& file)
{
    TDefineModuleList modules;
    if (file.isEmpty())
        return modules;
    for (const QString& line : classlib::IniFile(file).sectionValues(UserModulesSection)) {
        // Only the first equals sign splits: "A=b=c" gives the name A and the group "b=c". A line
        // without one becomes a name with an empty group.
        const qsizetype equals = line.indexOf(u'=');
        modules.push_back(equals < 0 ? TDefineModule{line, QString()}
                                     : TDefineModule{line.left(equals), line.mid(equals + 1)});
    }
    return modules;
}

bool WriteDefineModuleList(const QString& file, const TDefineModuleList& modules)
{
    if (file.isEmpty())
        return false;
    classlib::IniFile ini(file);
    // Without this, entries that were removed or renamed would stay in the section.
    ini.eraseSection(UserModulesSection);
    for (const TDefineModule& module : modules)
        ini.writeString(UserModulesSection, module.ModuleName, module.ShortName);
    return ini.updateFile();
}

QString ModuleGroupOf(const QString& file, const QString& name)
{
    return file.isEmpty() || name.isEmpty() ? QString()
                                            : classlib::IniFile(file).readString(UserModulesSection, name, QString());
}

QString ReadL2PickModuleName(const QString& file)
{
    if (file.isEmpty())
        return {};
    const QStringList keys = classlib::IniFile(file).keys(QStringLiteral("L2NowPick"));
    return keys.isEmpty() ? QString() : keys.first();
}

}  // namespace SectorQuotes
