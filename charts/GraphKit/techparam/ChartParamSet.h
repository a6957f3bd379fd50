#pragma once

#include "GraphKit/techparam/TechParamData.h"
#include "GraphKit_export.h"

#include "ZorControl/kline/klinedata/KLineData.h"

namespace GraphKit {

// The parameter store's entries as the chart controls take them: the values
// of the numbered items, the titles of the line labels and the axis kind.
GRAPHKIT_EXPORT ZorControl::TTechParamSet ChartParamSet(const TTechParamSet& set);

}  // namespace GraphKit
