#pragma once

#include "GraphKit_export.h"

#include <Qt>

#include <cstdint>

// The screen cursors the K-line graph chooses, by the identifiers its hosts
// know, and their Qt shapes.
namespace GraphKit::KLineCursorShapes {

inline constexpr std::int16_t Default = 0;
inline constexpr std::int16_t HorizontalResize = -9;
inline constexpr std::int16_t VerticalSplit = -15;
inline constexpr std::int16_t Hand = -21;
inline constexpr std::int16_t FourWayMove = -22;
inline constexpr std::int16_t Cross = -3;

// The arrow for an identifier not listed above.
GRAPHKIT_EXPORT Qt::CursorShape QtCursorShape(std::int16_t id);

}  // namespace GraphKit::KLineCursorShapes
