/*
 * Builds the product's folder paths from the data root, the product folder and the product code;
 * nothing is created on disk here. The root is cached under a lock, while the code is read again
 * for each path, so a changed code shows in the next answer.
 */
#include "ZorPlugInterface/product/SysWorkDataPath.h"

#include <QDir>

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "classlib/Paths.h"

namespace ZorPlugInterface {
namespace {

// A product code becomes a folder name: it may not leave the product folder.
bool isPlainFolderName(const QString& name)
{
    return name.isEmpty() || classlib::safeJoin(QStringLiteral("/"), name).has_value();
}

}  // namespace

TSysWorkDataPath::TSysWorkDataPath(const QString& unused, const QString& folderName)
    : FUnused(unused), FFolderName(folderName)
{
}

namespace {

// A folder with one trailing '/', whatever separators the parts brought.
QString folderPath(const QString& path)
{
    // cleanPath drops a trailing '/' and doubled ones, so the one added here stays single, also
    // when an empty code leaves "ZorSoft//Config".
    return QDir::cleanPath(classlib::localPath(path)) + u'/';
}

}  // namespace

QString TSysWorkDataPath::GetSysWorkDataPath()
{
    return folderPath(SysAppDataPath() + FFolderName + GetAppProcCode());
}

QString TSysWorkDataPath::GetSysWorkConfigPath()
{
    return folderPath(SysAppDataPath() + FFolderName + GetAppProcCode() + QStringLiteral("/Config"));
}

QString TSysWorkDataPath::GetAppProcCode()
{
    const QString code = MainParamValue(QStringLiteral("产品代码")).trimmed();
    if (isPlainFolderName(code))
        return code;
    WriteDebug(QStringLiteral("产品代码 \"%1\" is no folder name; the product folder is used without it").arg(code));
    return {};
}

QString TSysWorkDataPath::SysAppDataPath()
{
    const std::lock_guard lock(FLock);
    // An empty answer is not kept as found: the next call looks again.
    if (FSysAppDataPath.isEmpty())
        FSysAppDataPath = TZorAppSrv::SysAppDataPath();
    return FSysAppDataPath;
}

}  // namespace ZorPlugInterface
