#include "ZorPlugInterface/PackageInit.h"

#include "ZorPlugInterface/DatabaseProc.h"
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
}

void FinalZorPlugInterface()
{
    DataProcDmFinal();
    // Services a package assigned are released while its code is still loaded.
    ReleaseServiceVariables();
    FinalMenuInterface();
    FreePlugInPackages();
    FZorAppSrv().reset();
    FreeZorLogSrv();
    FinalNoticeBus();
}

}  // namespace ZorPlugInterface
