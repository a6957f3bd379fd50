/*
 * Reads one value by kind after opening the named file; a missing file gives an empty string for
 * the version too, although that value comes from UpgradeVersion and not from the opened file.
 */
#include "WebPages/package/WebPagesFiles.h"

#include "ZorPlugInterface/contract/ConfigFiles.h"
#include "ZorPlugInterface/product/ProductVersion.h"

namespace WebPages {

QString ReadIni(const QString& fileName, const QString& key, int kind)
{
    const auto file = ZorPlugInterface::OpenConfigIni(fileName);
    if (!file)
        return {};
    switch (kind) {
    case ikContestPage:
        return file->readString(QStringLiteral("炒股大赛"), key, QString());
    case ikReportedVersion:
        return ZorPlugInterface::ReportedVersion(ZorPlugInterface::UpgradeVersion());
    default:
        return {};
    }
}

}  // namespace WebPages
