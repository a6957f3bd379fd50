#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>

#include <array>
#include <functional>

class QPainter;

namespace GraphKit {

using ZorControl::TColor;

// The edge between two neighbouring tabs, or before the first and after the last.
enum TEdgeType {
    etNone,
    etFirstIsSel,
    etFirstNotSel,
    etLastIsSel,
    etLastNotSel,
    etNotSelToSel,
    etSelToNotSel,
    etNotSelToNotSel
};

// The four edge images, in the order they are made.
enum TEdgePart { epSelectedLeft, epUnselectedLeft, epSelectedRight, epUnselectedRight };

// The slanted sides of the indicator strip's trapezoid tabs: four images 9
// pixels wide and as high as the drawn tabs, transparent around the shape.
// They are remade whenever the height or a colour they are drawn in changes.
class GRAPHKIT_EXPORT TTabEdges {
public:
    static constexpr int EdgeWidth = 9;

    void Prepare(int height, TColor frameColor, TColor backColor);
    // Draws the images of the edge type with their top-left corner at (x, 1).
    void Draw(QPainter& canvas, TEdgeType type, int x) const;

private:
    void make();

    std::array<QImage, 4> images_;
    int height_ = -1;
    TColor frameColor_ = 0;
    TColor backColor_ = 0;
};

// The edge before a visible tab: the first tab's own, else the one between
// it and the tab before it.
GRAPHKIT_EXPORT TEdgeType EdgeBefore(bool first, bool selected, bool previousSelected);

// How far beyond each end a slanted tab is hit: 3 pixels in the upper half
// of the tab band, 4 in the lower.
constexpr int SlantedTabTolerance(int y, int tabHeight)
{
    return y < tabHeight / 2 ? 3 : 4;
}

// A trapezoid tab of the indicator strip and the composite strip: from x to
// right, the tab band height high.
struct TSlantedTab {
    int x = 0;
    int right = 0;
    int height = 0;
    TEdgeType before = etNone;
    bool last = false;
    bool selected = false;
};

// Draws the tab's edges, fills its body, lets caption draw on it and rules
// the frame line along its bottom and, unselected, along its top.
GRAPHKIT_EXPORT void PaintSlantedTab(QPainter& canvas, const TTabEdges& edges, const TSlantedTab& tab,
                                     TColor body, TColor frame, const std::function<void()>& caption);

}  // namespace GraphKit
