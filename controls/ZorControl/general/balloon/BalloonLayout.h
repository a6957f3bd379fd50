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

// The desktop's window-animation flags that TranslateAnimation combines.
inline constexpr std::uint32_t AnimateLeftToRight = 0x1;
inline constexpr std::uint32_t AnimateRightToLeft = 0x2;
inline constexpr std::uint32_t AnimateTopToBottom = 0x4;
inline constexpr std::uint32_t AnimateBottomToTop = 0x8;
inline constexpr std::uint32_t AnimateCenter = 0x10;
inline constexpr std::uint32_t AnimateSlide = 0x40000;
inline constexpr std::uint32_t AnimateBlend = 0x80000;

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

// What a show animation with these flags (other than a blend) lets be seen of a
// window of this size at progress 0 to 1: the visible part, growing from the
// centre or from the edge the direction starts at, and, for a slide, how far
// the content lies shifted so that it enters with the growing edge.
struct TBalloonReveal {
    QRect visible;
    QPoint shift;
};
ZORCONTROL_EXPORT TBalloonReveal balloonReveal(std::uint32_t flags, const QSize& window, double progress);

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
// The quadrant whose room has the largest area, ties going to above left,
// below left, above right, then below right.
ZORCONTROL_EXPORT TZorHintBalloonArrowPosition largestQuadrant(const TBalloonRoom& room);
// The room of one quadrant: its horizontal and its vertical room.
ZORCONTROL_EXPORT QSize quadrantRoom(const TBalloonRoom& room, TZorHintBalloonArrowPosition position);
// The largest panel: the room of the largest quadrant.
ZORCONTROL_EXPORT QSize maxPanelSize(const TBalloonRoom& room);

// Where the arrow's tip goes, and on which side of it the balloon lies.
struct TBalloonPlacement {
    TZorHintBalloonArrowPosition position;
    QPoint anchor;
};

// How the quadrant is chosen.
enum class TBalloonPlacementRule {
    // The page hint (TZorHintball): with bapAuto, the quadrant where the panel
    // fits, above before below and left before right, pointed at by the
    // target's corner on that side; a fixed position points at the target's centre.
    AboveThenLeft,
    // The status bar's balloon control: the positions in the cyclic order
    // above left, above right, below left, below right, starting with the
    // requested one (above left for bapAuto); the first whose room holds the
    // panel, else the largest quadrant; always pointed at by the target's
    // corner on the balloon's side.
    Cyclic,
};

ZORCONTROL_EXPORT TBalloonPlacement placeBalloon(TZorHintBalloonArrowPosition arrow, const QRect& target,
                                                 const TBalloonRoom& room, const QSize& panel,
                                                 TBalloonPlacementRule rule = TBalloonPlacementRule::AboveThenLeft);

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
