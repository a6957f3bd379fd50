#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QString>

#include <mutex>

namespace ZorPlugInterface {

// The product's data and configuration folders below the common
// application-data folder: <data root>/<folder name><product code>/ and its
// Config/ folder. The product code is the parameter "产品代码" of the main
// section of ParamServices, read on every call. Paths end with '/'.
class ZORPLUGINTERFACE_EXPORT TSysWorkDataPath : public ISysWorkDataPath {
public:
    // folderName is the product folder with its trailing delimiter, e.g. "ZorSoft\".
    // The first text is kept for callers that pass one and is not used.
    TSysWorkDataPath(const QString& unused, const QString& folderName);

    QString GetSysWorkDataPath() override;
    QString GetSysWorkConfigPath() override;
    // Trimmed; empty when the parameter is missing or is no plain folder name.
    QString GetAppProcCode();
    // The common application-data folder, ending with '/'; looked up once.
    QString SysAppDataPath();

private:
    QString FUnused;
    QString FFolderName;
    QString FSysAppDataPath;
    std::mutex FLock;
};

}  // namespace ZorPlugInterface
