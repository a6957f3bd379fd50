/*
 * Builds the work data and configuration folders from the application data path, the given folder
 * name and the product code held by ParamServices. The code is read again on each call, while the
 * application data path is kept in FSysAppDataPath, guarded by FLock.
 */
#include "ZorPlugInterface/SysWorkDataPath.h"

#include "ZorPlugInterface/ServiceGlobals.h"
#include "ZorPlugInterface/ZorAppSrv.h"

#include "classlib/Paths.h"

namespace ZorPlugInterface {
namespace {

// A product code becomes a folder name: it may not leave the product folder.
bool isPlainFolderName(const QString& name)
{
    // An empty code passes because it adds nothing to the path.
    return name.isEmpty() || classlib::safeJoin(QStringLiteral("/"), name).has_value();
}

}  // namespace

TSysWorkDataPath::TSysWorkDataPath(const QString& unused, const QString& folderName)
    : FUnused(unused), FFolderName(folderName)
{
}

QString TSysWorkDataPath::GetSysWorkDataPath()
{
    return classlib::localPath(SysAppDataPath() + FFolderName + GetAppProcCode() + u'\\');
}

QString TSysWorkDataPath::GetSysWorkConfigPath()
{
    return classlib::localPath(SysAppDataPath() + FFolderName + GetAppProcCode() + QStringLiteral("\\Config\\"));
}

QString TSysWorkDataPath::GetAppProcCode()
{
    const auto params = ParamServices.get();
    if (!params)
        return {};
    const QString code = params->GetParamValue(QStringLiteral("主系统"), QStringLiteral("产品代码")).trimmed();
    if (isPlainFolderName(code))
        return code;
    WriteDebug(QStringLiteral("产品代码 \"%1\" is no folder name; the product folder is used without it").arg(code));
    return {};
}

QString TSysWorkDataPath::SysAppDataPath()
{
    const std::lock_guard lock(FLock);
    // An empty answer is not kept, so the next call asks TZorAppSrv again.
    if (FSysAppDataPath.isEmpty())
        FSysAppDataPath = TZorAppSrv::SysAppDataPath();
    return FSysAppDataPath;
}

}  // namespace ZorPlugInterface
