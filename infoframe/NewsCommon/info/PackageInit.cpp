/*
 * Counts start-ups against shut-downs, so nested callers share one set of services. At the last
 * exit InfoIntf is dropped before the file service its TakeIntelFile uses.
 */
#include "NewsCommon/info/PackageInit.h"

#include "NewsCommon/info/InfoDown.h"
#include "NewsCommon/info/InfoIntf.h"
#include "NewsCommon/share/InfoClasses.h"

namespace NewsCommon {
namespace {

int starts = 0;

}  // namespace

void NewsCommonInit()
{
    if (starts++ > 0)
        return;
    InstallInfoDown();
    TInfo::InfoIntfObject();
}

void NewsCommonExit()
{
    if (starts == 0 || --starts > 0)
        return;
    InfoIntf.reset();
    UnInstallInfoDown();
    FreeInfoClasses();
}

}  // namespace NewsCommon
