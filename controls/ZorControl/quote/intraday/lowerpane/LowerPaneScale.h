#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/quote/intraday/model/MinuteTypes.h"
#include "sharedtypes/Structure.h"

#include <QString>

#include <span>
#include <vector>

class QPainter;

// The scales of the split lower panes: their maxima and their labels on the left.
namespace ZorControl {

class TMinuteData;

// The pane's maximum from its data up to LastOffset: FL2VolMax (buy/sell totals),
// FVolRatios and FMaxVolRatio (volume ratio), FUpDownMax (advances and declines).
ZORCONTROL_EXPORT void CalcLowerPaneScale(TMinuteData& chart);

// The volume ratio at minute `minute` (1 on) of a session of timeCount minutes:
// the day's cumulative volume (shares) against the five-day average volume per
// minute (hands) over the minutes gone by. 0 at minute 0 or without an average.
// GraphKit's intraday graph takes its ratio curve from it too.
ZORCONTROL_EXPORT float VolumeRatio(float cumulativeVolume, int minute, int timeCount, float last5AV);

struct TScaleLabel {
    QString text;
    int y = 0;  // the top of the text; it ends at FBottomRect's left - 2
    TColor color = 0;
};
// The labels of the selected split pane from the maxima of the last calculation.
ZORCONTROL_EXPORT std::vector<TScaleLabel> LowerPaneScaleLabels(const TMinuteData& chart);

// The same from the pane's maxima, for charts without a TMinuteData (GraphKit's
// intraday graph): `rows` labels from the top at y, rowHeight apart.
struct TLowerPaneMaxima {
    int buySellTotal = 0;   // hands
    float volumeRatio = 0;
    int upDown = 0;
};
struct TLowerPaneColors {
    TColor up = 0;
    TColor down = 0;
    TColor same = 0;
};
ZORCONTROL_EXPORT std::vector<TScaleLabel> LowerPaneScaleLabels(TMinuteTab tab, const TLowerPaneMaxima& maxima,
                                                                const TLowerPaneColors& colors, int y, int rowHeight,
                                                                int rows);
// The largest buy or sell total of slots 0 .. last, in hands.
ZORCONTROL_EXPORT int LargestBuySellTotal(std::span<const TL2RealMinInfo> infos, int last);
ZORCONTROL_EXPORT int LargestBuySellTotal(std::span<const TL2IndexRealMinInfo> infos, int last);
// The largest advance, decline or difference of slots 0 .. last.
ZORCONTROL_EXPORT int LargestUpDown(std::span<const TIndexMinuteDataItem> items, int last);
ZORCONTROL_EXPORT void DrawLowerPaneScale(TMinuteData& chart, QPainter& canvas);

// What happens at the middle volume grid line: the lower pane of a split pane
// begins under it; its scale is calculated (recalculate) and, with data, labelled.
ZORCONTROL_EXPORT void AtMiddleVolumeLine(TMinuteData& chart, QPainter& canvas, bool recalculate);

// The volume grid's y values, the lower pane's top, its title strip and scale
// labels from the last full redraw's maxima, without any lines (cursor moves).
ZORCONTROL_EXPORT void ReDrawGrid(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
