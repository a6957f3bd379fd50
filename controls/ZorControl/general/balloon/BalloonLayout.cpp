#include "ZorControl/general/balloon/detail/BalloonLayout.h"

#include <QPolygon>

#include <algorithm>

namespace ZorControl {

namespace {

// The gap kept between the balloon and the screen's edge.
constexpr int ScreenMargin = 10;
// Space above a panel below the spot, and the overlap of the arrow with the box.
constexpr int BelowTop = 22;
constexpr int MinWindowWidth = 41;
constexpr int MinWindowHeight = 22;
constexpr qreal CornerRadius = 3.5;

}  // namespace

std::uint32_t TranslateAnimation(TZorHintBalloonAnimationType type)
{
    constexpr std::uint32_t flags[] = {0,       0x80000, 0x10, 0x40001, 0x40002, 0x40004,
                                       0x40008, 1,       2,    4,       8};
    const auto index = std::size_t(type);
    return index < std::size(flags) ? flags[index] : 0;
}

TBallWidthChoice ballWidthForLength(qsizetype length)
{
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
    const int anchorX = target.left() + halfW - screen.left();
    const int anchorY = target.top() + halfH - screen.top();
    return TBalloonRoom{
        anchorX + ArrowOffset - halfW - ScreenMargin,
        anchorY - halfH - ArrowHeight - ScreenMargin,
        screen.width() + ArrowOffset - anchorX - halfW - ScreenMargin,
        screen.height() - (anchorY + halfH + ArrowHeight + ScreenMargin),
    };
}

QSize maxPanelSize(const TBalloonRoom& room)
{
    const qint64 leftUp = qint64(room.left) * room.up;
    const qint64 leftDown = qint64(room.left) * room.down;
    const qint64 rightUp = qint64(room.right) * room.up;
    const qint64 rightDown = qint64(room.right) * room.down;
    const qint64 largest = std::max({leftUp, leftDown, rightUp, rightDown});
    if (leftUp == largest)
        return {room.left, room.up};
    if (leftDown == largest)
        return {room.left, room.down};
    if (rightUp == largest)
        return {room.right, room.up};
    return {room.right, room.down};
}

// QRect's right and bottom lie on its last pixel; the balloon's edges lie past it.
TBalloonPlacement placeBalloon(TZorHintBalloonArrowPosition arrow, const QRect& target, const TBalloonRoom& room,
                               const QSize& panel)
{
    if (arrow != bapAuto)
        return {arrow, target.topLeft() + QPoint(target.width() / 2, target.height() / 2)};
    const int right = target.left() + target.width();
    const int bottom = target.top() + target.height();
    const bool above = panel.height() < room.up;
    const bool left = panel.width() < room.left;
    if (above)
        return left ? TBalloonPlacement{bapTopLeft, {target.left(), target.top()}}
                    : TBalloonPlacement{bapTopRight, {right, target.top()}};
    return left ? TBalloonPlacement{bapBottomLeft, {target.left(), bottom}}
                : TBalloonPlacement{bapBottomRight, {right, bottom}};
}

TBalloonFrame balloonFrame(const TBalloonPlacement& placement, const QSize& panel)
{
    const bool above = isAbove(placement.position);
    const int width = std::max(panel.width() + 1, MinWindowWidth);
    const int height =
        std::max(above ? panel.height() + ArrowHeight - 1 : BelowTop + panel.height() + 1, MinWindowHeight);
    const QPoint& a = placement.anchor;
    QPoint topLeft;
    switch (placement.position) {
    case bapTopLeft:
        topLeft = {a.x() + ArrowOffset - width, a.y() - height};
        break;
    case bapTopRight:
        topLeft = {a.x() - ArrowOffset, a.y() - height};
        break;
    case bapBottomLeft:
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
    return roundedBox(box).united(triangle);
}

}  // namespace ZorControl
