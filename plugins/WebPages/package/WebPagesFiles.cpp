#include "WebPages/package/WebPagesFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ProductVersion.h"

#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>

namespace WebPages {

QString ReadIni(const QString& fileName, const QString& key, int kind)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return {};
    const QString path = classlib::localPath(paths->GetSysWorkConfigPath() + fileName);
    if (!QFileInfo(path).isFile())
        return {};
    switch (kind) {
    case ikContestPage:
        return classlib::IniFile(path).readString(QStringLiteral("炒股大赛"), key, QString());
    case ikReportedVersion:
        return ZorPlugInterface::ReportedVersion(ZorPlugInterface::UpgradeVersion());
    default:
        return {};
    }
}

}  // namespace WebPages
