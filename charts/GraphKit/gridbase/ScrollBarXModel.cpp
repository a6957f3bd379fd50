/*
 * Works out where the parts of a scroll bar lie, which state each is in and which position a drag
 * or repeat step leads to, without touching a widget. Layout and accepted changes of range or
 * position go through layoutThumb, which refreshes the rectangles that the pointer methods
 * hit-test. Press records the pressed area, on which Move, DragPosition and RepeatStep then rely.
 * The last two only compute: the caller has to hand their value to SetPosition. SetKind only
 * stores the kind, so a Layout with the turned size has to follow it.
 */
#include "GraphKit/gridbase/ScrollBarXModel.h"

#include "classlib/DelphiMath.h"

#include <algorithm>

namespace GraphKit {

namespace {

// saNone has no slot: its value 5 lies one past the end of the five-element arrays, so code that
// may hold it tests for it first.
std::size_t slot(TZorScrollbarArea area) { return static_cast<std::size_t>(area); }

}  // namespace

bool TScrollBarXModel::SetMax(int value)
{
    if (value == max_ || value < 0 || value < min_)
        return false;
    // layoutThumb divides by max_, so it must not become 0.
    max_ = value == 0 ? 1 : value;
    layoutThumb();
    return true;
}

bool TScrollBarXModel::SetMin(int value)
{
    if (value == min_ || value < 0 || value > max_)
        return false;
    min_ = value;
    layoutThumb();
    return true;
}

bool TScrollBarXModel::SetSmallChange(int value)
{
    // The order of calls matters when both steps grow: with the initial 1 and 10, a SmallChange of
    // 20 is refused until LargeChange has been raised above 20.
    if (value == smallChange_ || value <= 0 || value >= largeChange_)
        return false;
    smallChange_ = value;
    return true;
}

bool TScrollBarXModel::SetLargeChange(int value)
{
    if (value == largeChange_ || value <= 0 || value < smallChange_)
        return false;
    largeChange_ = value;
    return true;
}

bool TScrollBarXModel::SetPosition(int value)
{
    // The Drop rule must be tested before the clamp, which would otherwise turn an outside value
    // into a valid end position.
    if (outOfRange_ == TOutOfRangePosition::Drop && (value < min_ || value > max_))
        return false;
    const int clamped = std::clamp(value, min_, max_);
    if (clamped == position_)
        return false;
    position_ = clamped;
    layoutThumb();
    return true;
}

void TScrollBarXModel::Layout(QSize size, int tile)
{
    size_ = size;
    tile_ = tile;
    layoutThumb();
}

// Lengths run along the bar, breadths across it; a rectangle is built from its
// start and length along the bar.
void TScrollBarXModel::layoutThumb()
{
    const bool vertical = kind_ == sbVertical;
    const int length = vertical ? size_.height() : size_.width();
    const int breadth = vertical ? size_.width() : size_.height();
    const auto span = [&](int start, int end) {
        // On a bar too short for its parts an end can fall before its start; the area is then
        // empty instead of having a negative extent.
        const int extent = std::max(0, end - start);
        return vertical ? QRect(0, start, breadth, extent) : QRect(start, 0, extent, breadth);
    };
    const int lowEnd = tile_;
    const int highStart = length - tile_;
    // The free length is what remains after two arrows and the two-tile thumb. With length 170 and
    // tile 10 it is 160 - 10 - 20 = 130; position 50 of 100 then puts the thumb at 10 + 65 = 75 to
    // 95, with tracks at 10 to 75 and 95 to 160.
    const int free = highStart - lowEnd - 2 * tile_;
    // The thumb stands at Position / Max of the free length, whatever Min is.
    const double share = double(position_) / max_ * 100;
    const int thumbStart = lowEnd + classlib::roundToInt(free * share / 100);
    const int thumbEnd = thumbStart + 2 * tile_;
    rects_[slot(saArrowDown)] = span(0, lowEnd);
    rects_[slot(saArrowUp)] = span(highStart, length);
    rects_[slot(saScroller)] = span(thumbStart, thumbEnd);
    rects_[slot(saTrackDown)] = span(lowEnd, thumbStart);
    rects_[slot(saTrackUp)] = span(thumbEnd, highStart);
}

QRect TScrollBarXModel::AreaRect(TZorScrollbarArea area) const
{
    return area == saNone ? QRect() : rects_[slot(area)];
}

TAreaState TScrollBarXModel::AreaState(TZorScrollbarArea area) const
{
    return area == saNone ? asCold : states_[slot(area)];
}

void TScrollBarXModel::setState(TZorScrollbarArea area, TAreaState state, TPointerResult& result)
{
    // Only real changes are reported, so the widget does not repaint areas that look the same.
    if (states_[slot(area)] == state)
        return;
    states_[slot(area)] = state;
    result.changed.push_back(area);
}

void TScrollBarXModel::pressArea(TZorScrollbarArea area, QPoint point)
{
    // The grab offset keeps the thumb from jumping so that its top left corner meets the pointer
    // when a drag begins.
    if (area == saScroller)
        grabOffset_ = point - rects_[slot(area)].topLeft();
    else
        repeatArea_ = area;
}

// Areas under the pointer turn hot, the others cold; the left button presses
// the area under it when it may be pressed.
template <typename MayPress>
TScrollBarXModel::TPointerResult TScrollBarXModel::trackPointer(QPoint point, bool leftButton, MayPress mayPress)
{
    TPointerResult result;
    for (const TZorScrollbarArea area : ScrollBarAreas) {
        if (!rects_[slot(area)].contains(point)) {
            setState(area, asCold, result);
        } else if (leftButton && mayPress(area)) {
            pressed_ = area;
            pressArea(area, point);
            result.pressed = area;
            setState(area, asDown, result);
        } else {
            setState(area, asHot, result);
        }
    }
    return result;
}

TScrollBarXModel::TPointerResult TScrollBarXModel::Press(QPoint point, bool leftButton)
{
    return trackPointer(point, leftButton, [](TZorScrollbarArea) { return true; });
}

TScrollBarXModel::TPointerResult TScrollBarXModel::Move(QPoint point, bool leftButton)
{
    // Area states stay frozen during a drag, so the thumb remains down even when the pointer
    // slides off it.
    if (DraggingThumb(leftButton))
        return {};
    // With the button held, only the area first pressed can go down again: sliding off an arrow
    // and back resumes it, while sliding onto another area merely turns that one hot.
    return trackPointer(point, leftButton, [this](TZorScrollbarArea area) { return area == pressed_; });
}

TScrollBarXModel::TPointerResult TScrollBarXModel::Release(QPoint point, bool leftButton)
{
    TPointerResult result;
    // A left release stops the repeat wherever it happens; the release of another button does so
    // only over the pressed area.
    if (leftButton) {
        repeatArea_ = saNone;
        result.stopRepeat = true;
    }
    for (const TZorScrollbarArea area : ScrollBarAreas) {
        if (!rects_[slot(area)].contains(point)) {
            setState(area, asCold, result);
            continue;
        }
        if (area == pressed_) {
            repeatArea_ = saNone;
            result.stopRepeat = true;
            pressed_ = saNone;
        }
        setState(area, asHot, result);
    }
    return result;
}

int TScrollBarXModel::along(QPoint point) const { return kind_ == sbVertical ? point.y() : point.x(); }

// The pointer's travel is measured against the length less three tiles, so
// the far end is reached before the thumb touches the arrow.
std::optional<int> TScrollBarXModel::DragPosition(QPoint point) const
{
    const int travel = along(QPoint(size_.width(), size_.height())) - 3 * tile_;
    if (travel <= 0)
        return std::nullopt;
    // With length 170, tile 10 and Max 100 the travel is 140: a thumb grabbed 5 pixels in and a
    // pointer at 85 give 100 * (85 - 10 - 5) / 140 = 50.
    const double position = double(max_) * (double(along(point)) - tile_ - along(grabOffset_)) / travel;
    const double clamped = std::clamp(position, double(min_), double(max_));
    // Under Drop an overshoot moves nothing, so the position stays at the last one accepted
    // instead of going to the end.
    if (outOfRange_ == TOutOfRangePosition::Drop && clamped != position)
        return std::nullopt;
    return classlib::roundToInt(clamped);
}

std::optional<int> TScrollBarXModel::RepeatStep(QPoint lastPoint) const
{
    // Paging moves the thumb towards the pointer; once it gets there the track no longer contains
    // the point and the repeat ends.
    if (repeatArea_ == saNone || repeatArea_ != pressed_ || !rects_[slot(repeatArea_)].contains(lastPoint))
        return std::nullopt;
    long long step = 0;
    switch (repeatArea_) {
    case saArrowDown: step = -smallChange_; break;
    case saArrowUp: step = smallChange_; break;
    case saTrackDown: step = -largeChange_; break;
    case saTrackUp: step = largeChange_; break;
    default: return std::nullopt;
    }
    // The sum is made in 64 bits, so a large step near the int limits cannot overflow before it is
    // clamped.
    const long long next = position_ + step;
    const bool arrow = repeatArea_ == saArrowDown || repeatArea_ == saArrowUp;
    // A dropped page step keeps the repeat going where it is.
    if (!arrow && outOfRange_ == TOutOfRangePosition::Drop && (next < min_ || next > max_))
        return position_;
    // With Max 100, a track step of 10 from 95 gives 105, which ends at 100 under Clamp; arrow
    // steps stop at the ends under both rules.
    return int(std::clamp<long long>(next, min_, max_));
}

}  // namespace GraphKit
