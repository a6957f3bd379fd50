#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>

#include <optional>
#include <vector>

class QPainter;

// The indicators the pane draws without a parameter entry: "ICI", the
// linkage coefficient "联动系数" and the trading line "操盘线"; and the one-line
// messages written instead of a drawing.
namespace ZorControl {
class TTechPaneData;
}

namespace ZorControl::TechDraw {

// Draws the pane's indicator when it is one of the three; false for any other name.
ZORCONTROL_EXPORT bool DrawSpecialIndicator(QPainter& canvas, TTechPaneData& pane);

// The work position of the host's address item "红绿三角"; nullopt when the host has none.
ZORCONTROL_EXPORT std::optional<QString> RedGreenAddressWorkPos();
// The message written instead of the trading line; empty when the line is drawn.
ZORCONTROL_EXPORT QString TradingLineMessage(const TTechPaneData& pane);

// The colour of every bar of the view window on the trading line, and whether
// a bar is a triangle's day (a dotted mark goes there).
struct TTradingLineBar {
    TColor Color = 0;
    bool Marked = false;
};
ZORCONTROL_EXPORT std::vector<TTradingLineBar> TradingLineBars(const TTechPaneData& pane);

// text centred on one line in the pane, in "宋体" 9 and Color_Normal.
ZORCONTROL_EXPORT void DrawPaneMessage(QPainter& canvas, const TTechPaneData& pane, const QString& text);

}  // namespace ZorControl::TechDraw
