#pragma once

// What the package's tests share: a work data folder of their own and the
// debug lines written meanwhile.
#include "ServiceFakes.h"

#include <QTemporaryDir>

#include <memory>

namespace newscommontest {

class WorkFolder {
public:
    QString path(const QString& relative) const { return folder.filePath(relative); }

    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();

private:
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path())};
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> debugAssigned_{ZorPlugInterface::DebugServers, debug};
};

}  // namespace newscommontest
