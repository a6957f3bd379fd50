/*
 * Draws a price panel's header from the state of its feed, reading that state afresh on each call,
 * so nothing about the security or the icons is cached here. The free functions decide what to
 * show, and the painter methods put it on the canvas they were given. The mouse state belongs to
 * the caller, which changes it through TakeHeaderHot and passes it back to DrawIcons.
 */
#include "GraphKit/pricepanel/PanelHeader.h"

#include "GraphKit/pricepanel/PanelFeed.h"

#include <QPainter>

namespace GraphKit {

THeaderTitle HeaderTitleOf(const TPanelFeed& feed)
{
    return {.codeNum = feed.CodeNum(),
            .codeText = CodeTextOf(feed.CodeNum()),
            .codeName = feed.CodeName(),
            .isOtherMarket = feed.IsOtherMarket(),
            .isForeignExchange = feed.CodeClass().IsCurWH};
}

bool ShowsLevelSwitch(const TPanelFeed& feed, bool multiKState)
{
    return feed.IsL2Panel() || (feed.IsL2() && !multiKState);
}

THeaderIcon LevelSwitchIcon(const TPanelFeed& feed, bool hot)
{
    if (feed.IsL2Panel())
        return hot ? THeaderIcon::L2PanelSwitchHot : THeaderIcon::L2PanelSwitch;
    return hot ? THeaderIcon::L1PanelSwitchHot : THeaderIcon::L1PanelSwitch;
}

bool TakeHeaderHot(THeaderHot& current, THeaderHot hot)
{
    // A direct move from Hide to LevelSwitch is refused: current must first go back to None. The
    // caller can use the result to repaint on a real change.
    if (hot == current || (hot != THeaderHot::None && current != THeaderHot::None))
        return false;
    current = hot;
    return true;
}

void TPanelHeader::DrawIcons(bool multiKState, THeaderHot hot)
{
    DrawIcon(hot == THeaderHot::Hide ? THeaderIcon::HideHot : THeaderIcon::Hide, feed_.HideRect());
    if (ShowsLevelSwitch(feed_, multiKState))
        DrawIcon(LevelSwitchIcon(feed_, hot == THeaderHot::LevelSwitch), feed_.L1L2Rect());
}

void TPanelHeader::DrawIcon(THeaderIcon icon, const QRect& rect)
{
    const TPanelIcons& icons = feed_.IconList();
    const auto index = static_cast<qsizetype>(icon);
    // A missing list or one too short for the icon leaves the spot undrawn, so a short list is no
    // error.
    if (icons && index < icons->size())
        canvas_.drawImage(rect.topLeft(), icons->at(index));
}

void TPanelHeader::DrawName(const QRect& rect, bool rightAligned)
{
    THeaderPainter(canvas_, feed_.Colors()).DrawCodeName(HeaderTitleOf(feed_), rect, rightAligned);
}

void TPanelHeader::DrawCode(const QRect& rect, bool leftAligned)
{
    THeaderPainter(canvas_, feed_.Colors()).DrawCodeNum(HeaderTitleOf(feed_), rect, leftAligned);
}

}  // namespace GraphKit
