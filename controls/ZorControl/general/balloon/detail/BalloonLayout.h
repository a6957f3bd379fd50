#pragma once

#include "ZorControl_export.h"

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

// Where a balloon hint goes and what shape it has: pure geometry, apart from
// the widgets that show it.
namespace ZorControl {

// Above left, above right, below left or below right of the pointed-at spot,
// or chosen by the room around it.
enum TZorHintBalloonArrowPosition { bapTopLeft, bapTopRight, bapBottomLeft, bapBottomRight, bapAuto };

enum TZorHintBalloonAnimationType {
    batNone,
    batBlend,
    batCenter,
    batSlideLeftToRight,
    batSlideRightToLeft,
    batSlideTopToBottom,
    batSlideBottomToTop,
    batWipeLeftToRight,
    batWipeRightToLeft,
    batWipeTopToBottom,
    batWipeBottomToTop,
};

// The desktop's window-animation flags for a show animation; 0 for none.
ZORCONTROL_EXPORT std::uint32_t TranslateAnimation(TZorHintBalloonAnimationType type);

// The balloon width and the close delay for a text of this many characters.
struct TBallWidthChoice {
    int width;
    int duration;
};
ZORCONTROL_EXPORT TBallWidthChoice ballWidthForLength(qsizetype length);

// The arrow's size and the distance of its tip from the balloon's side.
inline constexpr int ArrowHeight = 20;
inline constexpr int ArrowWidth = 20;
inline constexpr int ArrowOffset = 20;

// The room for the content panel in each direction from the pointed-at spot.
struct TBalloonRoom {
    int left;
    int up;
    int right;
    int down;
};

// target: the pointed-at control's screen rectangle, or an empty rectangle at
// the pointed-at spot; screen: the screen it lies on.
ZORCONTROL_EXPORT TBalloonRoom balloonRoom(const QRect& target, const QRect& screen);
// The largest panel in the direction with the most room.
ZORCONTROL_EXPORT QSize maxPanelSize(const TBalloonRoom& room);

// Where the arrow's tip goes, and on which side of it the balloon lies.
struct TBalloonPlacement {
    TZorHintBalloonArrowPosition position;
    QPoint anchor;
};

// With bapAuto, the quadrant where the panel fits, above before below and left
// before right; a fixed position points at the target's centre.
ZORCONTROL_EXPORT TBalloonPlacement placeBalloon(TZorHintBalloonArrowPosition arrow, const QRect& target,
                                                 const TBalloonRoom& room, const QSize& panel);

inline bool isAbove(TZorHintBalloonArrowPosition position)
{
    return position == bapTopLeft || position == bapTopRight;
}

// The balloon window's screen rectangle and the panel's top in it.
struct TBalloonFrame {
    QRect window;
    int panelTop;
};
ZORCONTROL_EXPORT TBalloonFrame balloonFrame(const TBalloonPlacement& placement, const QSize& panel);

// The balloon's outline in window coordinates: a rounded box joined with the
// arrow, whose tip lies on the window's edge at the anchor.
ZORCONTROL_EXPORT QPainterPath balloonOutline(TZorHintBalloonArrowPosition position, const QSize& window);

// A rounded rectangle as a window region, with a corner ellipse of 7 by 7.
ZORCONTROL_EXPORT QPainterPath roundedBox(const QRect& box);

}  // namespace ZorControl
