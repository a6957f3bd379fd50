#pragma once

// A per-user parameter store in a test folder, assigned for one test, and the
// configuration folder with its WebInfo.txt.
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "palettehub/ParamServices.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace statusbartest {

class UserParamsFolder {
public:
    UserParamsFolder()
        : params_(ZorPlugInterface::UserParamServices, Open()),
          paths_(ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder_.path()))
    {
    }

    // The store as a restarted terminal opens it.
    void Reopen() { ZorPlugInterface::UserParamServices.set(Open()); }
    palettehub::IPlugInParamServices& Params() const { return *ZorPlugInterface::UserParamServices.get(); }
    void WriteWebInfo(const QByteArray& text) const
    {
        QDir(folder_.path()).mkpath(QStringLiteral("Config"));
        testsupport::writeFile(folder_.path() + QStringLiteral("/Config/WebInfo.txt"), text);
    }

private:
    std::shared_ptr<palettehub::IPlugInParamServices> Open() const
    {
        return std::make_shared<palettehub::TParamServices>(folder_.path() + QStringLiteral("/ZorUser.dat"));
    }

    QTemporaryDir folder_;
    servicefakes::Assigned<palettehub::IPlugInParamServices> params_;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_;
};

}  // namespace statusbartest
