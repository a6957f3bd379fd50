/*
 * Works out a balloon's quadrant, window rectangle, outline and revealed part from plain
 * rectangles and sizes, keeping no state between calls. The results feed one another: balloonRoom
 * measures the space around a target, placeBalloon picks a quadrant and an anchor from it,
 * balloonFrame turns these and the panel size into a window rectangle, and balloonOutline shapes a
 * window of that size. The last two must agree on the arrow's offsets, or the tip misses the
 * anchor.
 */
#include "ZorControl/general/balloon/BalloonLayout.h"

#include <QPolygon>

#include <algorithm>

namespace ZorControl {

namespace {

// The gap kept between the balloon and the screen's edge.
constexpr int ScreenMargin = 10;
// Space above a panel below the spot, and the overlap of the arrow with the box.
constexpr int BelowTop = 22;
// The arrow's base reaches 40 pixels in from the side, so a window 41 wide still contains it.
constexpr int MinWindowWidth = 41;
constexpr int MinWindowHeight = 22;
constexpr qreal CornerRadius = 3.5;

}  // namespace

std::uint32_t TranslateAnimation(TZorHintBalloonAnimationType type)
{
    // Indexed by the enum's value, so the entries must keep the order of
    // TZorHintBalloonAnimationType. The last four are wipes: the same directions as the slides,
    // but without AnimateSlide.
    constexpr std::uint32_t flags[] = {0,
                                       AnimateBlend,
                                       AnimateCenter,
                                       AnimateSlide | AnimateLeftToRight,
                                       AnimateSlide | AnimateRightToLeft,
                                       AnimateSlide | AnimateTopToBottom,
                                       AnimateSlide | AnimateBottomToTop,
                                       AnimateLeftToRight,
                                       AnimateRightToLeft,
                                       AnimateTopToBottom,
                                       AnimateBottomToTop};
    const auto index = std::size_t(type);
    // A value outside the table gives 0, the same as batNone, so the balloon appears without
    // animation.
    return index < std::size(flags) ? flags[index] : 0;
}

TBallWidthChoice ballWidthForLength(qsizetype length)
{
    // The tests run from the longest text down, so the first match wins: 51 characters give 250
    // and 20000, while exactly 50 fall through to 150 and 15000.
    if (length > 150)
        return {450, 40000};
    if (length > 100)
        return {350, 30000};
    if (length > 50)
        return {250, 20000};
    if (length > 30)
        return {150, 15000};
    if (length >= 15)
        return {100, 10000};
    return {80, 5000};
}

TBalloonRoom balloonRoom(const QRect& target, const QRect& screen)
{
    const int halfW = target.width() / 2;
    const int halfH = target.height() / 2;
    // The centre is taken relative to the screen, so a screen whose origin is not (0, 0) gives the
    // same room.
    const int anchorX = target.left() + halfW - screen.left();
    const int anchorY = target.top() + halfH - screen.top();
    // The balloon reaches ArrowOffset past the tip on the arrow's side, which adds to the
    // horizontal room; the arrow's height is taken off the vertical room. On a 1920 by 1080 screen
    // at the origin, a 50 by 20 target at (100, 200) gives left 110, up 170, right 1780 and down
    // 830.
    return TBalloonRoom{
        anchorX + ArrowOffset - halfW - ScreenMargin,
        anchorY - halfH - ArrowHeight - ScreenMargin,
        screen.width() + ArrowOffset - anchorX - halfW - ScreenMargin,
        screen.height() - (anchorY + halfH + ArrowHeight + ScreenMargin),
    };
}

TBalloonReveal balloonReveal(std::uint32_t flags, const QSize& window, double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    const int w = window.width();
    const int h = window.height();
    const int shownW = qRound(w * progress);
    const int shownH = qRound(h * progress);
    // Centre wins over any direction flag and never shifts the content. A 200 by 100 window at
    // 0.25 shows 50 by 25 pixels at (75, 37).
    if (flags & AnimateCenter)
        return {QRect((w - shownW) / 2, (h - shownH) / 2, shownW, shownH), {}};
    QRect visible(0, 0, w, h);
    QPoint shift;
    if (flags & AnimateLeftToRight) {
        visible.setWidth(shownW);
        // The shift is negative, so the content's right part enters first: with w 200 and shownW
        // 50, pixels 0 to 49 are visible and the content lies 150 to the left.
        shift.rx() = shownW - w;
    } else if (flags & AnimateRightToLeft) {
        // setLeft keeps the right edge in place, so the visible part grows leftwards from there.
        visible.setLeft(w - shownW);
        shift.rx() = w - shownW;
    }
    if (flags & AnimateTopToBottom) {
        visible.setHeight(shownH);
        shift.ry() = shownH - h;
    } else if (flags & AnimateBottomToTop) {
        visible.setTop(h - shownH);
        shift.ry() = h - shownH;
    }
    // A wipe drops the shift and uncovers content that stands still. Without direction flags the
    // whole window is visible at any progress; with them, progress 1 gives the whole window and a
    // zero shift.
    return {visible, flags & AnimateSlide ? shift : QPoint()};
}

TZorHintBalloonArrowPosition largestQuadrant(const TBalloonRoom& room)
{
    // Multiplied in 64 bits, since the product of two int lengths can overflow an int.
    const qint64 leftUp = qint64(room.left) * room.up;
    const qint64 leftDown = qint64(room.left) * room.down;
    const qint64 rightUp = qint64(room.right) * room.up;
    const qint64 rightDown = qint64(room.right) * room.down;
    const qint64 largest = std::max({leftUp, leftDown, rightUp, rightDown});
    if (leftUp == largest)
        return bapTopLeft;
    if (leftDown == largest)
        return bapBottomLeft;
    if (rightUp == largest)
        return bapTopRight;
    return bapBottomRight;
}

QSize quadrantRoom(const TBalloonRoom& room, TZorHintBalloonArrowPosition position)
{
    const bool left = position == bapTopLeft || position == bapBottomLeft;
    // bapAuto is neither left nor above, so it reads as below right, as in balloonFrame and
    // balloonOutline.
    return {left ? room.left : room.right, isAbove(position) ? room.up : room.down};
}

QSize maxPanelSize(const TBalloonRoom& room)
{
    return quadrantRoom(room, largestQuadrant(room));
}

namespace {

// QRect's right and bottom lie on its last pixel; the balloon's edges lie past it.
QPoint cornerOf(const QRect& target, TZorHintBalloonArrowPosition position)
{
    const bool left = position == bapTopLeft || position == bapBottomLeft;
    return {left ? target.left() : target.left() + target.width(),
            isAbove(position) ? target.top() : target.top() + target.height()};
}

TBalloonPlacement placeAboveThenLeft(TZorHintBalloonArrowPosition arrow, const QRect& target,
                                     const TBalloonRoom& room, const QSize& panel)
{
    // A requested position is taken without checking the room, and the tip goes to the target's
    // centre instead of a corner.
    if (arrow != bapAuto)
        return {arrow, target.topLeft() + QPoint(target.width() / 2, target.height() / 2)};
    // Height and width are tested separately and strictly: with 170 above, a panel 169 high goes
    // above and one 170 high goes below. Below right is the fallback and is not tested itself.
    const bool above = panel.height() < room.up;
    const bool left = panel.width() < room.left;
    const TZorHintBalloonArrowPosition position =
        above ? (left ? bapTopLeft : bapTopRight) : (left ? bapBottomLeft : bapBottomRight);
    return {position, cornerOf(target, position)};
}

TBalloonPlacement placeCyclic(TZorHintBalloonArrowPosition arrow, const QRect& target, const TBalloonRoom& room,
                              const QSize& panel)
{
    // Same order as the enum, so a requested position serves directly as the starting index.
    constexpr TZorHintBalloonArrowPosition order[] = {bapTopLeft, bapTopRight, bapBottomLeft, bapBottomRight};
    const int first = arrow == bapAuto ? 0 : int(arrow);
    for (int step = 0; step < 4; ++step) {
        // The modulo wraps the search round: starting at bapBottomLeft, it tries below left, below
        // right, above left, then above right.
        const TZorHintBalloonArrowPosition position = order[(first + step) % 4];
        const QSize fits = quadrantRoom(room, position);
        if (panel.width() <= fits.width() && panel.height() <= fits.height())
            return {position, cornerOf(target, position)};
    }
    const TZorHintBalloonArrowPosition largest = largestQuadrant(room);
    return {largest, cornerOf(target, largest)};
}

}  // namespace

TBalloonPlacement placeBalloon(TZorHintBalloonArrowPosition arrow, const QRect& target, const TBalloonRoom& room,
                               const QSize& panel, TBalloonPlacementRule rule)
{
    return rule == TBalloonPlacementRule::Cyclic ? placeCyclic(arrow, target, room, panel)
                                                 : placeAboveThenLeft(arrow, target, room, panel);
}

TBalloonFrame balloonFrame(const TBalloonPlacement& placement, const QSize& panel)
{
    const bool above = isAbove(placement.position);
    // The extra pixel holds the border's far line, as the panel covers only panel.width() columns.
    // A 200 by 100 panel gives a 201 by 119 window above the spot and 201 by 123 below it.
    const int width = std::max(panel.width() + 1, MinWindowWidth);
    const int height =
        std::max(above ? panel.height() + ArrowHeight - 1 : BelowTop + panel.height() + 1, MinWindowHeight);
    const QPoint& a = placement.anchor;
    QPoint topLeft;
    switch (placement.position) {
    case bapTopLeft:
        // Puts the outline's tip, at x = width - ArrowOffset and y = height, on the anchor: for
        // anchor (100, 200) and a 201 by 119 window the corner is (-81, 81).
        topLeft = {a.x() + ArrowOffset - width, a.y() - height};
        break;
    case bapTopRight:
        topLeft = {a.x() - ArrowOffset, a.y() - height};
        break;
    case bapBottomLeft:
        // Below the spot the outline's tip lies at y = 2 in the window, hence the 2 taken off
        // here; change both together.
        topLeft = {a.x() + ArrowOffset - width, a.y() - 2};
        break;
    case bapBottomRight:
    case bapAuto:
        topLeft = {a.x() - ArrowOffset, a.y() - 2};
        break;
    }
    return {QRect(topLeft, QSize(width, height)), above ? 0 : BelowTop};
}

QPainterPath roundedBox(const QRect& box)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box), CornerRadius, CornerRadius);
    return path;
}

