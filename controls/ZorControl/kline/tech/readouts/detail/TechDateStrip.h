#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/frame/KLineDateStrip.h"

#include <vector>

class QPainter;

namespace ZorControl {
class TTechPaneData;
}

// The pane's date strip: the K-line chart's label choice, placed at the pane's
// bar positions (from the margin, without the pane's left edge), with the
// pane's colours: month labels start in the rising colour and turn to the
// date colour left of the latest January.
namespace ZorControl::TechReadouts {

// xs(k): MarginLeft + CandleHalf + (k - ViewStartPos) x BarSpacing8 div 8 + 1.
ZORCONTROL_EXPORT int DateStripX(const TTechPaneData& pane, int bar);
// Month labels for periods 1 to 3, day labels for 4 to 7, none for others.
// A day label stands at the first bar of its day.
ZORCONTROL_EXPORT KLineFrame::TDateStrip PaneDateStrip(const TTechPaneData& pane);
// The text colour of each label, from the latest to the earliest.
ZORCONTROL_EXPORT std::vector<TColor> DateLabelColors(const TTechPaneData& pane, const KLineFrame::TDateStrip& strip);

// The strip into DateRect, ticks in the border colour.
ZORCONTROL_EXPORT void DrawDate(QPainter& canvas, const TTechPaneData& pane);

}  // namespace ZorControl::TechReadouts
