#pragma once

#include "ZorControl/general/scroller/Scroller.h"

namespace GraphKit {

// The intraday graph and the indicator strip scroll their tabs with
// ZorControl's scroller, the one TMinuteVcl uses.
using ZorControl::TScroller;

}  // namespace GraphKit
