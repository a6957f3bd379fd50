#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

// The tab strips of the price panels and the level-2 panels' tab title row.
namespace GraphKit {

struct TPanelForm;
class TTabSlots;

// Which tab is selected (-1: none) and where the mouse is, if over the panel.
struct TTabStripState {
    int selected = -1;
    std::optional<QPoint> hover;
};

// The level-1 tabs: 明细, 走势, 大盘, 财务, 说明, or with the short tab set 明细, 走势, 说明.
GRAPHKIT_EXPORT QStringList L1TabCaptions(bool shortSet);
// The one-letter caption of level-2 tab 0 .. 7; empty for any other.
GRAPHKIT_EXPORT QString L2TabLetter(int tab);
// The title of level-2 tab 0 .. 7 over the tab area; empty for any other.
GRAPHKIT_EXPORT QString L2TabTitle(int tab);

inline constexpr int L2DistributionTab = 4;

class GRAPHKIT_EXPORT TTabStripPainter {
public:
    // panelColor: the panel's background colour.
    TTabStripPainter(QPainter& canvas, const TPanelColors& colors, ZorControl::TColor panelColor);

    // The level-1 strip: the captions centred in the tabs of L1TabSlots.
    void DrawL1(const QRect& strip, const QStringList& captions, const TTabStripState& state);
    // The level-2 strip of eight letters in the tabs of L2TabSlots. A selected tab outside 0 .. 7
    // highlights nothing.
    void DrawL2(const QRect& strip, const TPanelForm& form, const TTabStripState& state);

private:
    void ClearStrip(const QRect& strip);
    ZorControl::TColor CaptionColor(const TTabSlots& tabs, int tab, const TTabStripState& state) const;
    void Separator(int x, int top, int bottomEdge);

    QPainter& canvas_;
    TPanelColors colors_;
    ZorControl::TColor panelColor_;
};

// The title row over the level-2 tab area: the selected tab's title, or for the distribution tab
// its two views 逐笔 (by deal) and 逐单 (by order).
class GRAPHKIT_EXPORT TL2TabTitlePainter {
public:
    TL2TabTitlePainter(QPainter& canvas, const TPanelColors& colors, ZorControl::TColor panelColor);

    void Draw(const QRect& title, const TTabStripState& state, bool orderView);

private:
    void DrawViews(const QRect& title, const TTabStripState& state, bool orderView);

    QPainter& canvas_;
    TPanelColors colors_;
    ZorControl::TColor panelColor_;
};

// The sub-tab caption rectangles of the distribution tab's title row.
GRAPHKIT_EXPORT QRect DealViewCaptionRect(const QRect& title);
GRAPHKIT_EXPORT QRect OrderViewCaptionRect(const QRect& title);
// A click at x in the title row picks the by-order view: right of the split 78 pixels in.
GRAPHKIT_EXPORT bool OrderViewAt(const QRect& title, int x);

}  // namespace GraphKit
