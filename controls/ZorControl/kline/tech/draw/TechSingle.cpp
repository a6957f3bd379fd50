/*
 * Paints a pane that shows one indicator, choosing the route by its parameters and name.
 * DrawSingleLayout hands a pane without parameters to DrawSpecialIndicator, treats the holding
 * names separately, looks the others up with FindIndicator and leaves unknown ones to the owner's
 * event. For a table entry, DrawIndicatorRow sets MinIndiPos and then either runs the planned
 * steps through drawStep or calls one of the large-order panes. Background, axis and title come
 * before the marks, which are painted over them.
 */
#include "ZorControl/kline/tech/draw/detail/TechSingle.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/tech/draw/TechAxis.h"
#include "ZorControl/kline/tech/draw/TechBars.h"
#include "ZorControl/kline/tech/draw/detail/TechDDXYZ.h"
#include "ZorControl/kline/tech/draw/TechIndicatorTable.h"
#include "ZorControl/kline/tech/draw/TechLines.h"
#include "ZorControl/kline/tech/draw/detail/TechSpecial.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QPainter>

namespace ZorControl::TechDraw {

namespace {

TColor zeroColor(const TTechPaneData& pane, TZeroColor color)
{
    switch (color) {
    case TZeroColor::Grid:
        return pane.Color_GridColor;
    case TZeroColor::ZeroLine:
        return pane.Color_ZeroLineColor;
    case TZeroColor::PercentGrid:
        return pane.Color_TechPercentGrid;
    }
    // Reached only by a value outside the enumerators; such a value gets the grid colour.
    return pane.Color_GridColor;
}

void drawStep(QPainter& canvas, const TTechPaneData& pane, const TPlannedStep& planned)
{
    const TTechStep& step = planned.Step;
    switch (step.Kind) {
    case TStepKind::Zero:
        DrawZeroLine(canvas, pane, zeroColor(pane, step.Zero));
        return;
    case TStepKind::Line:
    case TStepKind::DottedLine: {
        TLineStyle style = LineStyle(pane, step.Line);
        // A colour given by the step wins over the line's own colour from LineStyle.
        style.Color = step.Color.value_or(style.Color);
        style.Dotted = step.Kind == TStepKind::DottedLine;
        DrawLine(canvas, pane, step.Line, planned.Start, style);
        return;
    }
    case TStepKind::PlainLine:
        // Unlike the two kinds above, this one ignores step.Color and draws zeros at their true
        // height.
        DrawLine(canvas, pane, step.Line, planned.Start, PlainLineStyle(pane, step.Line));
        return;
    case TStepKind::Sticks:
        DrawSticks(canvas, pane, step.Line, planned.Start);
        return;
    case TStepKind::Candles:
        // Candles, bars and boxes are not given planned.Start; only lines, sticks and dots begin
        // at the planned bar.
        DrawCandles(canvas, pane, step.Line);
        return;
    case TStepKind::Bars:
        DrawBars(canvas, pane, step.Line);
        return;
    case TStepKind::Dots:
        DrawDots(canvas, pane, planned.Start);
        return;
    case TStepKind::Boxes:
        DrawBoxes(canvas, pane);
        return;
    }
}

// The holding lines alone: their scale and line 0 over the pane's whole height.
void drawHolding(QPainter& canvas, TTechPaneData& pane)
{
    pane.MinIndiPos = 0;
    // An empty or NaN range ends here before the axis is drawn, but MinIndiPos has already been
    // reset.
    if (!(pane.MaxTech > pane.MinTech))
        return;
    const bool major = pane.GetTechName() == QStringLiteral("主力持仓");
    DrawTechCoor(canvas, pane, major ? QStringLiteral("major_hold") : QStringLiteral("person_hold"));
    TLineStyle style = LineStyle(pane, 0);
    style.Scale.Height = float(pane.PaneRect.Bottom - pane.PaneRect.Top);
    DrawLine(canvas, pane, 0, 0, style);
}

// An exception of any type stops here, so a failing handler does not interrupt the rest of the
// painting.
void drawByOwner(QPainter& canvas, const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    try {
        fireEvent(pane.OnDrawTech, pane.EventSender, EdgeRect(r.Left, r.Top, r.Right, r.Bottom), canvas);
    } catch (...) {
        // The owner's drawing fails on its own; the pane keeps what it drew.
    }
}

bool isLargeOrderSingle(const TTechIndicator* indicator)
{
    // True for Columns and TracedPair. A null indicator yields false, so an unknown name still
    // gets its axis and title.
    return indicator && indicator->Kind != TIndicatorKind::Steps;
}

}  // namespace

void DrawIndicatorRow(QPainter& canvas, TTechPaneData& pane, const TTechIndicator& indicator,
                      const TTechParamData& entry)
{
    // Replaces the 0 that DrawSingleLayout stores, and is set before any step draws.
    pane.MinIndiPos = IndicatorMinIndiPos(indicator, entry);
    switch (indicator.Kind) {
    case TIndicatorKind::Steps:
        // Steps are painted in the planned order, so a later one covers an earlier one where they
        // cross.
        for (const TPlannedStep& planned : PlanSteps(indicator, entry, pane.Period))
            drawStep(canvas, pane, planned);
        return;
    case TIndicatorKind::Columns:
        // Every name other than DDY takes the DDX index.
        DrawColumnsPane(canvas, pane, pane.GetTechName() == u"DDY" ? pane.GFirstDDYIdx : pane.GFirstDDXIdx);
        return;
    case TIndicatorKind::TracedPair:
        DrawTracedPairPane(canvas, pane);
        return;
    }
}

void DrawSingleLayout(QPainter& canvas, TTechPaneData& pane)
{
    const TTechParamData* found = pane.CurrentParams();
    if (!found) {
        // The result is not used: for a name that function does not know, nothing is painted.
        DrawSpecialIndicator(canvas, pane);
        return;
    }
    const TTechParamData entry = *found;  // the hooks may replace the set
    // Kept by value like entry, so the lookups and the title test below work on one unchanging
    // name.
    const QString name = pane.GetTechName();
    // Tested before the table lookup, so a holding name never reaches FindIndicator.
    if (TTechPaneData::IsHoldingName(name)) {
        drawHolding(canvas, pane);
        return;
    }
    const TTechIndicator* indicator = FindIndicator(name);
    if (isLargeOrderSingle(indicator)) {
        const auto& r = pane.PaneRect;
        // These kinds get only a plain background here, without DrawTechCoor or the title hook.
        Canvas::FillRect(canvas, EdgeRect(r.Left, r.Top, r.Right, r.Bottom), pane.Color);
    } else {
        DrawTechCoor(canvas, pane, entry.Attribute);
        if (const auto title = pane.Hooks.DrawTitle; title && !name.isEmpty())
            title(canvas);
    }
    pane.MinIndiPos = 0;
    // Steps that set no brush of their own then draw outlines instead of filled shapes.
    canvas.setBrush(Qt::NoBrush);
    if (indicator)
        DrawIndicatorRow(canvas, pane, *indicator, entry);
    else
        drawByOwner(canvas, pane);
}

}  // namespace ZorControl::TechDraw
