#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/Header.h"

#include <QRect>

class QPainter;

// The header of a price panel as both forms draw it from their feed: the icons, the name and the
// code. A form says where: one rectangle for both texts (level 1) or a half each (level 2).
namespace GraphKit {

class TPanelFeed;

// Indices of the header icons in the feed's icon list.
enum class THeaderIcon {
    Hide = 0,
    L2PanelSwitch = 2,  // the level switch of the level-2 panel
    L1PanelSwitch = 3,  // the level switch of the level-1 panel
    HideHot = 5,        // under the mouse
    L2PanelSwitchHot = 7,
    L1PanelSwitchHot = 8,
};

// The title the header shows for the feed's security.
GRAPHKIT_EXPORT THeaderTitle HeaderTitleOf(const TPanelFeed& feed);

// The level switch shows on the level-2 panel always, on the level-1 panel in level-2 header
// mode outside the multi-K-line state.
GRAPHKIT_EXPORT bool ShowsLevelSwitch(const TPanelFeed& feed, bool multiKState);

// The level switch icon of the feed's panel, plain or under the mouse.
GRAPHKIT_EXPORT THeaderIcon LevelSwitchIcon(const TPanelFeed& feed, bool hot);

// The header icon under the mouse, drawn in its hot picture.
enum class THeaderHot { None, Hide, LevelSwitch };

// Makes hot the header's hot icon unless it is already, or another icon still is: the hand stays
// until the mouse leaves the icons. True when current changed.
GRAPHKIT_EXPORT bool TakeHeaderHot(THeaderHot& current, THeaderHot hot);

class GRAPHKIT_EXPORT TPanelHeader {
public:
    TPanelHeader(QPainter& canvas, const TPanelFeed& feed) : canvas_(canvas), feed_(feed) {}

    // The hide icon at the hide rectangle and, where it shows, the level switch at its rectangle;
    // the hot one in its hot picture. The related-codes icon is never drawn: no panel has the popup
    // it opens.
    void DrawIcons(bool multiKState, THeaderHot hot = THeaderHot::None);
    // One icon of the feed's list at rect's top left; nothing without it.
    void DrawIcon(THeaderIcon icon, const QRect& rect);
    void DrawName(const QRect& rect, bool rightAligned);
    void DrawCode(const QRect& rect, bool leftAligned);

private:
    QPainter& canvas_;
    const TPanelFeed& feed_;
};

}  // namespace GraphKit
