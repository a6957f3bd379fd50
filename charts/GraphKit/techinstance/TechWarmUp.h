#pragma once

#include "GraphKit/techparam/TechParamData.h"
#include "GraphKit_export.h"

#include <cstdint>

namespace GraphKit {

// The bars an indicator needs before its lines mean anything, from its
// parameter entry: the K-line model leaves them out of the indicator's range.
GRAPHKIT_EXPORT std::int32_t TechWarmUpCount(const TTechParamData& entry);

}  // namespace GraphKit
