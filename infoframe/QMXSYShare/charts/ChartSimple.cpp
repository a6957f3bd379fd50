/*
 * Draws the information pages' charts: bars, a flat pie and a 3-D pie with tips and a legend. The
 * charts hold no painter but ask a TChartCanvas for one at each drawing, and they skip what needs
 * it when there is none. Invalidate here paints at once instead of queuing a repaint, so setters
 * that call it draw immediately. For the 3-D pie the data must be set before SetAngle, which
 * stores the slice angles that later drawings use.
 */
#include "QMXSYShare/charts/ChartSimple.h"

#include "QMXSYShare/panel/PanelEx.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/piechart/Pie3D.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace QMXSYShare {

using namespace ZorControl;

namespace {

// How the information pages' bar chart differs from the price panel's (see TBarChartLayout).
constexpr TBarChartLayout InfoPageBarLayout{true, true, true, -8, 0};

// The legend's column: texts 40 pixels right of the pie, boxes of 30 x 18 50
// pixels further, a row every 20 pixels from y = 100.
constexpr int LegendTextGap = 40;
// Counted from the pie and not from the text: 40 for the text plus 50 more.
constexpr int LegendBoxGap = 90;
constexpr int LegendTop = 100;
constexpr int LegendRowHeight = 20;
constexpr QSize LegendBox(30, 18);

// The first entry of values equal to value; -1 when none is.
int firstIndexOf(const std::vector<double>& values, double value)
{
    // Compares exactly, so value has to be a copy of an entry. Among equal entries the earliest
    // wins.
    const auto found = std::find(values.begin(), values.end(), value);
    return found == values.end() ? -1 : int(found - values.begin());
}

}  // namespace

// The panel is held weakly: once it is destroyed the function answers null instead of reaching
// into freed memory, and a chart may outlive its panel.
TChartCanvas CanvasOf(const TPanel& panel)
{
    return TChartCanvas([owner = QPointer<const TPanel>(&panel)]() -> QPainter* {
        return owner ? owner->GetCanvas() : nullptr;
    });
}

TZorChartSimpleBase::TZorChartSimpleBase(TChartCanvas canvas)
    : TPricePanChartBase(std::move(canvas), ChartSimpleEmptyRange)
{
    SetColor(clBlack);
    SetRedrawOnChange(true);
}

// ---- bar chart

TZorBarChartSimple::TZorBarChartSimple(TChartCanvas canvas)
    : TBarChartSimple(std::move(canvas), ChartSimpleEmptyRange, InfoPageBarLayout)
{
    SetColor(clBlack);
    SetTextColor(clBlack);
    SetRedrawOnChange(true);
}

void TZorBarChartSimple::Invalidate()
{
    fillBackground();
    QPainter* canvas = GetCanvas();
    if (!canvas)
        return;
    // The band covers the full width of the clip and runs from the chart's top to the clip's
    // bottom, so it also clears what lies beside and below the chart. Without clipping the whole
    // device takes the clip's place.
    const QRect bounds = GetBoundsRect();
    if (bounds.isValid()) {
        const QRect clip = canvas->hasClipping() ? canvas->clipBoundingRect().toAlignedRect()
                                                 : QRect(0, 0, canvas->device()->width(), canvas->device()->height());
        canvas->fillRect(EdgeRect(clip.left(), bounds.top(), RightEdge(clip), BottomEdge(clip)), colorOf(GetColor()));
    }
    // Selected before drawChart, which draws with the font and colour the canvas then has.
    Canvas::SelectFont(*canvas, QStringLiteral("宋体"), 9, false, GetTextColor());
    drawChart();
}

// ---- flat pie

TZorPieChartSimple::TZorPieChartSimple(TChartCanvas canvas)
    : TPricePanChart(std::move(canvas), ChartSimpleEmptyRange, TPieClosing::EachSliceRounded)
{
    SetColor(clBlack);
    SetRedrawOnChange(true);
}

// ---- 3-D pie

TZorPieChart3D::TZorPieChart3D(TChartCanvas canvas) : TZorChartSimpleBase(std::move(canvas)) {}

void TZorPieChart3D::SetAxisZHeight(int value)
{
    // The exchange stores the new height and yields the old one. Going from 10 to 25 gives a
    // change of 15.
    const int change = value - std::exchange(FAxisZHeight, value);
    if (change == 0)
        return;
    const QRect bounds = GetBoundsRect();
    // The bounds grow by the same amount as the thickness. Invalidate subtracts the thickness
    // again, so the ellipse keeps its height and the pie just becomes thicker.
    SetBoundsRect(QRect(bounds.topLeft(), QSize(bounds.width(), bounds.height() + change)));
}

// To be called after the data has changed, since Invalidate draws from the stored angles and does
// not compute them. The positions of the smallest and largest value go along, each -1 when not
// found.
void TZorPieChart3D::SetAngle()
{
    const std::vector<double>& values = GetData();
    FAngles = pieAngles(values, firstIndexOf(values, GetMin()), firstIndexOf(values, GetMax()));
    Invalidate();
}

void TZorPieChart3D::SetShadow(int value)
{
    // Redraws just when the stored value really changes.
    if (std::exchange(FShadow, value) != value)
        Invalidate();
}

void TZorPieChart3D::Invalidate()
{
    fillBackground();
    QPainter* canvas = GetCanvas();
    if (!canvas)
        return;
    const Canvas::TSavedState saved(*canvas);
    const QRect bounds = GetBoundsRect();
    // The margins count as left, top, right and bottom. The thickness comes off the height as
    // well, leaving room for the side of the pie below the ellipse.
    const TPieEllipse ellipse = TPieEllipse::Of(
        bounds.left() + GetMargin(0), bounds.top() + GetMargin(1), bounds.width() - GetMargin(0) - GetMargin(2),
        bounds.height() - GetMargin(1) - GetMargin(3) - FAxisZHeight);
    // Margins or thickness larger than the bounds leave no ellipse, and the pie and its tips are
    // skipped. The legend below does not depend on this.
    if (ellipse.w > 0 && ellipse.h > 0) {
        drawPie3D(*canvas, ellipse, FAngles, FAxisZHeight, FShadow,
                  [this](int index) { return GetSectionColor(index % 10); });
        if (FTipVisible)
            drawPieTips(*canvas, ellipse, FAngles);
    }
    if (FLabelVisible)
        drawLegend(*canvas, ellipse.left + ellipse.w);
}

void TZorPieChart3D::drawLegend(QPainter& canvas, int left) const
{
    for (int i = 0; i < FLabelTexts.size(); ++i) {
        // Rows start at 100, 120, 140 and so on from the top of the canvas, whatever the chart's
        // own top is. A box of 18 leaves 2 pixels to the next row.
        const int top = LegendTop + LegendRowHeight * i;
        canvas.setPen(colorOf(GetAxisLineColor()));
        textOut(canvas, left + LegendTextGap, top, FLabelTexts[i]);
        const QRect box(QPoint(left + LegendBoxGap, top), LegendBox);
        Canvas::FrameRect(canvas, box, GetAxisLineColor());
        // The fill stays one pixel inside on each side, 28 x 16, so the frame drawn before it
        // remains visible.
        canvas.fillRect(box.adjusted(1, 1, -1, -1), colorOf(GetSectionColor(i)));
    }
}

}  // namespace QMXSYShare
