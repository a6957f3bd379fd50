/*
 * Paints the selected lower pane: DrawLowerPane chooses the data by tab, and per-minute values are
 * mapped to pixels and drawn as lines or bars. DrawSamples and DrawUpDownSamples take the slot
 * count from the chart and pass on to DrawSampleCurve and DrawUpDownCurve, which need no chart.
 * Both curve functions step through the values with walkSamples and sampleX, so they skip the same
 * zeros and place slots alike. Depending on TechNA and the tab, the title strip or the picture
 * follows, and the title scroller is hidden wherever no title is drawn.
 */
#include "ZorControl/quote/intraday/lowerpane/LowerPaneCurves.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneTitle.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace ZorControl {

namespace {

using Canvas::VertLine;

// The x of slot i of a curve starting at left.
int sampleX(int parts, int left, int width, int i)
{
    // Slot 0 stands one step in from left and slot parts - 1 at left + width. With 240 parts over
    // 480 pixels these are left + 2 and left + 480.
    return left + RoundReal(double(i + 1) / parts * width);
}

// Slots 0 .. parts within the values, with the skipping rules of the curves.
template <typename Point>
void walkSamples(int parts, const std::vector<float>& values, Point point)
{
    // values must not be empty, since values[0] is read before the loop. The trailing zero is
    // judged by the vector's end, not by `last`: {0, 5, 0, 3, 0} with enough parts yields slots 1,
    // 2 and 3, the inner 0 included.
    const int last = std::min(parts, int(values.size()) - 1);
    for (int i = values[0] == 0 ? 1 : 0; i <= last; ++i)
        if (!(values[i] == 0 && i == int(values.size()) - 1))
            point(i, values[i]);
}

// The divisor of the x mapping; the curve functions return when it is not above 0.
int partsOf(const TMinuteData& chart)
{
    return chart.SessionCount() + chart.OffSet;
}

// The copy ends at LastOffset or at the series' end, whichever comes first: LastOffset 99 with 50
// entries gives 50 values. A LastOffset below 0 gives an empty vector, for which the curve
// functions draw nothing.
template <typename Value>
std::vector<float> perSlot(const TMinuteData& chart, std::size_t size, Value value)
{
    std::vector<float> values(std::max(std::min(chart.LastOffset + 1, int(size)), 0));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = value(i);
    CarryOverZeros(values);
    return values;
}

// Serves both the index and the stock infos, of which it needs only BuyPriceAll and SelPriceAll.
// Amounts are turned into hundreds, so 12340 becomes 123. Both curves use the same fixed maximum,
// which keeps buys and sells comparable by height.
template <typename Infos>
void drawBuySellTotals(TMinuteData& chart, QPainter& canvas, const QRect& area, const Infos& infos)
{
    const auto lots = [](float shares) { return float(RoundReal(shares / 100)); };
    const auto buys = perSlot(chart, infos.size(), [&](std::size_t i) { return lots(infos[i].BuyPriceAll); });
    const auto sells = perSlot(chart, infos.size(), [&](std::size_t i) { return lots(infos[i].SelPriceAll); });
    DrawSamples(chart, canvas, area, buys, float(chart.FL2VolMax), true, true, true, chart.Color_PriceUp);
    DrawSamples(chart, canvas, area, sells, float(chart.FL2VolMax), true, true, true, chart.Color_PriceDown);
}

void drawBuySellVolumes(TMinuteData& chart, QPainter& canvas, const QRect& area)
{
    if (chart.IsLevel2Index)
        drawBuySellTotals(chart, canvas, area, chart.FL2IndexRealMinInfos);
    else
        drawBuySellTotals(chart, canvas, area, chart.FL2RealMinInfos);
}

void drawUpDownCounts(TMinuteData& chart, QPainter& canvas, const QRect& area)
{
    const auto& series = chart.FIndexMinuteData[0];
    if (!series)
        return;
    const auto ups = perSlot(chart, series->size(), [&](std::size_t i) { return (*series)[i].UpCount; });
    const auto downs = perSlot(chart, series->size(), [&](std::size_t i) { return (*series)[i].DownCount; });
    DrawUpDownCounts(canvas, area, ups, downs, partsOf(chart), chart.FUpDownMax, GetUpDownZeroPos(chart),
                     {chart.Color_PriceUp, chart.Color_PriceDown});
}

// Without TechNA there is no picture. With it, the two buy/sell panes show it at any time, other
// panes only while LastOffset is below 0.
bool showsTechNA(const TMinuteData& chart)
{
    const TMinuteTab tab = chart.GetTabIndex();
    return chart.TechNA && (tab == mtBuySaleVol || tab == mtBuySaleAvgPrice || chart.LastOffset < 0);
}

}  // namespace

