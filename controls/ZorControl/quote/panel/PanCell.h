#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"

#include <QRect>

#include <memory>
#include <vector>

namespace ZorControl {

// The right and bottom edges as the panels count them: one past the last
// pixel (QRect's right() and bottom() are the last pixel).
inline int rightOf(const QRect& rect)
{
    return rect.x() + rect.width();
}
inline int bottomOf(const QRect& rect)
{
    return rect.y() + rect.height();
}
// The rectangle from (left, top) up to, not including, (right, bottom).
inline QRect rectLTRB(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// One region of an owner-drawn panel: a rectangle that tells its owner when
// its size changes.
class ZORCONTROL_EXPORT TPanCell {
public:
    enum TBoundKind { bkLeft = 0, bkTop = 1, bkWidth = 2, bkHeight = 3 };

    const QRect& GetBoundsRect() const { return bounds_; }
    // Fires OnResize when the rectangle changes.
    void SetBoundsRect(const QRect& rect);

    // The left, top, width or height; 0 for another kind.
    int GetBound(int kind) const;
    // Left and top move the cell without notice; width and height fire
    // OnResize when they change. Another kind is ignored.
    void SetBound(int kind, int value);

    void SetOnResize(TNotifyEvent handler) { onResize_ = std::move(handler); }

private:
    QRect bounds_;
    TNotifyEvent onResize_;
};

// The numbered cells of an owner-drawn panel, from 0. A bad index reads as an empty rectangle
// and is ignored by the setters.
class ZORCONTROL_EXPORT TPanCells {
public:
    int Count() const { return static_cast<int>(cells_.size()); }
    // A different count replaces every cell by an empty one; below 0 counts as 0.
    void SetCount(int count);
    void Clear() { cells_.clear(); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }

    QRect Rect(int index) const;
    void SetRect(int index, const QRect& rect);
    void SetHeight(int index, int height);
    // A bad index throws EAssertionFailed "无效的绘制区域索引！".
    TPanCell& Cell(int index);
    // The first cell holding the point, else -1.
    int CellAt(int x, int y) const;

private:
    std::vector<std::unique_ptr<TPanCell>> cells_;
};

}  // namespace ZorControl
