/*
 * Builds the K-line graph and keeps its layout, view range and range-statistics state.
 * CalcDrawRect turns the bounds and margins into the areas, which the pixel conversions here and
 * the Geometry snapshot handed to the painters then read. The visible bars are held in View and
 * mirrored into the series, so the two have to change together. The statistics calls go to
 * TScopeStatSwitches, which acts back on the graph through TScopeStatLink. The graph owns its two
 * series, the drawing centre and these helpers, and several of them hold pointers or callbacks
 * into each other or the graph.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/infogrids/SGridScopeAggr.h"
#include "GraphKit/klinegraph/detail/HistoryGuard.h"
#include "GraphKit/techparam/TechParam.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/Guard.h"


#include <algorithm>

namespace GraphKit {

using ZorControl::ClampToInt;

namespace {

constexpr int ChildAreaLeft = 483;
constexpr int ChildAreaTop = 97;
constexpr int TitleLineHeight = 13;   // the title line above the indicator area
constexpr int DefaultRightMargin = 0;

struct TFlyDataSize {
    int RowDist;
    int Width;
    int Height;
};
// Row distance, width and height. The height holds ten rows, the date and nine values: 10 * 33 =
// 330 with 12 to spare here, 10 * 24 = 240 with 15 to spare in the mini box. The mini box is wider
// because its values stand beside the labels instead of below them.
constexpr TFlyDataSize NormalFlyData{33, 66, 342};
constexpr TFlyDataSize MiniFlyData{24, 128, 255};

}  // namespace

// The graph's side of the range-statistics switches.
class TGraphHistory::TScopeStatLink final : public IScopeStatHost {
public:
    explicit TScopeStatLink(TGraphHistory& graph) : graph_(graph) {}

    ::THistoryPeriod Period() const override { return graph_.Period; }
    void SwitchPeriod(::THistoryPeriod period) override { graph_.SetPeriod(period); }
    void InvalidateGraph() override { graph_.Invalidate(); }
    void FireShowScopeStat(bool visible) override
    {
        graph_.Fire(graph_.OnShowScopeStat, visible);
    }
    // A start index of 0 means no selection, so bar 0 cannot start one. A negative start counts as
    // started but not as shown.
    bool SelectionShown() const override { return graph_.AreaStat.GetIndex(false) > 0; }
    bool SelectionStarted() const override { return graph_.AreaStat.GetIndex(false) != 0; }
    void ClearSelectionStart() override { graph_.AreaStat.SetIndex(false, 0); }
    void SetSelectionVisible(bool visible) override { graph_.AreaStat.SetVisible(visible); }
    // The statistics grid keeps no shown flag of its own apart from its window.
    void ClearGridShown() override {}
    bool GridVisible() const override
    {
        // A grid that does not exist counts as hidden.
        const QWidget* grid = graph_.SGridScopeAggr.data();
        return grid && grid->isVisible();
    }
    void HideGrid() override
    {
        if (QWidget* grid = graph_.SGridScopeAggr.data())
            grid->hide();
    }

private:
    TGraphHistory& graph_;
};

TGraphHistory::TGraphHistory(QPainter* canvas, std::int32_t codeNum)
    : TGraphHistory(canvas, codeNum, CreateTechParam(), TBaseKLine::Create(), TBaseKLine::Create())
{
}

// Members are initialised in the order the class declares them, whatever the order of this list.
// KLineDrawInfo must therefore be declared before DrawCenter, and scopeStatLink_ before
// scopeStat_, because the later one of each pair is built from the earlier.
TGraphHistory::TGraphHistory(QPainter* canvas, std::int32_t codeNum, const ITechParamSource& techParam,
                             std::unique_ptr<TBaseKLine> kLine, std::unique_ptr<TBaseKLine> indexKLine)
    : TGraphBase(canvas, codeNum),
      KLine(std::move(kLine)),
      IndexKLine(std::move(indexKLine)),
      KLineDrawInfo(std::make_unique<TKLineDrawInfoObj>()),
      DrawCenter(std::make_unique<TDrawCenter>(nullptr, KLineDrawInfo.get())),
      TechParam(techParam),
      scopeStatLink_(std::make_unique<TScopeStatLink>(*this)),
      scopeStat_(std::make_unique<TScopeStatSwitches>(*scopeStatLink_))
{
    IsHistoryGraph = true;
    // This callback and the next capture the graph's address and are held by objects the graph
    // owns, so the graph has to stay at one address for its whole life.
    DrawCenter->SetGetCursorPrice([this](int x, int y) { return GetCursorPrice(x, y); });
    KLineDrawInfo->OnCodeNumChange = [this] { DrawCenter->CodeNumChanged(); };
    TGraphBase::ShowCursor = false;
    ShowTimeTags = true;   // the cursor's date and price labels
    Margin[2] = DefaultRightMargin;
    View.DayNum = -1;
    InitDrawRect();
    PrevCodeNum = 0;
    SetPeriod(THistoryPeriod::Day);
    IsIndex = true;
    TMinuteGraphDM& module = DataModule();
    module.SetDisplayType(TGraphDisplayType::gdtHistory);
    // While the chart window holds the module's lock, slot 0 is its own.
    if (module.GetLock() == 0)
        module.ChangCodeNum(QString::number(codeNum), 0);
}

TGraphHistory::~TGraphHistory() = default;

void TGraphHistory::ChangeLayout()
{
    FlyDataX = 2;
    FlyDataY = ClampToInt(std::int64_t(BoundsRect.y()) + Margin[1]);
}

void TGraphHistory::SetTechName(const QString& name)
{
    TGraphBase::SetTechName(name);
    KLine->SetTechName(name);
}

void TGraphHistory::SetDrawingForm(QWidget* form)
{
    TGraphBase::SetDrawingForm(form);
    DrawCenter->SetDrawingForm(form, Canvas ? ZorControl::Canvas::PlainImageOf(*Canvas) : nullptr);
}

void TGraphHistory::SetOnEditShow(classlib::TNotifyEvent handler)
{
    OnEditShow = std::move(handler);
    // The lambda reads OnEditShow when it fires, not now, so what runs is the handler the graph
    // holds at that moment. The sender it passes is null.
    DrawCenter->SetOnEditShow([this] { Fire(OnEditShow, nullptr); });
    DrawCenter->SetEvent();
}

void TGraphHistory::SetOnEditHide(classlib::TNotifyEvent handler)
{
    OnEditHide = std::move(handler);
    DrawCenter->SetOnEditHide([this] { Fire(OnEditHide, nullptr); });
    DrawCenter->SetEvent();
}

void TGraphHistory::SetIsMajor(bool value)
{
    TGraphBase::SetIsMajor(value);
    KLine->SetIsMajor(value);
}

void TGraphHistory::InitDrawRect()
{
    for (TPixelRect* area : {&Areas.KLineRect, &Areas.VolumeRect, &Areas.TechRect}) {
        area->Top = 0;
        area->Bottom = 0;
    }
    // The ratios are copied from a default-constructed layout, so their defaults are kept in
    // TKLineAreaLayout alone.
    const TKLineAreaLayout defaults;
    Areas.KLineRatioKV = defaults.KLineRatioKV;
    Areas.KLineRatioKVT = defaults.KLineRatioKVT;
    Areas.VolumeRatioKVT = defaults.VolumeRatioKVT;
    Areas.KLineRatioKT = defaults.KLineRatioKT;
}

void TGraphHistory::CalcDrawRect()
{
    const int left = ClampToInt(std::int64_t(BoundsRect.x()) + Margin[0]);
    const int right = ClampToInt(std::int64_t(ZorControl::RightEdge(BoundsRect)) - Margin[2]);
    // The graph's top and bottom are inputs of the area calculation below and must be set before
    // it. TitleBottom and DateTop are read only after it.
    Areas.GraphTop = BoundsRect.y();
    Areas.GraphBottom = ZorControl::BottomEdge(BoundsRect);
    // The qualifier is needed: this method hides the free function of the same name.
    GraphKit::CalcDrawRect(Areas, KLineDisplayMode, TechModuleType, left, right);
    TitleRect = {left, Areas.GraphTop, right, Areas.TitleBottom};
    DateRect = {left, Areas.DateTop, right, Areas.DateTop};
    // In kdmT mode the grid count keeps its earlier value.
    if (KLineDisplayMode != kdmT)
        KLineGridNum = GraphKit::KLineGridNum(Areas.KLineRect);
    // Taken from the new price area, and before PlaceView asks the view how many bars fit.
    View.KPaneWidth = ClampToInt(std::int64_t(Areas.KLineRect.Right) - Areas.KLineRect.Left);
}

// ZorControl's count: for a price area narrower than one pixel it gives no
// bars (0) where a truncating division of the negative width would give -1.
int TGraphHistory::GetKLineDrawNum() const
{
    return View.GetKLineDrawNum(int(Period));
}

// ZorControl's placement. It moves the start again after clamping the end, so
// the view never starts past its end even when the scroll offset was beyond
// the newest bar.
void TGraphHistory::SetKLineDrawPos(int start, int end)
{
    View.SetKLineDrawPos(start, end);
    // The series keeps its own copy of the range. DrawFlyData, for one, reads it there to decide
    // whether a bar is in view.
    KLine->SetViewStartPos(View.ViewStartPos);
    KLine->SetViewEndPos(View.ViewEndPos);
}

// One pixel left of ZorControl's BarLeft, computed wide before the clamp.
int TGraphHistory::PosOfKLineIndex(int index) const
{
    // Multiplies before dividing, so fractions of a pixel add up across bars: with a step of 60,
    // the fifth bar after the start lies 300 / 8 = 37 pixels in, not 5 * 7 = 35.
    const std::int64_t offset = (std::int64_t(index) - View.ViewStartPos) * KLineStep() / 8;
    return ClampToInt(Areas.KLineRect.Left + offset);
}

void TGraphHistory::InvalidTechRect() const
{
    if (!DrawingForm)
        return;
    const TPixelRect& tech = Areas.TechRect;
    // Reaches 13 pixels above the indicator area so that its title line is repainted with it.
    DrawingForm->update(ZorControl::EdgeRect(tech.Left, ClampToInt(std::int64_t(tech.Top) - TitleLineHeight),
                                             tech.Right, tech.Bottom));
}

void TGraphHistory::CalcFZoomFactor()
{
    View.CalcFZoomFactor();
}

void TGraphHistory::ResizeRect()
{
    GraphKit::ResizeRect(Areas, KLineDisplayMode, ResizeY, ResizeBorder);
}

int TGraphHistory::KLineRight() const
{
    const std::int64_t bars = std::int64_t(View.ViewEndPos) - View.ViewStartPos + 1;
    return ClampToInt(Areas.KLineRect.Left + bars * (KLineStep() / 8));
}

std::int32_t TGraphHistory::StartDate() const
{
    return std::int32_t(KLine->GetData(View.ViewStartPos).Date);
}

int TGraphHistory::TechTopOfPart3H() const
{
    const TPixelRect& tech = Areas.TechRect;
    // A third of the height with the title line included: Top 313 and Bottom 400 give (87 + 13) /
    // 3 = 33. TechTopOfPart3 then puts the parts at 300, 333 and 366.
    return ClampToInt((std::int64_t(tech.Bottom) - tech.Top + TitleLineHeight) / 3);
}

int TGraphHistory::TechTopOfPart3(int part) const
{
    const std::int64_t top = std::int64_t(Areas.TechRect.Top) - TitleLineHeight;
    // Any part other than 1 or 2 is taken as the top one.
    const int parts = part == 1 || part == 2 ? part : 0;
    return ClampToInt(top + std::int64_t(parts) * TechTopOfPart3H());
}

TKLineGeometry TGraphHistory::Geometry() const
{
    // A copy, so later changes to the areas, the view or the price scale do not reach it.
    // PaintPass takes it only after the scales are loaded and reordered.
    TKLineGeometry geometry;
    geometry.KLineRect = Areas.KLineRect;
    geometry.VolumeRect = Areas.VolumeRect;
    geometry.TechRect = Areas.TechRect;
    geometry.ViewStartPos = View.ViewStartPos;
    geometry.ViewEndPos = View.ViewEndPos;
    geometry.KLineStep = KLineStep();
    geometry.KLinePara = KLinePara();
    geometry.CandleWidth = CandleWidth();
    geometry.MaxPrice = MaxPrice;
    geometry.MinPrice = MinPrice;
    geometry.DisplayMode = KLineDisplayMode;
    return geometry;
}

TMarkState TGraphHistory::MarkState() const
{
    // Filled by position, so the order has to follow the fields of TMarkState; the same holds for
    // TKShapeState below.
    return {MarkDate, IndiFirstDate, MinIndiPos, IndiKingAlertOn, IndiKingAlertDate};
}

TKShapeState TGraphHistory::KShapeState() const
{
    return {KShapeEngineType, KShapeFlagDate, IsRight, KShapeAlert, Margin[2]};
}

void TGraphHistory::SetMiniFlyData(bool mini)
{
    const TFlyDataSize& size = mini ? MiniFlyData : NormalFlyData;
    FlyDataRowDist = size.RowDist;
    FlyDataWidth = size.Width;
    FlyDataHeight = size.Height;
}

void TGraphHistory::ResetChildAreaPos()
{
    // This point also anchors the range result box, which then spans y 79 to 469.
    ChildAreaX = ChildAreaLeft;
    ChildAreaY = ChildAreaTop;
}

void TGraphHistory::ResetKLine()
{
    // PlanOverlays takes the cursor as shown when either flag is set, so it remains on although
    // the base flag is cleared next.
    CursorShown = true;
    TGraphBase::ShowCursor = false;
    SetScopeStatType(sstNone);
    SetDrawingMode(TDrawingMode::dmNone);
    DrawCenter->DeleteAll();
    KShapeEngineType = KSNone;
    KShapeFlagDate = 0;
}

void TGraphHistory::IndiKingAlert(std::int32_t date)
{
    IndiKingAlertOn = true;
    IndiKingAlertDate = date;
}

void TGraphHistory::ResetTabDesc()
{
    // Reports a click on no shape: both numbers are 0.
    GuardedHistory(*this, "ResetTabDesc", [this] { Fire(OnKShapeClick, this, 0, 0); });
}

bool TGraphHistory::IsInKShapeInfoArea(int x, int y)
{
    return GraphKit::IsInKShapeInfoArea(KShapeInfoPos, KShapeEngineType, x, y, IsRight, ActiveKShapeId);
}

TScopeStatType TGraphHistory::GetScopeStatType() const
{
    return scopeStat_->GetScopeStatType();
}

// The switches below may tell the owner that the statistics grid is shown or
// hidden, so each runs as a guarded step.
void TGraphHistory::SetScopeStatType(TScopeStatType type)
{
    GuardedHistory(*this, "SetScopeStatType", [&] { scopeStat_->SetScopeStatType(type); });
}

void TGraphHistory::CheckAreaStatInit(int ignored, TScopeStatType kind)
{
    GuardedHistory(*this, "CheckAreaStatInit", [&] { scopeStat_->CheckAreaStatInit(ignored, kind); });
}

bool TGraphHistory::GetShowAreaStat() const
{
    return scopeStat_->GetShowAreaStat();
}

void TGraphHistory::SetShowAreaStat(bool show)
{
    GuardedHistory(*this, "SetShowAreaStat", [&] { scopeStat_->SetShowAreaStat(show); });
}

void TGraphHistory::CancelAreaStat()
{
    GuardedHistory(*this, "CancelAreaStat", [&] { scopeStat_->CancelAreaStat(); });
}

void TGraphHistory::CheckAreaStatRange(int& index) const
{
    // Works on the caller's variable. PaintPass hands in CursorPos itself, so this call can move
    // the cursor although the method is const.
    TScopeStatSwitches::CheckAreaStatRange(index, View.ViewStartPos, View.ViewEndPos);
}

}  // namespace GraphKit
