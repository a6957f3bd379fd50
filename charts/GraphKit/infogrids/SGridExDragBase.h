#pragma once

#include "GraphKit_export.h"
#include "GraphKit/gridbase/SGridExBase.h"

#include <QPoint>

namespace GraphKit {

// A framed list grid that the user drags about its parent by its first row.
// A press on that row (where it shows the hand cursor) starts moving the grid
// with the pointer, as a window's move loop would; the release that ends the
// move belongs to the move, so FDragging stays set until the pointer leaves
// the title, and owners leave the grid where the user put it meanwhile.
class GRAPHKIT_EXPORT TSGridExDragBase : public TSGridExBase {
public:
    explicit TSGridExDragBase(QWidget* parent = nullptr);

    bool GetDragFlag() const { return FDragging; }
    void SetDragFlag(bool value) { FDragging = value; }

    // The frame colour of the current colour set.
    static TColor FrameColor();

protected:
    void DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool FDragging = false;

private:
    bool showsHandCursor() const;
    // The part of the title row that takes the grid along.
    bool inDragHandle(QPoint at) const;
    void trackTitle(QPoint at);
    void moveWithPointer(QPoint globalAt);

    bool moving_ = false;
    QPoint pressGlobal_;
    QPoint startPos_;
};

}  // namespace GraphKit
