#pragma once

#include "GraphKit_export.h"

#include "GraphKit/techparam/TechParamData.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>

class QPainter;

// The K-line graph's indicator area, drawn once per paint for the indicator
// shown: its value axis, title line, the marks of its row and the warm-up
// published as MinIndiPos; or the not-available picture.
namespace GraphKit {

struct TTechPaneContext;

// Draws the area and fills pane.MinIndiPos (and the range, for the names that
// set their own). Sets GDDEXYZStep as it goes. Nothing thrown leaves it: an
// error is reported and the area keeps what was drawn.
GRAPHKIT_EXPORT void DrawTech(QPainter& canvas, TTechPaneContext& pane) noexcept;

// value as "%.3f" in bold, ending 4 pixels left of the area, its top at y;
// with tick a tick from 6 pixels left of the area to its edge.
GRAPHKIT_EXPORT void DrawTechAreaZero(QPainter& canvas, const TTechPaneContext& pane, int y, ZorControl::TColor color,
                                      float value, bool tick);

// FullName, then ": (" with the value items separated by "," and ")" when it has any.
GRAPHKIT_EXPORT QString TechTitleText(const TTechParamData& entry);

}  // namespace GraphKit
