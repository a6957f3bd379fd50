/*
 * Draws the recognised K-line shapes over the day bars, each with a foot, an outline and a
 * caption, and the alert marks under technical markers. For each shape shown, drawShape finds the
 * box around its bars, places the caption by one of two schemes and records the caption's hit
 * rectangle in KShapeInfoPos. DrawKShape empties that list first, so it holds the captions of the
 * latest drawing in drawing order. The two Place functions are plain geometry and do not touch the
 * chart state.
 */
#include "ZorControl/kline/overlays/detail/ShapeMarks.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl::KLineOverlays {

namespace {

constexpr int FootLines = 9;
constexpr int AlertFootLines = 5;

QString alertMark()
{
    return QStringLiteral("！");
}

int footBaseY(const TKLineChartState& state)
{
    return state.Geometry.KLineRect.Bottom + 2 * state.Geometry.MarkerUnit - 1;
}

// Nine lines from the pane's separator up, shorter to the right.
void drawFoot(const TKLineChartState& state, QPainter& canvas, int x, int labelPos)
{
    if (labelPos != 0 && labelPos != 1)
        return;
    const TColor color = labelPos == 0 ? state.Colors.Color_CandleUpColor : state.Colors.Color_CandleDownColor;
    const int y = footBaseY(state);
    // The line at k = 0 is 9 long and the one at k = 8 is 1 long, which together form a filled
    // triangle with its upright side at the bar.
    for (int k = 0; k < FootLines; ++k)
        Canvas::VertLine(canvas, x + k, color, y, y - (FootLines - k));
}

void drawOutline(const TKLineChartState& state, QPainter& canvas, const QRect& box)
{
    const TColor color = state.Colors.Color_KShapeColor;
    const int top = box.top();
    const int bottom = BottomEdge(box);
    if (state.Data.View.BarSpacing8 < 9) {
        Canvas::VertLine(canvas, box.left(), color, top, bottom);
        return;
    }
    // A box whose high and low fall on the same pixel still gets an ellipse 10 high.
    const QRect ellipse = top == bottom ? EdgeRect(box.left(), bottom - 5, RightEdge(box), bottom + 5)
                                        : EdgeRect(box.left(), top - 10, RightEdge(box), bottom + 10);
    Canvas::DotFrameEllipse(canvas, ellipse, color);
}

TKShapeInfoPosItem hitRecord(const TStockShapeDataItem& item, int left, int right, int textTop)
{
    // Filled by position, and the struct holds Bottom before Top. A text at y 100 gives Bottom 110
    // and Top 95, so reordering the fields would swap the edges.
    return {item.IsRight, item.ShapeId, left, right, textTop + 10, textTop - 5};
}

struct TShapeLabel {
    QPoint Text;
    int LineFromX = 0;
    int LineToX = 0;
    int LineY = 0;
    TKShapeInfoPosItem Hit;
};

TShapeLabel dialyseLabel(const TKLineChartState& state, const TStockShapeDataItem& item, int centreX, const QRect& box,
                         int textWidth, std::vector<QRect>& earlier)
{
    const TPixelRect& pane = state.Geometry.KLineRect;
    const int m = state.Geometry.MarkerUnit;
    const TLabelLimits limits{pane.Top - m, pane.Top - m - 5, pane.Right};
    const QRect place = PlaceDialyseLabel(centreX, box, textWidth, item.LabelPos, limits, earlier);
    // The final place is remembered so that later captions of the same drawing avoid it. Text,
    // line and hit rectangle all follow from it and stay together when the caption was moved.
    earlier.push_back(place);
    const bool above = item.LabelPos == 1;
    TShapeLabel label;
    label.Text = place.topLeft();
    // Undoes the gap PlaceDialyseLabel puts between centre and text. With centre 200 the text
    // starts at 205 above or 208 below, and the line starts at 200 in both cases, unless the
    // caption was shifted left.
    label.LineFromX = place.left() - (above ? 5 : 8);
    label.LineToX = place.left() + textWidth;
    label.LineY = place.top() + (above ? 11 : 12);
    label.Hit = hitRecord(item, place.left() - 3, place.left() + textWidth + 3, place.top());
    return label;
}

TShapeLabel sideLabel(const TKLineChartState& state, const TStockShapeDataItem& item, int centreX, const QRect& box,
                      int textWidth)
{
    const int splitX = state.Geometry.KLineRect.Left + state.Data.GetMargin(2);
    const TSideLabel side = PlaceSideLabel(centreX, box, textWidth, item.LabelPos, splitX);
    return {side.Text, side.LineFromX, side.LineToX, side.LineY,
            hitRecord(item, side.HitLeft, side.HitRight, side.Text.y())};
}

void drawShape(TKLineChartState& state, QPainter& canvas, const TStockShapeDataItem& item, std::vector<QRect>& labels)
{
    const int last = WindowBarOf(state, item.ShapeDate);
    if (last < 0)
        return;
    // Drawn under the shape's last bar, before the box and caption.
    drawFoot(state, canvas, state.BarX(last), item.LabelPos);
    const auto found = ShapeBoxOf(state, item);
    if (!found)
        return;
    const QRect& box = *found;
    drawOutline(state, canvas, box);

    const TColor color = state.Colors.Color_KShapeColor;
    // The font must be set before textWidth, since the caption's place, line and hit rectangle
    // depend on the measured width.
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, color);
    const int width = textWidth(canvas, item.ShapeName);
    const int centreX = box.left() + RoundReal((RightEdge(box) - box.left()) / 2.0);
    // Only the KSDialyse captions are kept apart through labels. Side captions ignore the earlier
    // ones and may overlap.
    const TShapeLabel label = state.KShapeEngineType == KSDialyse
                                  ? dialyseLabel(state, item, centreX, box, width, labels)
                                  : sideLabel(state, item, centreX, box, width);
    textOut(canvas, label.Text.x(), label.Text.y(), item.ShapeName);
    Canvas::HorzLine(canvas, label.LineFromX, color, label.LineToX, label.LineY);
    state.KShapeInfoPos.push_back(label.Hit);
}

