#pragma once

#include "GraphKit_export.h"

#include <QString>

#include <array>

// The K-line graph's names: its area modes and bar styles as the menus show
// them, and the indicators that need level-2 data.
namespace GraphKit {

// Indexed by TKLineDisplayMode (kdmKVT .. kdmT).
GRAPHKIT_EXPORT extern const std::array<const char16_t*, 5> KLineDisplayModeNames;
// Indexed by TKLineType.
GRAPHKIT_EXPORT extern const std::array<const char16_t*, 3> KLineTypeNames;

// Whether the indicator is one of the twelve level-2 indicators; case-sensitive.
GRAPHKIT_EXPORT bool IsL2TechName(const QString& name);

}  // namespace GraphKit
