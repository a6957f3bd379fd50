#pragma once

#include "GraphKit_export.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <optional>
#include <vector>

namespace GraphKit {

enum TScrollBarKind { sbHorizontal, sbVertical };

// saArrowDown is the arrow at the top (left) end, which lowers the position;
// saArrowUp the other arrow; the two tracks lie either side of the thumb.
enum TZorScrollbarArea { saArrowDown, saArrowUp, saTrackDown, saTrackUp, saScroller, saNone };
enum TAreaState { asCold, asHot, asDown };

inline constexpr std::array ScrollBarAreas{saArrowDown, saArrowUp, saTrackDown, saTrackUp, saScroller};

// What a position outside Min .. Max does: the grids' bars clamp it; the
// status bar's skinned bar (StatusBarL2's TZorScrollBar) drops it, arrow steps
// still stopping at the ends.
enum class TOutOfRangePosition { Clamp, Drop };

// The skinned scroll bar without its widget: range, area layout, area states
// and what the pointer does to them. The widget paints the areas this reports
// changed, runs the repeat timer while RepeatArea is set and moves the
// position to the values this computes.
class GRAPHKIT_EXPORT TScrollBarXModel {
public:
    // What a pointer event changed: the areas to repaint, and the area pressed
    // anew (the thumb grabs the pointer, the others start the repeat timer).
    struct TPointerResult {
        std::vector<TZorScrollbarArea> changed;
        std::optional<TZorScrollbarArea> pressed;
        bool stopRepeat = false;
    };

    int GetMin() const { return min_; }
    int GetMax() const { return max_; }
    int GetPosition() const { return position_; }
    int GetSmallChange() const { return smallChange_; }
    int GetLargeChange() const { return largeChange_; }
    // Ignored when unchanged, negative or below Min; a 0 is stored as 1.
    bool SetMax(int value);
    // Ignored when unchanged, negative or above Max.
    bool SetMin(int value);
    // Taken only when new, above 0 and below LargeChange.
    bool SetSmallChange(int value);
    // Taken only when new, above 0 and not below SmallChange.
    bool SetLargeChange(int value);
    // Clamped to Min .. Max, or dropped when outside it by the Drop rule;
    // false when that leaves the position as it was.
    bool SetPosition(int value);
    TOutOfRangePosition GetOutOfRange() const { return outOfRange_; }
    void SetOutOfRange(TOutOfRangePosition rule) { outOfRange_ = rule; }

    TScrollBarKind GetKind() const { return kind_; }
    void SetKind(TScrollBarKind kind) { kind_ = kind; }
    // Lays the areas out for a bar of size with arrows tile pixels long and a
    // thumb two tiles long.
    void Layout(QSize size, int tile);
    QRect AreaRect(TZorScrollbarArea area) const;
    TAreaState AreaState(TZorScrollbarArea area) const;
    TZorScrollbarArea PressedArea() const { return pressed_; }
    TZorScrollbarArea RepeatArea() const { return repeatArea_; }

    TPointerResult Press(QPoint point, bool leftButton);
    // A move with the left button held over a grabbed thumb drags it: the
    // result is then empty and DragPosition gives where the thumb goes.
    TPointerResult Move(QPoint point, bool leftButton);
    TPointerResult Release(QPoint point, bool leftButton);
    bool DraggingThumb(bool leftButton) const { return leftButton && pressed_ == saScroller; }
    // Where the pressed thumb goes for the pointer at point; nothing while the
    // bar is too short to drag in.
    std::optional<int> DragPosition(QPoint point) const;
    // One repeat step: the position to move to while the pointer stays over the
    // pressed area, else nothing (the repeat ends).
    std::optional<int> RepeatStep(QPoint lastPoint) const;
    void StopRepeat() { repeatArea_ = saNone; }

private:
    void layoutThumb();
    int along(QPoint point) const;
    void pressArea(TZorScrollbarArea area, QPoint point);
    void setState(TZorScrollbarArea area, TAreaState state, TPointerResult& result);
    template <typename MayPress>
    TPointerResult trackPointer(QPoint point, bool leftButton, MayPress mayPress);

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 10;
    TOutOfRangePosition outOfRange_ = TOutOfRangePosition::Clamp;
    TScrollBarKind kind_ = sbVertical;
    QSize size_;
    int tile_ = 0;
    std::array<QRect, ScrollBarAreas.size()> rects_{};
    std::array<TAreaState, ScrollBarAreas.size()> states_{};
    TZorScrollbarArea pressed_ = saNone;
    TZorScrollbarArea repeatArea_ = saNone;
    QPoint grabOffset_;
};

}  // namespace GraphKit
