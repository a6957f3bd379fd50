/*
 * Asks the host's services afresh on each call, so a service that appears or goes later is noticed
 * without any cached state.
 */
#include "SectorQuotes/package/HostFacts.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace SectorQuotes {

QString HostCurrentCode()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

QString HostWorkDataFolder()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    return paths ? paths->GetSysWorkDataPath() : QString();
}

}  // namespace SectorQuotes
