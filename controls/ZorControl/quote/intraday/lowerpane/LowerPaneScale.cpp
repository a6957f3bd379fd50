/*
 * Finds the largest values of a split pane's data and turns them into the labels at its left.
 * CalcLowerPaneScale stores the maxima in the chart and LowerPaneScaleLabels reads them back, so a
 * redraw that doesn't recalculate shows the stored ones. AtMiddleVolumeLine joins the two and sets
 * the pane's top first, since the label spacing is measured from it. ReDrawGrid is the lighter way
 * in and goes through the same function without recalculating.
 */
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneTitle.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace ZorControl {

namespace {

template <typename Infos>
int largestTotal(Infos infos, int last)
{
    int largest = 0;
    // The size is cast to int before 1 is taken off, so an empty series gives -1 and the loop
    // doesn't run. The result is then 0, as it is for a last of -1.
    for (int i = 0; i <= std::min(last, int(infos.size()) - 1); ++i)
        largest = std::max({largest, RoundReal(infos[i].SelPriceAll / 100), RoundReal(infos[i].BuyPriceAll / 100)});
    return largest;
}

int buySellTotalMax(const TMinuteData& chart)
{
    if (chart.IsLevel2Index)
        return LargestBuySellTotal(std::span<const TL2IndexRealMinInfo>(chart.FL2IndexRealMinInfos), chart.LastOffset);
    if (IsLevel2Stock(chart))
        return LargestBuySellTotal(chart.FL2RealMinInfos, chart.LastOffset);
    return 0;
}

// Cumulative volumes of the slot-0 series the ratio is taken of.
std::vector<float> cumulativeVolumes(const TMinuteData& chart)
{
    std::vector<float> volumes;
    auto collect = [&](const auto& series) {
        // A null series leaves the list empty, and calcVolumeRatios then keeps all its ratios at
        // 0.
        if (series)
            for (const auto& item : *series)
                volumes.push_back(item.Volume);
    };
    if (chart.IsLevel2Index)
        collect(chart.FIndexMinuteData[0]);
    else
        collect(chart.FStockMinuteData[0]);
    return volumes;
}

void calcVolumeRatios(TMinuteData& chart)
{
    // assign clears the old ratios as well as sizing the list, so slots without a volume read 0.
    // The max keeps a LastOffset below -1 from becoming a huge size.
    chart.FVolRatios.assign(std::max(chart.LastOffset + 1, 0), 0.0F);
    chart.FMaxVolRatio = 0;
    if (chart.Last5AV == 0)
        return;
    const std::vector<float> volumes = cumulativeVolumes(chart);
    // The shorter list sets the end: 240 ratios and 200 volumes give a last index of 199. Slot 0
    // keeps its 0, since no minute has gone by yet.
    const int last = std::min(int(chart.FVolRatios.size()), int(volumes.size())) - 1;
    for (int i = 1; i <= last; ++i) {
        const float ratio = VolumeRatio(volumes[i], i, chart.SessionCount(), chart.Last5AV);
        chart.FVolRatios[i] = ratio;
        chart.FMaxVolRatio = std::max(chart.FMaxVolRatio, ratio);
    }
}

int upDownMax(const TMinuteData& chart)
{
    const auto& series = chart.FIndexMinuteData[0];
    return series ? LargestUpDown(*series, chart.LastOffset) : 0;
}

struct TScaleSpec {
    double top = 0;
    double bottom = 0;
    TColor color = 0;
    bool ratio = false;  // volume-ratio labels: hundredths with two decimals
};

// Gives each pane's value range and colour. A pane without a scale gets a top of 0, for which no
// labels are made.
TScaleSpec scaleOf(TMinuteTab tab, const TLowerPaneMaxima& maxima, const TLowerPaneColors& colors)
{
    switch (tab) {
    case mtBuySaleVol: return {double(maxima.buySellTotal), 0, colors.up, false};
    // The ratio is held in whole hundredths, so 2.37 becomes 237 here and scaleText divides it
    // back to 2.37.
    case mtVolPercent: return {double(RoundReal(maxima.volumeRatio * 100)), 0, colors.same, true};
    // The range is the same on both sides of zero, which puts zero in the middle of the pane.
    case mtUpDownCount: return {double(maxima.upDown), -double(maxima.upDown), colors.up, false};
    default: return {};
    }
}

QString scaleText(const TScaleSpec& scale, double value)
{
    return scale.ratio ? classlib::formatFloat(u"#0.00", value / 100) : ZorShare100::TDigitUtils::FmtVolume(value);
}

TScaleLabel labelOf(TMinuteTab tab, const TLowerPaneColors& colors, const TScaleSpec& scale, double value, int y)
{
    if (tab != mtUpDownCount || value > 0)
        return {scaleText(scale, value), y, scale.color};
    if (value == 0)
        return {scaleText(scale, value), y, colors.same};
    // Labels below zero are drawn 4 pixels lower than their row's position.
    return {scaleText(scale, value), y + 4, colors.down};
}

}  // namespace

float VolumeRatio(float cumulativeVolume, int minute, int timeCount, float last5AV)
{
    if (minute <= 0 || last5AV == 0)
        return 0;
    // The factor timeCount - 1 spreads last5AV over the session's minutes and 100 turns hands into
    // shares. For example, 1,800,000 shares by minute 120, with a timeCount of 241 and a last5AV
    // of 24,000, give 240 * 1,800,000 / (120 * 100 * 24,000) = 1.5.
    return float(timeCount - 1) * cumulativeVolume / (float(minute) * 100 * last5AV);
}

void CalcLowerPaneScale(TMinuteData& chart)
{
    // Only the selected pane's fields are renewed; those of the other panes keep their earlier
    // values.
    switch (chart.GetTabIndex()) {
    case mtBuySaleVol: chart.FL2VolMax = buySellTotalMax(chart); break;
    case mtVolPercent: calcVolumeRatios(chart); break;
    case mtUpDownCount: chart.FUpDownMax = upDownMax(chart); break;
    default: break;
    }
}

std::vector<TScaleLabel> LowerPaneScaleLabels(const TMinuteData& chart)
{
    const int q = chart.YGridNumVol / 2;
    // The rows below the middle line: a YGridNumVol of 5 gives q = 2 and n = 3.
    const int n = chart.YGridNumVol - q;
    if (!IsSplitPane(chart.GetTabIndex()) || q == 0)
        return {};
    // VolumeGridY adds the title strip only for lines below the middle one, so it is added here
    // for the middle line itself. The 8 pixels lift the text above that position.
    const int y = VolumeGridY(chart, q) + chart.GetBotHeightEx() - 8;
    const int rowHeight =
        n > 0 ? (BottomEdge(chart.FBottomRect) - chart.FBottomRect.top() - chart.GetBotHeightEx()) / n : 0;
    return LowerPaneScaleLabels(chart.GetTabIndex(), {chart.FL2VolMax, chart.FMaxVolRatio, chart.FUpDownMax},
                                {chart.Color_PriceUp, chart.Color_PriceDown, chart.Color_PriceSame}, y, rowHeight, n);
}

std::vector<TScaleLabel> LowerPaneScaleLabels(TMinuteTab tab, const TLowerPaneMaxima& maxima,
                                              const TLowerPaneColors& colors, int y, int rowHeight, int rows)
{
    const TScaleSpec scale = scaleOf(tab, maxima, colors);
    if (rows <= 0 || scale.top == 0)
        return {};
    std::vector<TScaleLabel> labels;
    // The value at the bottom gets no label: a top of 900 over 3 rows gives 900, 600 and 300. For
    // advances and declines with a maximum of 300, 4 rows give 300, 150, 0 and -150.
    for (int k = 0; k < rows; ++k)
        labels.push_back(labelOf(tab, colors, scale, scale.top - k * (scale.top - scale.bottom) / rows, y + k * rowHeight));
    return labels;
}

int LargestBuySellTotal(std::span<const TL2RealMinInfo> infos, int last)
{
    return largestTotal(infos, last);
}

int LargestBuySellTotal(std::span<const TL2IndexRealMinInfo> infos, int last)
{
    return largestTotal(infos, last);
}

int LargestUpDown(std::span<const TIndexMinuteDataItem> items, int last)
{
    std::int64_t largest = 0;
    for (int i = 0; i <= std::min(last, int(items.size()) - 1); ++i) {
        const std::int64_t up = RoundReal(items[i].UpCount);
        const std::int64_t down = RoundReal(items[i].DownCount);
        // For two counts of the same sign the difference can't exceed the larger in size; it
        // decides the result when the signs differ, as 5 and -3 give 8.
        largest = std::max({largest, up, down, std::abs(up - down)});
    }
    // Counts of opposite signs near the int range have a difference beyond it.
    return int(std::min<std::int64_t>(largest, std::numeric_limits<int>::max()));
}

void DrawLowerPaneScale(TMinuteData& chart, QPainter& canvas)
{
    const std::vector<TScaleLabel> labels = LowerPaneScaleLabels(chart);
    for (const TScaleLabel& label : labels) {
        Canvas::SelectThemeFont(canvas, QStringLiteral("NormalFont100"), label.color);
        Canvas::TextOutRight(canvas, chart.FBottomRect.left() - 2, label.text, label.y);
    }
}

void AtMiddleVolumeLine(TMinuteData& chart, QPainter& canvas, bool recalculate)
{
    if (!IsSplitPane(chart.GetTabIndex()))
        return;
    // This has to come before the labels are drawn, because LowerPaneScaleLabels takes its row
    // height from FBottomRect's top.
    chart.FBottomRect.setTop(MiddleVolumeGridY(chart) + 1);
    // Before the first minute this empties the scale, so none of the last security's is kept.
    if (recalculate)
        CalcLowerPaneScale(chart);
    if (chart.LastOffset >= 0)
        DrawLowerPaneScale(chart, canvas);
}

void ReDrawGrid(TMinuteData& chart, QPainter& canvas)
{
    // Leaving here keeps the former FVolGridY and pane top untouched.
    if (!HasGridRows(chart))
        return;
    chart.FVolGridY.clear();
    for (int q = 1; q < chart.YGridNumVol; ++q)
        chart.FVolGridY.push_back(VolumeGridY(chart, q));
    // resize keeps the ratios already calculated and fills added slots with 0, where
    // calcVolumeRatios would start afresh. FMaxVolRatio stays as it was, so the labels don't
    // change.
    if (chart.GetTabIndex() == mtVolPercent)
        chart.FVolRatios.resize(std::max(chart.LastOffset + 1, 0), 0.0F);
    AtMiddleVolumeLine(chart, canvas, false);
    // The title comes after AtMiddleVolumeLine because the strip is copied to the pane top set
    // there.
    if (IsSplitPane(chart.GetTabIndex()) && chart.LastOffset >= 0 && !chart.TechNA)
        DrawLowerPaneTitle(chart, canvas);
}

}  // namespace ZorControl
