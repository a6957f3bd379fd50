/*
 * Defines the global service variable typed for the IKeyCodeServices interface.
 */
#include "ZorPlugInterface/KeyCenterInterfaceUnit.h"

namespace ZorPlugInterface {

ServiceVariable<IKeyCodeServices> KeyCodeServices;

}  // namespace ZorPlugInterface
