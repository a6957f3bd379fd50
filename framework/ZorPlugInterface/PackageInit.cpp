#include "ZorPlugInterface/PackageInit.h"

#include "ZorPlugInterface/DatabaseProc.h"
#include "ZorPlugInterface/DownServices.h"
#include "ZorPlugInterface/HotKeyManageUnit.h"
#include "ZorPlugInterface/NoticeBus.h"
#include "ZorPlugInterface/PlugInServices.h"
#include "ZorPlugInterface/ServiceGlobals.h"
#include "ZorPlugInterface/ZorAppSrv.h"
#include "ZorPlugInterface/ZorMenuInterface.h"
#include "ZorPlugInterface/ZorPlugLog.h"

namespace ZorPlugInterface {

void InitZorPlugInterface()
{
    InitMenuInterface();
    InitNoticeBus();
    CreateZorLogSrv();
    GetSysPlugInPackages();
    CreateHotKeyManage();
}

void FinalZorPlugInterface()
{
    DataProcDmFinal();
    // The key receivers belong to packages, whose code must still be loaded.
    FreeHotKeyManage();
    // The login modules tell the login plug-in, which must still be assigned.
    DownServicesFinal();
    // Services a package assigned are released while its code is still loaded.
    ReleaseServiceVariables();
    FinalMenuInterface();
    FreePlugInPackages();
    FZorAppSrv().reset();
    FreeZorLogSrv();
    FinalNoticeBus();
}

}  // namespace ZorPlugInterface
