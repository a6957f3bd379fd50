#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/paint/detail/Colors.h"

#include <QImage>

#include <array>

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

}  // namespace GraphKit
