#pragma once

#include "ZorPlugInterface_export.h"

// What loading and unloading the package sets up and tears down. The host
// assigns ParamServices first, then calls InitZorPlugInterface once on the
// main thread; FinalZorPlugInterface undoes it in reverse order at shutdown.
namespace ZorPlugInterface {

ZORPLUGINTERFACE_EXPORT void InitZorPlugInterface();
ZORPLUGINTERFACE_EXPORT void FinalZorPlugInterface();

}  // namespace ZorPlugInterface
