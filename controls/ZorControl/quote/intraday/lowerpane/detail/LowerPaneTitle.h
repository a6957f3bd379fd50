#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/detail/Colors.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QString>

#include <optional>
#include <vector>

class QPainter;

// The title strip of a split lower pane: the pane's values at the cursor (or
// the last minute), drawn into FBotTitleBuffer and copied into the chart, with
// a scroller when the strip is wider than the pane.
namespace ZorControl {

class TMinuteData;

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

// Clears the strip and draws the pane's title into it; returns its width in pixels.
ZORCONTROL_EXPORT int DrawBottomBotTitle(TMinuteData& chart, TMinuteTab tab);
// Copies the strip into the chart at (x, FBottomRect's top), the part the
// scroller shows when the pane is narrower than the strip.
ZORCONTROL_EXPORT void CheckScroller(TMinuteData& chart, QPainter& canvas, int x);
// The selected pane's title, copied at L + 4.
ZORCONTROL_EXPORT void DrawLowerPaneTitle(TMinuteData& chart, QPainter& canvas);
ZORCONTROL_EXPORT void HideBotTitleScroller(TMinuteData& chart);

}  // namespace ZorControl
