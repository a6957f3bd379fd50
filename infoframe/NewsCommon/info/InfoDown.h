#pragma once

#include "NewsCommon_export.h"

#include <QString>
#include <QVariant>

// The information service's synchronous file road. It keeps no cache: every
// file a page needs goes to the server through the page's own download role.
namespace NewsCommon {

class NEWSCOMMON_EXPORT TInfoDown {
public:
    virtual ~TInfoDown() = default;

    // Whether the remote file is at hand in the local one (by default under
    // InfoXmlPath() at its server path); false: nothing is kept or fetched here.
    virtual bool OptimizeCallRemoteFile(const QString& remoteFile, bool flag, const QString& localFile, int timeOut);
    // The data packet of the key's file when OptimizeCallRemoteFile has it at
    // hand; null otherwise. A key that names no plain server path gives null.
    virtual QVariant SendText(const QString& key);
};

// The process's instance; null outside InstallInfoDown and UnInstallInfoDown.
NEWSCOMMON_EXPORT TInfoDown* InfoDown();
NEWSCOMMON_EXPORT void InstallInfoDown();
NEWSCOMMON_EXPORT void UnInstallInfoDown();

}  // namespace NewsCommon