void DrawSamples(const TMinuteData& chart, QPainter& canvas, const QRect& rect, const std::vector<float>& values,
                 float max, bool fixedMax, bool upward, bool asLine, TColor color)
{
    DrawSampleCurve(canvas, rect, values, partsOf(chart), max, fixedMax, upward, asLine, color);
}

void DrawSampleCurve(QPainter& canvas, const QRect& rect, const std::vector<float>& values, int parts, float max,
                     bool fixedMax, bool upward, bool asLine, TColor color)
{
    if (values.empty() || parts <= 0)
        return;
    // Without fixedMax the largest value reaches the full height. A top of 0 ends the call before
    // anything is divided by it.
    const float top = fixedMax ? max : *std::max_element(values.begin(), values.end());
    if (top == 0)
        return;
    // y grows downwards, so an upward curve has a base greater than its limit; the min and max in
    // the clamp below put the two in the order std::clamp needs. The limit lies just outside the
    // rectangle.
    const int base = upward ? BottomEdge(rect) - 1 : rect.top() + 1;
    const int limit = upward ? rect.top() - 2 : BottomEdge(rect) + 2;
    const int direction = upward ? -1 : 1;
    canvas.setPen(QPen(colorOf(color), 0));
    // The line starts on the base at the left edge, so its first stroke runs from there to the
    // first slot that is not skipped.
    QPoint pen(rect.left() - 1, base);
    walkSamples(parts, values, [&](int i, float value) {
        const int x = sampleX(parts, rect.left() - 1, rect.width(), i);
        // With height 100, top 50 and value 25 the offset is 50, and an upward curve with base 299
        // reaches y 249. The sum is formed in 64 bits so that a huge offset is clamped and does
        // not overflow int.
        const std::int64_t offset = RoundReal(value / top * rect.height());
        const int y = int(
            std::clamp<std::int64_t>(base + direction * offset, std::min(base, limit), std::max(base, limit)));
        if (asLine) {
            canvas.drawLine(pen, QPoint(x, y));
            pen = QPoint(x, y);
        } else {
            VertLine(canvas, x, color, base, y);
        }
    });
}

void DrawUpDownSamples(const TMinuteData& chart, QPainter& canvas, const QRect& rect, const std::vector<float>& values,
                       TColor color, double scale)
{
    if (chart.FUpDownMax != 0)
        DrawUpDownCurve(canvas, rect, values, partsOf(chart), color, scale);
}

// Takes the pixels per count ready-made, unlike DrawSampleCurve: 700 at scale 0.1 stands 70 above
// the bottom. Negative values end on the bottom, and values too high for the rectangle one pixel
// above its top.
void DrawUpDownCurve(QPainter& canvas, const QRect& rect, const std::vector<float>& values, int parts, TColor color,
                     double scale)
{
    if (values.empty() || parts <= 0)
        return;
    const int bottom = BottomEdge(rect);
    canvas.setPen(QPen(colorOf(color), 0));
    QPoint pen(rect.left() - 1, bottom);
    walkSamples(parts, values, [&](int i, float value) {
        const std::int64_t y = std::int64_t(bottom) - RoundReal(value * scale);
        const QPoint to(sampleX(parts, rect.left() - 1, rect.width(), i),
                        int(std::clamp<std::int64_t>(y, rect.top() - 1, bottom)));
        canvas.drawLine(pen, to);
        pen = to;
    });
}

