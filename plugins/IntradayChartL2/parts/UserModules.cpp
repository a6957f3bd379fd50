/*
 * Reads the user's module entries from an ini section into a string list, which is empty while the
 * service that gives the work path is not there.
 */
#include "IntradayChartL2/parts/UserModules.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"

namespace IntradayChartL2 {

QStringList ReadDefineModuleList(const QString& file)
{
    return classlib::IniFile(file).sectionValues(QStringLiteral("DefineModuleList"));
}

QStringList ReadUserDefineModules()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? ReadDefineModuleList(paths->GetSysWorkConfigPath() + QStringLiteral("DefineModule_New.ini"))
                 : QStringList();
}

}  // namespace IntradayChartL2
