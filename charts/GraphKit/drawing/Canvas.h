#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The chart base's free drawing routines, in the argument order its graphs
// and the plug-ins built on them use. They draw with the painter's pen, brush
// and font and leave them changed. Lines leave out their end pixel.
namespace GraphKit {

using ZorControl::TColor;

GRAPHKIT_EXPORT void Line(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color);
GRAPHKIT_EXPORT void HorzLine(QPainter& canvas, int x1, int y, int x2, TColor color);
GRAPHKIT_EXPORT void VertLine(QPainter& canvas, int x, int y1, int y2, TColor color);
// The outline in color, the inside in the painter's brush; covers x1..x2 - 1, y1..y2 - 1.
GRAPHKIT_EXPORT void FrameRect(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color);
GRAPHKIT_EXPORT void DotFrameEllipse(QPainter& canvas, int x1, int y1, int x2, int y2, TColor color);
// Fills rect and leaves the painter without a brush.
GRAPHKIT_EXPORT void FillRect(QPainter& canvas, const QRect& rect, TColor color);
// Dots every gap + 4 pixels from the smaller x to the larger, both included.
GRAPHKIT_EXPORT void DotHorzLine(QPainter& canvas, int x1, int y, int x2, TColor color, int gap);
// Dots from y1 down while y <= y2: every gap + 4 pixels, and for the T form every gap + 1.
GRAPHKIT_EXPORT void DotVertLine(QPainter& canvas, int x, int y1, int y2, TColor color, int gap);
GRAPHKIT_EXPORT void DotVertLineT(QPainter& canvas, int x, int y1, int y2, TColor color, int gap);
// Text with its top at y, ending at x.
GRAPHKIT_EXPORT void TextOutRight(QPainter& canvas, int x, int y, const QString& text);
// Text with its top at y, starting at x1 + (x2 - x1 - width) / 2.
GRAPHKIT_EXPORT void TextOutMiddle(QPainter& canvas, int x1, int x2, int y, const QString& text);
// An arrow whose tip is (x, y), pointing right or left, with a 10-pixel shaft.
GRAPHKIT_EXPORT void DrawArrow(QPainter& canvas, int x, int y, bool right, TColor color);
// Tiles picture from the canvas origin over rect.
GRAPHKIT_EXPORT void DrawBackground(QPainter& canvas, const QRect& rect, const QImage& picture);
// An 8-pixel frame around rect, 4 pixels off it, cut from a skin picture with
// 8-pixel corners; the skin's $FF00FF pixels stay transparent.
GRAPHKIT_EXPORT void FrameControl(QPainter& canvas, const QRect& rect, const QImage& skin);

}  // namespace GraphKit
