/*
 * Holds the rectangles a panel is divided into and finds the one under a point. TPanCells owns the
 * cells and reaches them by index, and each TPanCell reports changes to its bounds through
 * onResize_. A cell count must be set before rectangles are assigned.
 */
#include "ZorControl/quote/panel/PanCell.h"

#include "ZorControl/general/ehcommon/detail/ControlEhCommon.h"

#include <algorithm>

namespace ZorControl {

// Despite the event's name, a pure move fires it here too; only an identical rectangle is silent.
void TPanCell::SetBoundsRect(const QRect& rect)
{
    if (rect == bounds_)
        return;
    bounds_ = rect;
    fireEvent(onResize_, nullptr);
}

int TPanCell::GetBound(int kind) const
{
    switch (kind) {
    case bkLeft: return bounds_.x();
    case bkTop: return bounds_.y();
    case bkWidth: return bounds_.width();
    case bkHeight: return bounds_.height();
    default: return 0;
    }
}

// Setting left or top moves the cell with its size kept and fires nothing, whereas a changed width
// or height fires onResize_. Unknown kinds are ignored.
void TPanCell::SetBound(int kind, int value)
{
    switch (kind) {
    case bkLeft: bounds_.moveLeft(value); return;
    case bkTop: bounds_.moveTop(value); return;
    case bkWidth:
        if (value != bounds_.width()) {
            bounds_.setWidth(value);
            fireEvent(onResize_, nullptr);
        }
        return;
    case bkHeight:
        if (value != bounds_.height()) {
            bounds_.setHeight(value);
            fireEvent(onResize_, nullptr);
        }
        return;
    default: return;
    }
}

// A different count replaces all cells, so their rectangles and handlers are lost; the same count
// keeps them. Negative counts are treated as 0.
void TPanCells::SetCount(int count)
{
    count = std::max(0, count);
    if (count == Count())
        return;
    cells_.clear();
    for (int i = 0; i < count; ++i)
        cells_.push_back(std::make_unique<TPanCell>());
}

QRect TPanCells::Rect(int index) const
{
    return IsValid(index) ? cells_[static_cast<std::size_t>(index)]->GetBoundsRect() : QRect();
}

void TPanCells::SetRect(int index, const QRect& rect)
{
    if (IsValid(index))
        cells_[static_cast<std::size_t>(index)]->SetBoundsRect(rect);
}

void TPanCells::SetHeight(int index, int height)
{
    if (IsValid(index))
        cells_[static_cast<std::size_t>(index)]->SetBound(TPanCell::bkHeight, height);
}

// Returns a reference and so has no empty answer for a bad index: it throws, where Rect gives a
// null rectangle and the setters do nothing.
TPanCell& TPanCells::Cell(int index)
{
    if (!IsValid(index))
        throw EAssertionFailed("无效的绘制区域索引！");
    return *cells_[static_cast<std::size_t>(index)];
}

// The lowest index wins where cells overlap, and collapsed cells of zero height are never hit.
int TPanCells::CellAt(int x, int y) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Rect(i).contains(x, y))
            return i;
    }
    return -1;
}

}  // namespace ZorControl
