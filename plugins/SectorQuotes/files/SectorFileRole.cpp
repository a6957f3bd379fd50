#include "SectorQuotes/files/SectorFileRole.h"

namespace SectorQuotes {

TSectorFileRole::TSectorFileRole(const TSectorFileRoleSettings& settings)
{
    SetComponentName(settings.ComponentName);
    SetDownFailTips(false);
    SetDownWaitTips(false);
    SetDownWaitStartTime(500);
    SetDownWaitTimeOut(20000);
    SetIsCompress(true);
    SetDefaultPath(QStringLiteral("\\"));
    SetIsStream(settings.IsStream);
    if (settings.LocalDirType)
        SetLocalDirType(*settings.LocalDirType);
}

// The owner's handlers must not run while the owner goes.
TSectorFileRole::~TSectorFileRole()
{
    StopEvents();
}

}  // namespace SectorQuotes
