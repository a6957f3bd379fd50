#pragma once

#include "GraphKit_export.h"

#include <QImage>
#include <QPainter>

namespace GraphKit {

// The two red arrows a list grid's title shows beside its sort column: the
// up arrow in the left half of one 14 x 6 picture, the down arrow in the right.
class GRAPHKIT_EXPORT TSortArrows {
public:
    static constexpr int Width = 7;
    static constexpr int Height = 6;

    TSortArrows();

    const QImage& Picture() const { return picture_; }
    // One arrow with its top-left corner at (x, y); the picture's background stays transparent.
    void Draw(QPainter& canvas, int x, int y, bool up) const;

private:
    QImage picture_;
};

}  // namespace GraphKit
