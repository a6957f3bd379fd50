#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/klinemarks/MarkPaint.h"
#include "GraphKit/techpane/DrawTech.h"
#include "GraphKit/techpane/TechPaneContext.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

// The drawing pass of the K-line graph: layout, view and scales, then the
// parts in their order, ending with the cursor or the range statistic.
namespace GraphKit {

using ZorControl::ClampToInt;

void TGraphHistory::Draw()
{
    if (redrawGate_.Defer(ZorControl::TRedrawGate::TKind::Full))
        return;
    const QPointer<TGraphHistory> alive(this);
    redrawGate_.BeginPainting();
    RunGuardedStep(QStringLiteral("unTGraphHistory"), QStringLiteral("Draw"), [this] {
        if (!Visible)
            return;
        Colors = ReadKLineColors();
        // A cursor the keys switch on has had no double click to read its colour,
        // and lines flipped with colour 0 would not show.
        if (CursorLineColor == 0)
            CursorLineColor = ChartColor(QStringLiteral("Cursor"));
        CalcDrawRect();
        PlaceView();
        if (Canvas)
            PaintPass(*Canvas);
        else
            UpdateKLineDrawInfoObj();   // nothing to paint on: the layout only
    });
    if (!alive)
        return;   // a handler freed the graph
    redrawGate_.EndPainting();
    RunWaitingRedraw();
}

// ZorControl's chart ends the rerun by scope (TRedrawGate::TRerun); here the
// redraw may free the graph and its gate with it, so the end is asked first.
void TGraphHistory::RunWaitingRedraw()
{
    const auto waiting = redrawGate_.TakeWaiting();
    if (!waiting)
        return;
    const QPointer<TGraphHistory> alive(this);
    if (*waiting == ZorControl::TRedrawGate::TKind::Full)
        Draw();
    else
        DrawCursor();
    if (alive)
        redrawGate_.EndRerun();
}

void TGraphHistory::PlaceView()
{
    CalcFZoomFactor();
    View.KLineDrawNum = GetKLineDrawNum();
    if (View.KLineDrawNum == 0)
        return;
    const std::int64_t len = View.KLineLen;
    SetKLineDrawPos(ClampToInt(len - View.KLineDrawNum), ClampToInt(len - 1));
    KLine->GetMaxMinValue(View.ViewStartPos, View.ViewEndPos);
}

// The series' extremes in view become the scales; false when they are all
// zero (the bars carry no prices).
bool TGraphHistory::LoadScales()
{
    MaxPrice = KLine->MaxPrice;
    MinPrice = KLine->MinPrice;
    MaxVolume = KLine->MaxVolume;
    InvalidKLine = MaxPrice == 0 && MinPrice == 0 && MaxVolume == 0;
    if (InvalidKLine)
        return false;
    MaxTechValue = KLine->TechMax;
    MinTechValue = KLine->TechMin;
    return true;
}

void TGraphHistory::PaintPass(QPainter& canvas)
{
    if (FillBkgnd)
        canvas.fillRect(BoundsRect, ZorControl::colorOf(ThemeBackground(0)));
    if (View.KLineDrawNum == 0)
        return;
    DrawBorder();
    DrawTitle();
    if (View.ViewStartPos > View.ViewEndPos || View.ViewStartPos < 0 || View.ViewEndPos < 0)
        return;
    if (!LoadScales())
        return;
    ReOrderMaxMin();
    UpdateKLineDrawInfoObj();
    if (!IsIndex && ShowChip && KVisible())
        DrawChip();
    DrawCoor();
    DrawKLine();
    if (KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKT || KLineDisplayMode == kdmT) {
        DrawTechArea();
        const TMarkColors colors = ReadMarkColors();
        const TTechMarkerData markers = KLine->GetTechMarketData();
        DrawMarker(canvas, Geometry(), KLine->GetBars(), markers, MarkState(), colors);
        DrawAlert(canvas, Geometry(), KLine->GetBars(), markers, MarkState(), colors);
    }
    CheckAreaStatRange(CursorPos);
    PaintAreaStatSelection(canvas);
    const TPassOverlays overlays = PlanOverlays();
    if (overlays.FreshCursor || overlays.Cursor) {
        // Freshly painted: nothing of an earlier cursor is left to erase. Also
        // while the fly-data box is dragged: the cursor stays where it was, so
        // flipping its last lines again would take them off the new picture.
        LastPriceLabelY = LastDateLabelX = LastCursorLineX = LastCursorLineY = LastChipLabelX = LastChipLabelY = 0;
    }
    DrawDateSpan(DrawPassOverlays(overlays));
    if (KVisible())
        DrawMark(canvas, Geometry(), KLine->GetBars(), MarkState());
    DrawCenter->SetCanvas(ZorControl::Canvas::PlainImageOf(canvas));
    DrawCenter->Draw();
}

void TGraphHistory::PaintAreaStatSelection(QPainter& canvas)
{
    const bool selecting = AreaStat.GetIndex(true) != 0 || MouseDragMode == mdmAreaStat;
    if (AreaStat.GetIndex(false) <= 0 || !KVisible() || !selecting)
        return;
    const int left = AreaStat.GetBound(TAreaStat::sdLeft);
    const int top = AreaStat.GetBound(TAreaStat::sdTop);
    const int right = AreaStat.GetBound(TAreaStat::sdRight);
    const int bottom = AreaStat.GetBound(TAreaStat::sdBottom);
    const QImage& background = AreaStat.GetBackground(canvas);
    if (!background.isNull())
        canvas.drawImage(QPoint(std::min(left, right), std::min(top, bottom)), background);
    FrameRect(canvas, left, top, right, bottom, Colors.Border);
}

TPassOverlays TGraphHistory::PlanOverlays()
{
    TPassOverlayInputs in;
    in.DragMode = MouseDragMode;
    in.CursorShown = CursorShown || TGraphBase::ShowCursor;
    in.ZoomChanged = ZoomChanged;
    in.NoScopeStat = GetScopeStatType() == sstNone;
    in.SelectionVisible = AreaStat.GetVisible();
    in.CursorPos = CursorPos;
    in.LastBar = View.ViewEndPos;
    in.SelectionEnd = AreaStat.GetIndex(true);
    // Asked only where the answer matters.
    const bool rangeDrag = MouseDragMode == mdmKLIne || MouseDragMode == mdmAreaStat || MouseDragMode == mdmAreaStatResize;
    in.IsAHCode = rangeDrag && DataModule().GetIsAHCode(0);
    return PlanPassOverlays(in);
}

// The indicator pane connects here.
void TGraphHistory::DrawTechArea()
{
    TTechPaneContext pane;
    pane.Geometry = Geometry();
    // The lines are the major series' indicator; SetTechName keeps both names one.
    pane.TechName = KLine->TechName;
    pane.Param = TechParam.GetParamData(pane.TechName);
    pane.TakeSeries(*KLine);
    pane.CursorPos = CursorPos;
    pane.Colors = ReadTechPaneColors(Colors.CandleUp, Colors.CandleDown, Colors.Grid, Colors.Labels);
    pane.TechNA = TechNA;
    pane.TechNAInfo = TechNAInfo;
    pane.TechNABackX = TechNABackX;
    pane.LeftMargin = GetMargin(0);
    pane.MaxTechValue = MaxTechValue;
    pane.MinTechValue = MinTechValue;
    DrawTech(*Canvas, pane);
    MaxTechValue = pane.MaxTechValue;
    MinTechValue = pane.MinTechValue;
    MinIndiPos = pane.MinIndiPos;
}

// The resize outline connects here.
int TGraphHistory::DrawPassOverlays(const TPassOverlays& overlays)
{
    if (overlays.FreshCursor || overlays.Cursor)
        PaintCursor();
    const int valueRight = overlays.ValueLinesAt ? DrawValueAtPos(*overlays.ValueLinesAt) : 0;
    if (overlays.ValueLinesAt)
        DrawL2PartTitles(*overlays.ValueLinesAt);
    if (overlays.FlyDataAt)
        DrawFlyData(*overlays.FlyDataAt);
    if (overlays.ScopeStatResult && GetScopeStatType() == sstStockInfo)
        DrawAreaStatResult();
    if (overlays.ScopeStatResult && GetScopeStatType() == sstHugeBill)
        DrawScopeStatHugeBillResult();
    if (overlays.ResizeOutline)
        DrawResizeOutline();
    return valueRight;
}

void TGraphHistory::DrawResizeOutline()
{
    if (!Canvas)
        return;
    const TPixelRect& price = Areas.KLineRect;
    DotHorzLine(*Canvas, ClampToInt(std::int64_t(price.Left) + 1), ResizeY, ClampToInt(std::int64_t(price.Right) - 1),
                CursorLineColor, 0);
}

}  // namespace GraphKit
