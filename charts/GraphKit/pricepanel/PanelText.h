#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QRect>

#include <cstdint>

class QPainter;

// Text routines both price-panel forms draw with.
namespace GraphKit {

class GRAPHKIT_EXPORT TPanelText {
public:
    // value right-aligned at x, top at y, in "System" 12: whole up to ±100000, beyond that as a
    // two-part number with 万/亿 and decimalCount decimals.
    static void DrawIntegerValue(QPainter& canvas, std::int64_t x, std::int64_t y, std::int64_t value,
                                 ZorControl::TColor color, int decimalCount);
    // "↑" (up) or "↓" at (x, y) in bold "宋体" 9.
    static void DrawArrow(QPainter& canvas, int x, int y, ZorControl::TColor color, bool up);
    // rect shrunk by 1 on every side, filled with the panel colour.
    static void FillCanvasBack(QPainter& canvas, const QRect& rect, ZorControl::TColor panelColor);
};

}  // namespace GraphKit
