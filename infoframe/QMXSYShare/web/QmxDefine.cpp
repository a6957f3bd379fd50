/*
 * Works out the base address of the research reports and keeps it for the process. A configured
 * address goes before the one built from the local server, and ReadParams then makes sure that a
 * non-empty result ends in a slash, so a path can be appended directly.
 */
#include "QMXSYShare/web/QmxDefine.h"

#include "ZorPlugInterface/contract/ConfigFiles.h"
#include "ZorShare100/LocalServer.h"

namespace QMXSYShare {
namespace {

const QString WebInfoFile = QStringLiteral("WebInfo.txt");
const QString ReportSection = QStringLiteral("Web");
const QString ReportKey = QStringLiteral("YJBG");
// The folder of the local server's HTTP port that serves the reports.
const QString LocalReportFolder = QStringLiteral("YJBG/");

QString builtInReportBase()
{
    const QString server = ZorShare100::LocalServerHttpBase();
    return server.isEmpty() ? QString() : server + LocalReportFolder;
}

QString configuredReportBase()
{
    const auto webInfo = ZorPlugInterface::OpenConfigIni(WebInfoFile);
    // Asks whether the key exists, not whether it has a value: "YJBG=" yields an empty address and
    // doesn't fall back to the local server.
    if (!webInfo || !webInfo->valueExists(ReportSection, ReportKey))
        return builtInReportBase();
    return webInfo->readString(ReportSection, ReportKey, {});
}

}  // namespace

TQmxConfig::TQmxConfig()
{
    ReadParams();
}

void TQmxConfig::ReadParams()
{
    ReportBaseURL = configuredReportBase();
    if (!ReportBaseURL.isEmpty() && !ReportBaseURL.endsWith(u'/'))
        ReportBaseURL += u'/';
}

TQmxConfig& QmxParams()
{
    // Constructed, and so read, at the first call; later changes to the file or the server address
    // show only after ReadParams is called again.
    static TQmxConfig params;
    return params;
}

}  // namespace QMXSYShare
