/*
 * Builds the short-line role over the queue returned by ShortLineQueue(). Uninstalling sends
 * SendCommand(false) while the role still exists, then destroys it and empties the queue last.
 */
#include "IntradayChartL2/package/ShortLineRoles.h"

#include "IntradayChartL2/shortline/ShortLineQueue.h"
#include "IntradayChartL2/shortline/ShortLineRole.h"

namespace IntradayChartL2 {

void InstallRoles()
{
    HQ_SHORTRVL2DownDataRole = std::make_unique<THQ_SHORTRVL2DownDataRole>(ShortLineQueue());
}

void UnInstallRoles()
{
    if (HQ_SHORTRVL2DownDataRole)
        HQ_SHORTRVL2DownDataRole->SendCommand(false);
    HQ_SHORTRVL2DownDataRole.reset();
    ShortLineQueue().Clear();
}

}  // namespace IntradayChartL2