// The markers dated after date whose kind is not 1 get "！" under their bar.
void drawMarkerAlerts(const TKLineChartState& state, QPainter& canvas, std::int32_t after)
{
    Canvas::SelectFont(canvas, QStringLiteral("Fixedsys"), 9, false, state.Colors.Color_PriceDownColor);
    const int top = state.Geometry.KLineRect.Bottom - 11;
    for (const TTechMarkerItem& item : state.TechMarkerData.Items) {
        if (item.Date <= after || item.Kind == 1)
            continue;
        const int bar = WindowBarOf(state, item.Date);
        if (bar >= 0)
            Canvas::TextOutRight(canvas, state.BarX(bar) + 9, alertMark(), top);
    }
}

bool alertsPossible(const TKLineChartState& state)
{
    return !state.TechMarkerData.Items.empty() && state.MinIndiPos < state.Data.View.KLineLen && state.Data.HasWindow();
}

}  // namespace

bool IsShapeShown(const TKLineChartState& state, const TStockShapeDataItem& item)
{
    // KSDialyse shows every shape of the chosen side whatever its date, while KSSearch and KSBlock
    // show those dated exactly on KShapeFlagDate.
    switch (state.KShapeEngineType) {
    case KSDialyse:
        return item.IsRight == state.IsRight;
    case KSSearch:
    case KSBlock:
        return std::int64_t(item.ShapeDate) == state.KShapeFlagDate;
    case KSNone:
        break;
    }
    return false;
}

std::optional<QRect> ShapeBoxOf(const TKLineChartState& state, const TStockShapeDataItem& item)
{
    const int last = WindowBarOf(state, item.ShapeDate);
    if (last < 0)
        return std::nullopt;
    const TKLineView& view = state.Data.View;
    // Clamped for shapes near the start of the data: last 3 with BarSpan 5 begins at bar 0. The
    // bars may start before the window, as only the last bar has to lie inside it.
    const int first = std::max(last - int(item.BarSpan), 0);
    float high = state.Data.HisData[last].High;
    float low = state.Data.HisData[last].Low;
    for (int i = first; i < last; ++i) {
        high = std::max(high, state.Data.HisData[i].High);
        low = std::min(low, state.Data.HisData[i].Low);
    }
    const int left = state.BarX(std::max(last - int(item.BarSpan) + 1, 0)) - view.CandleHalf;
    const int right = state.BarX(last) + view.CandleHalf + 2;
    return EdgeRect(left, PriceY(state, high), right, PriceY(state, low));
}