QPainterPath balloonOutline(TZorHintBalloonArrowPosition position, const QSize& window)
{
    const int w = window.width();
    const int h = window.height();
    QPolygon arrow;
    QRect box;
    switch (position) {
    case bapTopLeft:
        // The box ends at h - 18 and the arrow's base lies at h - 20, so the two overlap by 2
        // pixels and unite into one shape.
        box = QRect(0, 0, w, h - 18);
        arrow << QPoint(w - 40, h - 20) << QPoint(w - 20, h) << QPoint(w - 20, h - 20);
        break;
    case bapTopRight:
        box = QRect(0, 0, w, h - 18);
        arrow << QPoint(20, h - 20) << QPoint(20, h) << QPoint(40, h - 20);
        break;
    case bapBottomRight:
    case bapAuto:
        box = QRect(0, BelowTop, w, h - BelowTop);
        arrow << QPoint(20, 2) << QPoint(20, 22) << QPoint(40, 22);
        break;
    case bapBottomLeft:
        box = QRect(0, BelowTop, w, h - BelowTop);
        arrow << QPoint(w - 20, 2) << QPoint(w - 20, 22) << QPoint(w - 40, 22);
        break;
    }
    QPainterPath triangle;
    triangle.addPolygon(arrow);
    triangle.closeSubpath();
    // Uniting the paths removes the line between box and arrow, so a pen drawn along the result
    // follows only the outer edge.
    return roundedBox(box).united(triangle);
}

}  // namespace ZorControl