void DrawUpDownCounts(QPainter& canvas, const QRect& area, const std::vector<float>& ups,
                      const std::vector<float>& downs, int parts, int upDownMax, int zero, TUpDownColors colors)
{
    const int height = area.height();
    if (height <= 0 || upDownMax <= 0 || parts <= 0)
        return;
    // upDownMax fills half the height. For height 200 and upDownMax 1000 the scale is 0.1, so 700
    // ups and 300 downs give a bar of 40 pixels upwards, and the swapped counts one of 40
    // downwards.
    const double scale = double(height) / upDownMax / 2;
    for (std::size_t i = 0; i < std::min(ups.size(), downs.size()); ++i) {
        // Only counts beyond the int range, which the scale leaves out, reach past the pane.
        const int length = std::clamp(RoundReal((ups[i] - downs[i]) * scale), -height, height);
        // The - 1 matches the rect.left() - 1 from which the curves start, so a bar stands at the
        // x of its slot's line points.
        const int x = sampleX(parts, area.left(), area.width(), int(i)) - 1;
        if (length != 0)
            VertLine(canvas, x, length > 0 ? colors.up : colors.down, zero - 1, zero - 1 - length);
    }
    // The lines come after the bars so that they stay visible over them.
    const QRect upper = EdgeRect(area.left(), area.top() - 1, RightEdge(area), zero + 1);
    DrawUpDownCurve(canvas, upper, ups, parts, colors.up, scale);
    DrawUpDownCurve(canvas, upper, downs, parts, colors.down, scale);
}

void CarryOverZeros(std::vector<float>& values)
{
    // Going front to back lets a filled value carry on: {5, 0, 0, 7} becomes {5, 5, 5, 7}. Leading
    // zeros stay, as no value precedes them.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] == 0)
            values[i] = values[i - 1];
}

void DrawTechNA(TMinuteData& chart, QPainter& canvas)
{
    HideBotTitleScroller(chart);
    QRect volume;
    GetBottomRect(chart, volume);
    const QRect area = chart.FBottomRect.adjusted(1, 1, -1, -1);
    const QImage& picture = chart.TechNABack;
    if (picture.isNull() || area.width() <= 0 || area.height() <= 0)
        return;
    // A narrower picture is centred and a wider one starts at the left edge: 200 pixels in a pane
    // of 300 begin 50 in. The source rectangle cuts off what does not fit at the right and the
    // bottom, without scaling.
    const int left = std::max(area.left() + (area.width() - picture.width()) / 2, area.left());
    const QSize size(std::min(picture.width(), area.width()), std::min(picture.height(), area.height()));
    canvas.drawImage(QPoint(left, area.top() - 1), picture, QRect(QPoint(0, 0), size));
}

void DrawLowerPane(TMinuteData& chart, QPainter& canvas)
{
    QRect area;
    GetBottomRectEx(chart, area);
    switch (chart.GetTabIndex()) {
    case mtBuySaleVol:
        if (!chart.TechNA)
            drawBuySellVolumes(chart, canvas, area);
        break;
    case mtVolPercent:
        DrawSamples(chart, canvas, area, chart.FVolRatios, chart.FMaxVolRatio, true, true, true, chart.Color_PriceSame);
        break;
    case mtUpDownCount:
        if (chart.IsIndex)
            drawUpDownCounts(chart, canvas, area);
        break;
    default: break;
    }
    // The picture needs TechNA and the title needs it clear, so one pass never draws both. Hiding
    // the scroller in the else branch keeps it from staying on a pane that has no title.
    if (showsTechNA(chart))
        DrawTechNA(chart, canvas);
    if (!chart.TechNA && IsSplitPane(chart.GetTabIndex()))
        DrawLowerPaneTitle(chart, canvas);
    else
        HideBotTitleScroller(chart);
}

}  // namespace ZorControl
