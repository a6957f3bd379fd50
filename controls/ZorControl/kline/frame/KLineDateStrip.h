#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

class QPainter;

// The date strip under a chart of bars: which bars get a tick and a label.
// Day, week and month bars (yyyymmdd) get month labels, minute bars (the last
// eight digits mmddhhnn) day labels. The K-line chart and the indicator pane
// under it share the choice; each draws in its own colours.
namespace ZorControl::KLineFrame {

enum class TDateLabelKind {
    Year,   // January in the normal font: the year, in grey
    Month,  // another month in the normal font: its number
    Small,  // any month in the small font: "yy.m"
    Day,    // a minute chart's new day: "m.d"
};

// Month labels use the small font when the strip is dense; Auto decides by
// the boundaries (at least three, spanning more than one year).
enum class TDateDensity { Auto, Normal, Small };

struct TDateLabel {
    int Bar = 0;   // the first bar of the new month or day
    int X = 0;     // where the tick stands
    QString Text;  // empty: a tick without a label
    TDateLabelKind Kind = TDateLabelKind::Month;

    friend bool operator==(const TDateLabel&, const TDateLabel&) = default;
};

// The width of a label in the strip's font: "System" 9, or 8 for a small strip.
ZORCONTROL_EXPORT int DateLabelWidth(const QString& text, bool smallFont);

struct TDateStripInput {
    std::span<const THisDataItem> Bars;
    int ViewStartPos = 0;
    int ViewEndPos = -1;
    std::function<int(int bar)> BarX;  // the x of a bar's wick
    bool MinuteBars = false;
    int RightLimit = 0;    // month labels end at or before this x
    int MinuteStartX = 0;  // day labels start more than MinuteGap left of this x
    int MinuteGap = 35;
    TDateDensity Density = TDateDensity::Auto;
    std::function<int(const QString& text, bool smallFont)> LabelWidth = DateLabelWidth;
};

struct TDateStrip {
    bool SmallFont = false;  // month labels in the 8-point font
    std::vector<TDateLabel> Labels;  // from the latest bar to the earliest
};

// The ticks and labels of the window's bars; empty when the window lies
// outside the bars or (month labels) its first or last bar has no date or the
// dates run backwards over a year.
ZORCONTROL_EXPORT TDateStrip DateStripLabels(const TDateStripInput& input);

struct TDateStripColors {
    TColor Text = 0;
    TColor Year = 0x808080;
    TColor Tick = 0;
};

// Draws the strip's ticks (from top + 2 to top + 8) and labels in "System" 9
// (8 for a small strip) below the row at top.
ZORCONTROL_EXPORT void DrawDateStrip(QPainter& canvas, const TDateStrip& strip, int top,
                                     const TDateStripColors& colors);

}  // namespace ZorControl::KLineFrame
