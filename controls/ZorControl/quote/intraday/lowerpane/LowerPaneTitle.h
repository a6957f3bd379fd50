#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

// The title strip of a split lower pane: the pane's values at the cursor (or
// the last minute), drawn into FBotTitleBuffer and copied into the chart, with
// a scroller when the strip is wider than the pane.
namespace ZorControl {

class TMinuteData;
class TScroller;

inline constexpr int BotTitleWidth = 1680;
inline constexpr int BotTitleEarlierDayWidth = 250;  // reported for a cursor on an earlier day

struct TBotTitlePiece {
    QString text;
    TColor color = 0;
    int gapBefore = 0;  // pixels left free before the text

    friend bool operator==(const TBotTitlePiece&, const TBotTitlePiece&) = default;
};

// The slot the title shows; nothing when the cursor lies on an earlier day.
ZORCONTROL_EXPORT std::optional<int> BotTitleSlot(const TMinuteData& chart);
// The texts of a pane's title at the slot, left to right.
ZORCONTROL_EXPORT std::vector<TBotTitlePiece> BotTitlePieces(const TMinuteData& chart, TMinuteTab tab, int slot);

// The pieces of the panes' titles from their values (GraphKit's intraday graph
// composes its captions with them too): the buy and sell totals in hands, the
// volume ratio of the slot before `slot` (none at slot 0), and the advances and
// declines (none when all three are 0).
struct TBotTitleColors {
    TColor normal = 0;
    TColor up = 0;
    TColor down = 0;
    TColor same = 0;
};
ZORCONTROL_EXPORT std::vector<TBotTitlePiece> BuySellTotalPieces(float sellTotal, float buyTotal,
                                                                 const TBotTitleColors& colors);
ZORCONTROL_EXPORT std::vector<TBotTitlePiece> VolumeRatioPieces(const std::vector<float>& ratios, int slot,
                                                                const TBotTitleColors& colors);
ZORCONTROL_EXPORT std::vector<TBotTitlePiece> UpDownPieces(int up, int down, int difference,
                                                           const TBotTitleColors& colors);
// Draws the pieces left to right at the strip's top in "宋体" 9; their width.
ZORCONTROL_EXPORT int DrawBotTitlePieces(QImage& strip, const std::vector<TBotTitlePiece>& pieces);
// Copies the strip to target, at most `room` pixels of it: the part from the
// scroller's position, with the scroller shown at the right edge `right`, when
// the strip is not narrower than the room; else all of it, the scroller hidden.
// True when the scroller is in use. The scroller may be null.
ZORCONTROL_EXPORT bool ShowBotTitleStrip(QPainter& canvas, const QImage& strip, QPoint target, int room, int right,
                                         TScroller* scroller);

// Clears the strip and draws the pane's title into it; returns its width in pixels.
ZORCONTROL_EXPORT int DrawBottomBotTitle(TMinuteData& chart, TMinuteTab tab);
// Copies the strip into the chart at (x, FBottomRect's top), the part the
// scroller shows when the pane is narrower than the strip.
ZORCONTROL_EXPORT void CheckScroller(TMinuteData& chart, QPainter& canvas, int x);
// The selected pane's title, copied at L + 4.
ZORCONTROL_EXPORT void DrawLowerPaneTitle(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void HideBotTitleScroller(TMinuteData& chart);

}  // namespace ZorControl
