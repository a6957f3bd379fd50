/*
 * Turns the cursor's height into the texts beside the plot and draws them, along with the time
 * below it, in framed boxes. PricePaneBottom separates the price pane from what lies under it;
 * HLeafText then picks the price, volume or lower pane scale, while PLeafText answers for the
 * price pane only. The drawing functions expect FCursorY to be confined already and, for a key
 * cursor over several days, FFlyData to be filled and FKeyCursor still set.
 */
#include "ZorControl/quote/intraday/cursor/detail/CursorLabels.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ZorControl::MinuteCursor {

namespace {

constexpr TColor LabelFrameColor = 0x0100FA;
constexpr TColor LabelFillColor = 0x810000;
constexpr int TimeBoxWidth = 40;
constexpr int LeafHeight = 19;
// One less than the height, so the text starts on the row just below the frame's top edge.
constexpr int LeafTextRise = 18;

QString accuracyText(const TMinuteData& chart, double value)
{
    switch (chart.Accuracy) {
    case 3: return classlib::formatFloat(u"#0.000", value);
    case 4: return classlib::formatFloat(u"#0.0000", value);
    default: return classlib::formatFloat(u"#0.00", value);
    }
}

QString wholeVolumeText(double value)
{
    return ZorShare100::TDigitUtils::FmtVolume(RoundReal(value));
}

// The height the volume scale spans: the whole volume section where the
// volume pane fills it, else its upper half above the lower pane.
int volumeScaleHeight(const TMinuteData& chart, int paneBottom)
{
    const TMinuteTab tab = chart.GetTabIndex();
    const bool wholeSection = tab == mtVolume || tab == mtGatherCompetePrice ||
                              (tab == mtBuySaleAvgPrice && !chart.TechNA);
    if (wholeSection)
        return MinuteGeometry(chart).volumeSection;
    // The middle grid line marks the upper half: with 4 grid rows it is entry 1, and if that lies
    // at 340 and the price pane ends at 300, the height is 40. A missing entry gives 0, which
    // volumeAtY turns into a volume of 0.
    const int middle = chart.YGridNumVol / 2 - 1;
    return middle >= 0 && middle < int(chart.FVolGridY.size()) ? chart.FVolGridY[middle] - paneBottom : 0;
}

double volumeAtY(const TMinuteData& chart, int y, int paneBottom)
{
    const int h = volumeScaleHeight(chart, paneBottom);
    // Counts up from the scale's bottom: with a pane bottom of 300, a height of 40 and a maximum
    // of 50000, y 310 gives 50000 * 30 / 40 / 100 = 375.
    return h > 0 ? double(chart.FMaxVolume) * (paneBottom + h - y) / h / 100 : 0;
}

// The lower pane's curve area: from below its title strip to its bottom edge.
struct TCurveArea {
    int top = 0;
    int bottom = 0;
    int height() const { return bottom - top; }
};

TCurveArea curveArea(const TMinuteData& chart)
{
    const QRect& pane = chart.FBottomRect;
    // top() + height() is one past QRect's own bottom(): a pane at 400 with height 100 ends at 500
    // here, not 499.
    return {pane.top() + chart.GetBotHeightEx(), pane.top() + pane.height()};
}

// A scale from 0 at the area's bottom to `top` at its top.
double risingScaleAt(const TCurveArea& area, int y, double top)
{
    // Heights in the title strip above the curves read as the full scale.
    if (y < area.top)
        return top;
    if (y > area.bottom)
        return 0;
    // For an area from 400 to 500 and a top of 200, y 475 gives 25 * 200 / 100 = 50.
    return area.height() > 0 ? (area.bottom - y) * top / area.height() : 0;
}

// A scale from `top` at the area's top through 0 in its middle to -`top` at its bottom.
double balancedScaleAt(const TCurveArea& area, int y, double top)
{
    const int half = area.height() / 2;
    if (y < area.top)
        return top;
    if (y > area.bottom)
        return -top;
    // An area less than two pixels high has no half to divide by.
    if (half <= 0)
        return 0;
    // For an area from 400 to 500 and a top of 200, y 420 lies 30 above the middle and gives 30 *
    // 200 / 50 = 120.
    if (y < area.bottom - half)
        return (area.bottom - half - y) * top / half;
    return (half + y - area.bottom - 1) * -top / half;
}

QString lowerPaneText(const TMinuteData& chart, int y)
{
    const TCurveArea area = curveArea(chart);
    // Tested before the tab, so with TechNA set the text is that of 0 whichever tab is chosen.
    if (chart.TechNA)
        return wholeVolumeText(0);
    switch (chart.GetTabIndex()) {
    case mtBuySaleVol: return wholeVolumeText(risingScaleAt(area, y, chart.FL2VolMax));
    case mtVolPercent: return accuracyText(chart, risingScaleAt(area, y, chart.FMaxVolRatio));
    case mtUpDownCount: return wholeVolumeText(balancedScaleAt(area, y, chart.FUpDownMax));
    default: return wholeVolumeText(0);
    }
}

bool severalDaysByKey(const TMinuteData& chart)
{
    return chart.GetMinuteGraphDays() > 1 && chart.FKeyCursor;
}

void fillLabelBox(QPainter& canvas, const QRect& box)
{
    canvas.fillRect(box, colorOf(LabelFrameColor));
    // Filling again one pixel further in leaves the first colour as a thin frame.
    canvas.fillRect(box.adjusted(1, 1, -1, -1), colorOf(LabelFillColor));
}

// The box of a side label: `left` to `right` (exclusive), ending at the cursor's y.
QRect leafBox(int left, int right, int cursorY)
{
    // The box stops one row above the cursor, leaving the horizontal line uncovered: for a cursor
    // at 200 it takes rows 181 to 199.
    return QRect(QPoint(left, cursorY - LeafHeight), QPoint(right - 1, cursorY - 1));
}

}  // namespace

