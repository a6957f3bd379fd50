#include "ZorPlugInterface/packages/PackageInit.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/login/DownServices.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorPlugInterface/packages/NoticeBus.h"
#include "ZorPlugInterface/packages/PlugInServices.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"
#include "ZorPlugInterface/ui/ZorMenuInterface.h"
#include "ZorPlugInterface/product/ZorPlugLog.h"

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
