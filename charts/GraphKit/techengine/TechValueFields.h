#pragma once

#include "GraphKit/techengine/TechCalcEngine.h"
#include "GraphKit_export.h"

#include <vector>

namespace GraphKit {

using TBarField = float THisDataItem::*;

// One bar field of every bar, oldest first.
GRAPHKIT_EXPORT std::vector<float> GetFieldArray(const THisData& bars, TBarField field);

// One bar field by its selector ("Close", "Open", "High", "Low", "Amount",
// "Volume", exact case); any other selector gives zeros.
GRAPHKIT_EXPORT std::vector<float> GetFieldArray(const THisData& bars, const QString& selector);

// Sets values to lineCount lines of count values, keeping what is present and
// filling new positions with 0.
GRAPHKIT_EXPORT void SizeTechValue(TTechValue& values, std::size_t lineCount, std::size_t count);

}  // namespace GraphKit
