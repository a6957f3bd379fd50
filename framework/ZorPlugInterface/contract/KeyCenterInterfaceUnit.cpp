/*
 * Defines the one KeyCodeServices variable that the header declares extern.
 */
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"

namespace ZorPlugInterface {

ServiceVariable<IKeyCodeServices> KeyCodeServices;

}  // namespace ZorPlugInterface