QRect PlaceDialyseLabel(int centreX, const QRect& box, int textWidth, int labelPos, const TLabelLimits& limits,
                        const std::vector<QRect>& earlier)
{
    QRect place = labelPos == 1 ? EdgeRect(centreX + 5, box.top() - 21, centreX + textWidth + 5, box.top() - 6)
                                : EdgeRect(centreX + 8, BottomEdge(box) - 2, centreX + textWidth + 8, BottomEdge(box) + 13);
    if (place.top() < limits.Top)
        place.moveTop(limits.TopTo);
    if (RightEdge(place) > limits.Right)
        place.moveLeft(limits.Right - place.width());
    // Moves the caption below each earlier one it touches and repeats, as a move can bring it onto
    // one already checked. With captions at 100..115 and 115..130, a place at 105 ends at 130.
    // Each move goes down, so the loop ends, but the caption may finish far from its box.
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& other : earlier) {
            if (place.intersects(other)) {
                place.moveTop(BottomEdge(other));
                moved = true;
            }
        }
    }
    return place;
}

TSideLabel PlaceSideLabel(int centreX, const QRect& box, int textWidth, int labelPos, int splitX)
{
    // Left of splitX the text goes to the right of the centre, otherwise to the left. With centre
    // 100, width 40 and the text above on the right, the text starts at 105, the line runs from
    // 100 to 145, and the hit range is 102 to 148.
    const bool right = centreX < splitX;
    const bool above = labelPos == 1;
    const int gap = above ? 5 : 8;  // between the centre and the text
    const int textTop = above ? box.top() - 21 : BottomEdge(box) - 2;
    TSideLabel label;
    label.Text = {right ? centreX + gap : centreX - gap - textWidth, textTop};
    label.LineFromX = centreX;
    label.LineToX = right ? centreX + textWidth + gap : centreX - textWidth - gap;
    label.LineY = above ? box.top() - 10 : BottomEdge(box) + 10;
    if (above) {
        label.HitLeft = right ? centreX + 2 : centreX - textWidth - 3;
        label.HitRight = right ? centreX + textWidth + 8 : centreX + 8;
    } else {
        label.HitLeft = right ? centreX + 5 : centreX - textWidth - 11;
        label.HitRight = right ? centreX + textWidth + 11 : centreX + 11;
    }
    return label;
}

void DrawKShape(TKLineChartState& state, QPainter& canvas)
{
    // Cleared before the early return, so captions no longer drawn cannot be hit.
    state.KShapeInfoPos.clear();
    if (state.KShapeEngineType == KSNone || state.Data.GetPeriod() != hpDay || !state.Data.HasWindow())
        return;
    // Shared by the shapes of one drawing, so the order of ShapeData decides which caption keeps
    // its place and which one moves.
    std::vector<QRect> labels;
    for (const TStockShapeDataItem& item : state.StockShape.ShapeData)
        if (IsShapeShown(state, item))
            drawShape(state, canvas, item, labels);
}

void DrawKShapeAlert(const TKLineChartState& state, QPainter& canvas)
{
    // Needs the KSBlock engine and a flag date. Markers up to and including that date get no mark.
    if (state.KShapeFlagDate == 0 || state.KShapeEngineType != KSBlock || !state.KShapeAlert || !alertsPossible(state))
        return;
    drawMarkerAlerts(state, canvas, state.KShapeFlagDate);
}

void DrawAlert(const TKLineChartState& state, QPainter& canvas)
{
    const auto mode = state.Data.GetKLineDisplayMode();
    if (mode != kdmKVT && mode != kdmKV && mode != kdmKT)
        return;
    if (state.IndiKingAlertDate == 0 || !state.IndiKingAlert || !alertsPossible(state))
        return;
    const int bar = WindowBarOf(state, state.IndiKingAlertDate);
    if (bar >= 0) {
        const int bottom = state.Geometry.KLineRect.Bottom;
        // A small triangle like the shapes' foot: the line at k = 0 starts 6 above the pane's
        // bottom, the one at k = 4 starts 2 above it.
        for (int k = 0; k < AlertFootLines; ++k)
            Canvas::VertLine(canvas, state.BarX(bar) + k, state.Colors.Color_PriceUpColor, bottom - 6 + k, bottom - 1);
    }
    // Runs even when the alert's own bar is outside the window, since markers dated after it may
    // still be in view.
    drawMarkerAlerts(state, canvas, state.IndiKingAlertDate);
}

}  // namespace ZorControl::KLineOverlays