std::optional<int> PricePaneBottom(const TMinuteData& chart)
{
    if (chart.FVolGridY.size() < 2)
        return std::nullopt;
    // Steps back one grid interval from the first volume line: lines at 320 and 340 put the bottom
    // of the price pane at 300.
    return 2 * chart.FVolGridY[0] - chart.FVolGridY[1];
}

double PriceAtY(const TMinuteData& chart, int y, int paneBottom)
{
    // Here the price comes from the fly data, not from the height, so `y` has no effect.
    if (severalDaysByKey(chart))
        return chart.FFlyData.Price;
    const int span = paneBottom - MinuteGeometry(chart).priceTop();
    if (span == 0)
        return chart.BottomPrice;
    // Linear between the pane's edges: with the pane from 30 to 300 and prices from 10 to 12, y
    // 165 gives 135 * 2 / 270 + 10 = 11.
    return double(paneBottom - y) * (chart.TopPrice - chart.BottomPrice) / span + chart.BottomPrice;
}

QString CursorPriceText(const TMinuteData& chart, double price)
{
    return chart.IsIndex ? wholeVolumeText(price) : accuracyText(chart, price);
}

QString HLeafText(const TMinuteData& chart, int y)
{
    const auto paneBottom = PricePaneBottom(chart);
    if (!paneBottom)
        return {};
    if (y <= *paneBottom)
        return CursorPriceText(chart, PriceAtY(chart, y, *paneBottom));
    // The two rows just above the lower pane already count as part of it, so they read its scale
    // and not the volume.
    if (y < chart.FBottomRect.top() - 2)
        return wholeVolumeText(volumeAtY(chart, y, *paneBottom));
    return lowerPaneText(chart, y);
}

QString PLeafText(const TMinuteData& chart, int y)
{
    const auto paneBottom = PricePaneBottom(chart);
    if (!paneBottom || y > *paneBottom)
        return {};
    const double price = PriceAtY(chart, y, *paneBottom);
    // A previous close of 0 would divide by zero; a price near 0 is likewise shown as no change.
    if (price < 0.001 || chart.PreClose == 0)
        return QStringLiteral("0.00%");
    // The text carries no sign: with a previous close of 10, both 9.5 and 10.5 give "5.00%".
    return classlib::formatFloat(u"0.00", std::abs(price - chart.PreClose) / chart.PreClose * 100) + u'%';
}

void DrawTimeBox(TMinuteData& chart, QPainter& canvas, int slot)
{
    if (!chart.IsDrawLeaf)
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    int x = std::max(g.left, chart.FCursorX);
    // Near the right edge the box moves to the other side of the cursor: with R at 600, a cursor
    // at 570 puts it from 530 up to 570.
    if (x >= g.R - TimeBoxWidth)
        x -= TimeBoxWidth;
    chart.FTimeBoxLeft = x;
    const QRect box(x, g.plotBottom(), TimeBoxWidth, g.MB + 1);
    fillLabelBox(canvas, box);
    Canvas::SelectFont(canvas, QStringLiteral("System"), 12, false, chart.Color_Highlight);
    const QString text = chart.Session().GetOffSetStr(slot);
    textOut(canvas, x + (TimeBoxWidth - textWidth(canvas, text)) / 2, box.top() + 3, text);
}

void DrawHLeaf(TMinuteData& chart, QPainter& canvas)
{
    if (!chart.IsDrawLeaf)
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int y = chart.FCursorY;
    chart.FLeafY = y;
    fillLabelBox(canvas, leafBox(g.left + 1, g.L, y));
    const QString text = HLeafText(chart, y);
    Canvas::SelectThemeFont(canvas, QStringLiteral("NormalFont12"), chart.Color_Highlight);
    // Very narrow texts are set two pixels further from the plot's edge.
    const int gap = textWidth(canvas, text) <= 8 ? 4 : 2;
    Canvas::TextOutRight(canvas, g.L - gap, text, y - LeafTextRise);
}

void DrawPLeaf(TMinuteData& chart, QPainter& canvas)
{
    const QString text = PLeafText(chart, chart.FCursorY);
    // An empty text means the cursor is below the price pane or its bottom is unknown, and then no
    // box is drawn either.
    if (!chart.IsDrawLeaf || text.isEmpty())
        return;
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int y = chart.FCursorY;
    fillLabelBox(canvas, leafBox(g.R, g.right - 1, y));
    Canvas::SelectThemeFont(canvas, QStringLiteral("NormalFont12"), chart.Color_Highlight);
    textOut(canvas, g.R + 4, y - LeafTextRise, text);
}

}  // namespace ZorControl::MinuteCursor
