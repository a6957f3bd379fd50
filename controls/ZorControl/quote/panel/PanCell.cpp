#include "ZorControl/quote/panel/detail/PanCell.h"

namespace ZorControl {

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

}  // namespace ZorControl
