/*
 * Passes each error message unchanged to the plug interface's debug output.
 */
#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace ZorControl {

void WriteError(const QString& message)
{
    ZorPlugInterface::WriteDebug(message);
}

}  // namespace ZorControl
