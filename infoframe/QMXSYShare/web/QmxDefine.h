#pragma once

#include "QMXSYShare_export.h"

#include <QString>

namespace QMXSYShare {

// The kinds of content page of the QMX information pages, for the pages that
// name their kind.
enum class TFormPage { fpFWSY, fpYJBG, fpGGPC, fpZZYT, fpYJZS };

// The address of the research-report web server, which the show-more windows
// and the report pages put before a report's path to download it.
class QMXSYSHARE_EXPORT TQmxConfig {
public:
    // Reads the configuration (ReadParams).
    TQmxConfig();

    // "Web"/"YJBG" of WebInfo.txt in the work configuration folder. Without
    // the key, or the file, the built-in default: the reports of the data
    // server the terminal started itself ("YJBG/" below its HTTP port), empty
    // when it started none. The user's file is only read.
    void ReadParams();

    // Ends in "/" when not empty.
    QString ReportBaseURL;
};

// The process's configuration, read when first asked for: the pages ask once
// the host has started its server and loaded them. Main thread.
QMXSYSHARE_EXPORT TQmxConfig& QmxParams();

}  // namespace QMXSYShare
