#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/tech/draw/TechAxis.h"

#include <QString>

#include <vector>

class QPainter;

// The value axis of the K-line graph's indicator area, by the entry's axis
// kind: labels right-aligned 4 pixels left of the area, dotted guide lines
// across it. ZorControl's indicator pane has an axis of the same kinds laid out
// around its title row and date strip (its TechAxis); the plus/minus 100 levels
// and the label painting are shared with it.
namespace GraphKit {

struct TTechPaneContext;

// A dotted guide line (one pixel in four) from X1 to X2.
struct TAxisGuide {
    int X1 = 0;
    int X2 = 0;
    int Y = 0;
    ZorControl::TColor Color = 0;
};

struct TTechAxis {
    std::vector<TAxisGuide> Guides;
    std::vector<ZorControl::TechDraw::TAxisLabel> Labels;
};

// "f" or empty and "d": thirds; "p" and "-p": percent; "p100": plus/minus
// 100; "out_market": linkage; "major_hold" and "person_hold": three labels;
// any other kind: nothing.
GRAPHKIT_EXPORT TTechAxis TechAxisOf(const TTechPaneContext& pane, const QString& kind);
// Selects "Arial" 9, then draws the guides and the labels.
GRAPHKIT_EXPORT void DrawTechCoor(QPainter& canvas, const TTechPaneContext& pane, const QString& kind);

}  // namespace GraphKit
