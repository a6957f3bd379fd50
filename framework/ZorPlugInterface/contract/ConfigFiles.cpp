/*
 * Opens an ini file below the work configuration folder after checking that it exists.
 */
#include "ZorPlugInterface/contract/ConfigFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/Paths.h"

#include <QFileInfo>

namespace ZorPlugInterface {

std::optional<classlib::IniFile> OpenConfigIni(const QString& fileName)
{
    const auto paths = SysWorkDataPath.get();
    if (!paths)
        return std::nullopt;
    const QString path = classlib::localPath(paths->GetSysWorkConfigPath() + fileName);
    // A directory of that name is refused as well, since isFile is false for it.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return classlib::IniFile(path);
}

}  // namespace ZorPlugInterface
