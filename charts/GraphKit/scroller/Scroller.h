#pragma once

#include "ZorControl/general/scroller/Scroller.h"

namespace GraphKit {

// The intraday graph scrolls its tab strip with ZorControl's scroller, the
// one TMinuteVcl uses.
using ZorControl::TScroller;

}  // namespace GraphKit
