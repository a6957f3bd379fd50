#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;

// The tags the graphs' cursors write their date, time and value in: a frame
// in RGB(250, 0, 1) around RGB(79, 1, 1), with text in 宋体 9. The intraday
// and the K-line graph draw them; ZorControl's charts fill theirs in
// RGB(0, 0, 129) (CursorLabels, CursorBoxes).
namespace GraphKit {

using ZorControl::TColor;

inline constexpr TColor CursorTagFrameColor = 0x0100FA;
inline constexpr TColor CursorTagFillColor = 0x01014F;

// The frame colour over tag, the fill colour one pixel in.
GRAPHKIT_EXPORT void FillCursorTag(QPainter& canvas, const QRect& tag);
// 宋体 9, no style, the pen in the text colour.
GRAPHKIT_EXPORT void SelectCursorTagFont(QPainter& canvas, TColor color);
// A tag taken off: the form repaints where it stood (nothing without a form
// or for an empty area).
GRAPHKIT_EXPORT void RepaintCursorTagArea(const QPointer<QWidget>& form, const QRect& area);

}  // namespace GraphKit
