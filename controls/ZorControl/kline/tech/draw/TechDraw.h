#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QRect>
#include <QString>

class QPainter;

// The indicator pane's full redraw into its off-screen bitmap.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// One full redraw for the client rectangle into pane.Bitmap: background,
// frame, date strip (Hooks.DrawDate), then the layout's drawing; afterwards,
// with no painter open on the bitmap, Hooks.FinishRedraw (cursor, read-outs,
// copy to the screen). The widget calls it only while visible. False, leaving
// the last picture, when ViewEndPos is not below the bar count.
ZORCONTROL_EXPORT bool DrawInterface(TTechPaneData& pane, const QRect& client);

// The value axis for a scale attribute ("f", "d", "p", "-p", "p100",
// "out_market", "major_hold", "person_hold"; any other draws nothing).
ZORCONTROL_EXPORT void DrawTechCoor(QPainter& canvas, const TTechPaneData& pane, const QString& attr);

// value as "%.3f" in bold, right-aligned at L0 - 4 with its top at y; with
// tick a line from L0 - 6 to L0 at y.
ZORCONTROL_EXPORT void DrawTechAreaZero(QPainter& canvas, const TTechPaneData& pane, int y, TColor color, bool tick,
                                        float value);

}  // namespace ZorControl::TechDraw
