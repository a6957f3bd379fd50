/*
 * Builds the intraday chart's axis labels as a list and paints them. Both passes go through
 * coorLabels, which starts with the previous close and adds price and volume rows only if
 * labelsPrices agrees. The draw pass may widen the chart's price range first; the redraw pass
 * relies on whatever widening was done before it. Building the list is therefore not a pure query:
 * either pass can also raise FMaxVolume, even when the caller only wants the labels.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteAxisNumbers.h"
#include "ZorControl/quote/intraday/frame/detail/MinuteCoorLabels.h"
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorControl/quote/intraday/scale/detail/MinuteNumbers.h"
#include "ZorControl/quote/intraday/scale/detail/OverlayRanges.h"
#include "ZorControl/quote/intraday/sessions/detail/MinuteSlots.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

namespace {

using namespace Canvas;

enum class TCoorPass { Draw, Redraw };

struct TSnapshot {
    float preClose = 0;
    float now = 0;
    float high = 0;
    float low = 0;
};

// An index takes its previous close from its own snapshot, a stock from the chart's PreClose.
TSnapshot snapshotOf(const TMinuteData& chart)
{
    if (chart.IsIndex) {
        const TLocadIndexNowData& now = chart.FIndexNowData[0];
        return {now.PrevClose, now.NowPrice, now.TodayHigh, now.TodayLow};
    }
    const TLocadStockNowData& now = chart.FStockNowData[0];
    return {chart.PreClose, now.NowPrice, now.TodayHigh, now.TodayLow};
}

// The high may equal the low, so a stock that has traded at a single price still counts as
// complete.
bool snapshotComplete(const TMinuteData& chart, const TSnapshot& s)
{
    return s.preClose > 0 && s.now != 0 && s.high > 0 && s.low > 0 && s.high >= s.low && chart.TopPrice > 0;
}

bool callAuctionRunning(const TMinuteData& chart)
{
    return MinuteSlots::InComperPriceTime(chart.Moment);
}

// Steps 2 and 3 of the labelling: whether prices can be labelled, after widening the range.
bool prepareRange(TMinuteData& chart, const TSnapshot& snapshot)
{
    const TMinuteTab tab = chart.GetTabIndex();
    // A stock's call auction and the overlay mode may go on without a complete snapshot, because
    // their range comes from ApplyCallAuctionRange or ApplyOverlayRanges below. All other charts
    // stop here with FMaxVolRatio set to 0.
    const bool auctionOfStock = callAuctionRunning(chart) && tab == mtGatherCompetePrice && !chart.IsIndex;
    if (!auctionOfStock && !chart.MultStockMultDays && !snapshotComplete(chart, snapshot)) {
        chart.FMaxVolRatio = 0;
        return false;
    }
    // Runs before the other two adjustments and can end the labelling: when it reports no range,
    // neither price nor volume rows are added.
    if (tab == mtGatherCompetePrice && !ApplyCallAuctionRange(chart))
        return false;
    if (chart.MultStockMultDays)
        ApplyOverlayRanges(chart);
    if (tab == mtBuySaleAvgPrice && !chart.TechNA)
        ApplyBuySellAverageRange(chart);
    return true;
}

// A redraw labels the range as it is: several days, or a complete snapshot.
bool labelsPrices(TMinuteData& chart, const TSnapshot& snapshot, TCoorPass pass)
{
    if (pass == TCoorPass::Draw)
        return prepareRange(chart, snapshot);
    return chart.GetMinuteGraphDays() > 1 || snapshotComplete(chart, snapshot);
}

QString percentText(double price, double preClose)
{
    // A previous close of 0 cannot be divided by, so the price itself is then taken as a ratio.
    // Otherwise 10.50 against 10.00 gives 5.
    const double percent = preClose == 0 ? price * 100 : (price - preClose) / preClose * 100;
    return MinuteNumbers::FmtPrice(percent) + QLatin1Char('%');
}

void addPriceLabel(std::vector<TCoorLabel>& labels, const TMinuteData& chart, const TMinuteGeometry& g, double price,
                   double preClose, int y, TColor color)
{
    labels.push_back({TCoorLabel::ckPrice, price, {}, g.L - 3, y, color});
    if (chart.OutlineOptions.contains(oloRightCoor))
        labels.push_back({TCoorLabel::ckPercent, price, percentText(price, preClose), g.R + 3, y, color});
}

void addPriceLabels(std::vector<TCoorLabel>& labels, const TMinuteData& chart, const TMinuteGeometry& g, double pc)
{
    const int rows = chart.YGridNum;
    if (rows <= 0)
        return;
    // The larger distance from the previous close serves both halves, which keeps the scale
    // symmetric. With pc 10, top 10.6, bottom 9.7 and 3 rows, the step is 0.6 / 3 = 0.2: labels
    // rise to 10.6 and fall to 9.4.
    double step = std::max(pc - chart.BottomPrice, chart.TopPrice - pc) / rows;
    // When the top and the bottom both equal the previous close, every row would show the same
    // price. At 8.00 the substitute step is 0.10.
    if (step == 0)
        step = pc / 80;
    const int yb = g.zeroY - 8;
    for (int i = 1; i <= rows; ++i) {
        const int offset = RoundReal(double(i) * g.section / rows);
        // On a mini chart the top row's label starts at the section's upper edge instead of 8
        // pixels above it.
        const int miniDrop = chart.Mini && i == rows ? 8 : 0;
        addPriceLabel(labels, chart, g, pc + i * step, pc, yb - offset + miniDrop, chart.GetPriceUpXColor());
        const double down = pc - i * step;
        // A wide range around a low previous close can take a row below 0; such a row gets no
        // label, while 0 itself does.
        if (down >= 0)
            addPriceLabel(labels, chart, g, down, pc, yb + offset, chart.GetPriceDownXColor());
    }
}

// For these market types a row's volume is shown as it is; for the others it is divided by 100. A
// maximum of 50,000 over 5 rows gives steps of 10,000 here and 100 elsewhere.
bool lotsAreUnits(int marketType)
{
    return (marketType >= 3 && marketType <= 5) || (marketType >= 13 && marketType <= 15) || marketType == 40;
}

void addVolumeLabels(std::vector<TCoorLabel>& labels, TMinuteData& chart, const TMinuteGeometry& g)
{
    // No volume normally means nothing to label, but during the call auction FJHJJMaxVolume can
    // still supply a maximum below.
    if (chart.FMaxVolume == 0 && !callAuctionRunning(chart))
        return;
    const TMinuteTab tab = chart.GetTabIndex();
    const bool wholeArea = !IsSplitPane(tab);
    // On a split pane the volume keeps only the part above the middle line, so it gets half the
    // rows, rounded down: 7 rows become 3.
    const int rows = wholeArea ? chart.YGridNumVol : chart.YGridNumVol / 2;
    if (rows <= 0)
        return;
    const int middle = MiddleVolumeGridY(chart);
    const int base = wholeArea ? g.plotBottom() - 4 : middle;
    const int span = wholeArea ? g.volumeSection : middle - g.priceBottom();
    // Keeps a row at 1 or more where the volume is not divided by 100, so neighbouring labels
    // cannot round to the same number. The raised maximum is stored in the chart, not just used
    // here.
    chart.FMaxVolume = std::max(chart.FMaxVolume, float(rows));
    if (tab == mtGatherCompetePrice)
        chart.FMaxVolume = std::max(chart.FJHJJMaxVolume, chart.FMaxVolume);
    const double row = lotsAreUnits(chart.MarketType) ? chart.FMaxVolume / rows : chart.FMaxVolume / 100.0 / rows;
    const bool shortTitle = chart.OutlineOptions.contains(oloShortVolTitle);
    // Counts up from the base line; the base itself and the top of the volume area get no label.
    // The y comes from k and not from the rounded value, so rounding the text does not move the
    // label.
    for (int k = 1; k < rows; ++k) {
        const double rounded = double(classlib::roundToInt<std::int64_t>(k * row));
        const QString text = shortTitle ? ZorShare100::TDigitUtils::FmtVolume(rounded) : QString::number(qint64(rounded));
        const int y = base - RoundReal(double(k) * span / rows) - 3;
        labels.push_back({TCoorLabel::ckVolume, rounded, text, g.L - 3, y, chart.GetVolumeLineXColor()});
    }
}

std::vector<TCoorLabel> coorLabels(TMinuteData& chart, TCoorPass pass)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const TSnapshot snapshot = snapshotOf(chart);
    const double pc = snapshot.preClose;
    const int yb = g.zeroY - 8;
    std::vector<TCoorLabel> labels{{TCoorLabel::ckPrice, pc, {}, g.L - 3, yb + 1, chart.GetPriceSameXColor()}};
    if (chart.OutlineOptions.contains(oloRightCoor)) {
        const TColor color = pass == TCoorPass::Draw ? chart.GetPriceSameXColor() : chart.Color_Dates;
        labels.push_back({TCoorLabel::ckPercent, pc, QStringLiteral("0.00%"), g.R + 4, yb + 1, color});
    }
    // Has to come before the rows are added: in the draw pass this call widens the range that
    // addPriceLabels then divides into steps.
    if (!labelsPrices(chart, snapshot, pass))
        return labels;
    addPriceLabels(labels, chart, g, pc);
    addVolumeLabels(labels, chart, g);
    return labels;
}

// Percentages use one theme font in both passes, while a volume's font depends on the pass and on
// oloShortVolTitle. Price labels do not come through here; DrawTwoPartsFloat0Point picks their
// fonts.
void selectLabelFont(const TMinuteData& chart, QPainter& canvas, const TCoorLabel& label, TCoorPass pass)
{
    if (label.kind == TCoorLabel::ckPercent) {
        SelectThemeFont(canvas, QStringLiteral("NormalFont120"), label.color);
        return;
    }
    const bool shortTitle = chart.OutlineOptions.contains(oloShortVolTitle);
    if (pass == TCoorPass::Redraw)
        SelectThemeFont(canvas, shortTitle ? QStringLiteral("NormalFont100") : QStringLiteral("ArBold8"), label.color);
    else if (shortTitle)
        SelectFont(canvas, QStringLiteral("System"), 10, true, label.color);
    else
        SelectFont(canvas, QStringLiteral("Arial"), 8, true, label.color);
}

void drawLabels(TMinuteData& chart, QPainter& canvas, TCoorPass pass)
{
    for (const TCoorLabel& label : coorLabels(chart, pass)) {
        if (label.kind == TCoorLabel::ckPrice) {
            DrawTwoPartsFloat0Point(canvas, label.x, false, chart.Accuracy, label.color, label.y, label.value);
            continue;
        }
        // Chosen again for each label, because the list mixes kinds and colours.
        selectLabelFont(chart, canvas, label, pass);
        if (label.kind == TCoorLabel::ckPercent)
            textOut(canvas, label.x, label.y, label.text);
        else
            TextOutRight(canvas, label.x, label.text, label.y);
    }
}

}  // namespace

std::vector<TCoorLabel> CoorLabels(TMinuteData& chart)
{
    return coorLabels(chart, TCoorPass::Draw);
}

std::vector<TCoorLabel> ReDrawCoorLabels(TMinuteData& chart)
{
    return coorLabels(chart, TCoorPass::Redraw);
}

void DrawCoor(TMinuteData& chart, QPainter& canvas)
{
    drawLabels(chart, canvas, TCoorPass::Draw);
}

void ReDrawCoor(TMinuteData& chart, QPainter& canvas)
{
    drawLabels(chart, canvas, TCoorPass::Redraw);
}

}  // namespace ZorControl
