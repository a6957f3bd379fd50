#include "ZorPlugInterface/PackageInit.h"

#include "ZorPlugInterface/NoticeBus.h"
#include "ZorPlugInterface/PlugInServices.h"
#include "ZorPlugInterface/ServiceGlobals.h"
#include "ZorPlugInterface/ZorAppSrv.h"
#include "ZorPlugInterface/ZorPlugLog.h"

namespace ZorPlugInterface {

void InitZorPlugInterface()
{
    InitNoticeBus();
    CreateZorLogSrv();
    GetSysPlugInPackages();
}

void FinalZorPlugInterface()
{
    // Services a package assigned are released while its code is still loaded.
    ReleaseServiceVariables();
    FreePlugInPackages();
    FZorAppSrv().reset();
    FreeZorLogSrv();
    FinalNoticeBus();
}

}  // namespace ZorPlugInterface
