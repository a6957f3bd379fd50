#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/tech/draw/TechAxis.h"

#include <QRect>

// The indicator pane's full redraw into its off-screen bitmap.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// One full redraw for the client rectangle into pane.Bitmap: background,
// frame, date strip (Hooks.DrawDate), then the layout's drawing; afterwards,
// with no painter open on the bitmap, Hooks.FinishRedraw (cursor, read-outs,
// copy to the screen). The widget calls it only while visible. False, leaving
// the last picture, when ViewEndPos is not below the bar count or the
// rectangle is empty.
ZORCONTROL_EXPORT bool DrawInterface(TTechPaneData& pane, const QRect& client);

// The frame: the value axis line at L0, the right edge and the bottom of the
// plot in Color_Border, the left edge in Color_GridColor.
ZORCONTROL_EXPORT void DrawFrame(QPainter& canvas, const TTechPaneData& pane);

}  // namespace ZorControl::TechDraw
