#pragma once

#include "GraphKit_export.h"

#include "GraphKit/areastat/AreaStat.h"
#include "GraphKit/drawobjects/DrawCenter.h"
#include "GraphKit/graphbase/GraphBase.h"
#include "GraphKit/klinegraph/KLineColors.h"
#include "GraphKit/klinegraph/L2PartTitles.h"
#include "GraphKit/klinegraph/PassOverlays.h"
#include "GraphKit/klinemarks/KLineGeometry.h"
#include "GraphKit/klinemarks/KLineLayout.h"
#include "GraphKit/klinemarks/KShapes.h"
#include "GraphKit/klinemarks/MarkerPlan.h"
#include "ZorControl/kline/areastat/ScopeStatSwitches.h"
#include "GraphKit/klinemodel/BaseKLine.h"

#include "ZorControl/general/paint/RedrawGate.h"
#include "ZorControl/kline/klinedata/KLineView.h"
#include "ZorControl/kline/vcl/KLineVclEvents.h"
#include "classlib/NotifyEvent.h"

#include <QImage>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace GraphKit {

class TTechParam;
class TSGridScopeAggr;

using ZorControl::TKLineType;
using ZorControl::ktCandle;
using ZorControl::ktAmerican;
using ZorControl::ktSingle;
using ZorControl::TMouseDragMode;
using ZorControl::mdmFlyData;
using ZorControl::mdmAreaStatResult;
using ZorControl::mdmResize;
using ZorControl::mdmKLIne;
using ZorControl::mdmAreaStat;
using ZorControl::mdmAreaStatResize;
using ZorControl::mdmNone;
using ZorControl::TScopeStatData;
using ZorControl::TRefreshScopeStatDataEvent;
using ZorControl::TCheckedAllow;
using ZorControl::IScopeStatHost;
using ZorControl::TScopeStatSwitches;

// The major chart's date of a bar index, set by the handler.
using TOnGetMajorDateEvent = std::function<void(int barIndex, std::int32_t& date)>;
using TNotifyEventBol = std::function<void(bool visible)>;

// The K-line (history) graph of the chart base: the bars of one security and
// of its reference index, laid out into a title strip, a price area, a volume
// area, an indicator area and a date line, on a canvas its host gives it. It
// pulls its bars from the chart data module (slot 0 when major, else 1) only
// in SetData. Main thread only.
//
// The zoom table, the bars drawn and the view window are ZorControl's K-line
// control's (TKLineView); the bar step and half candle width are this
// instance's own, so graphs painted one after another never see each other's.
class GRAPHKIT_EXPORT TGraphHistory : public TGraphBase {
public:
    // The process-wide parameter store and the chart windows' K-line models;
    // slot 0 of the data module shows the code on the K-line page.
    TGraphHistory(QPainter* canvas, std::int32_t codeNum);
    ~TGraphHistory() override;

    // TGraphBase
    // Reads the bars from the data module; an error is reported, never thrown.
    void SetData() override;
    void SetTech() override {}
    void ChangeLayout() override;
    void SetTechName(const QString& name) override;
    bool GetDragFlyData() override { return MouseDragMode != mdmNone; }
    void SetDrawingForm(QWidget* form) override;
    void SetIsMajor(bool value) override;
    // Lays the graph out, places the view and paints the chart on Canvas
    // (without a canvas the layout only); an error is reported, never thrown.
    void Draw() override;
    // The keys (KLineKeys.cpp). count: the bars the view's end is held back
    // from the last bar when the view is placed again; the hosts pass 1.
    void MoveLeft(Qt::KeyboardModifiers shift, int count) override;
    void MoveRight(Qt::KeyboardModifiers shift, int count) override;
    void MoveUp(Qt::KeyboardModifiers, int) override {}
    void MoveDown(Qt::KeyboardModifiers, int) override {}
    // Cursor on: to the first or last bar in view; off: the previous or next indicator.
    void EndKey() override;
    void HomeKey() override;
    void ReturnDownKey() override {}
    // The mouse (KLineMouse.cpp); errors are reported, never thrown.
    void MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    // The press of a double click, which Qt reports apart from MouseDown.
    void MouseDoubleDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DblClick(QObject*, int, int) override {}
    void DragFlyDataCancel() override { MouseDragMode = mdmNone; }

    // One zoom level in or out (KLineZoom.cpp).
    void ZoomIn(QObject* sender);
    void ZoomOut(QObject* sender);
    // The cursor, switched on, on the first or last bar of the view.
    void MoveFirst();
    void MoveLast();
    // Bars one key press moves: a tenth of the bars drawn plus one with Ctrl held, else 1.
    int GetCursorStep(Qt::KeyboardModifiers shift) const;
    // Finds the cursor bar again from CursorDate after the data changed.
    void SetCursorDate();
    // The cursor bar's date; 0 when CursorPos lies outside the series.
    std::int32_t GetCursorDate() const;

    // Layout and bar geometry.
    void InitDrawRect();
    void CalcDrawRect();
    int GetKLineDrawNum() const;
    // Places the view on bars start..end shifted by MoveOffset, kept within
    // the bars, and takes the zoom level's widths.
    void SetKLineDrawPos(int start, int end);
    // x where the slot of bar index starts.
    int PosOfKLineIndex(int index) const;
    // The bar under x (whole slots), not limited to the view.
    int BarUnderX(int x) const;
    // The bar under x kept within the view; 1 while no bar step is known.
    int GetCursorPos(int x, int y) const;
    // The price at y in the price area; 0 on its top and bottom rows and outside it.
    float GetCursorPrice(int x, int y) const;
    // The centre x of the cursor bar.
    int XOfCursorPos() const;
    void InvalidTechRect() const;
    // Fits DayNum + 5 bars into the price area; nothing while DayNum is -1.
    void CalcFZoomFactor();
    // Moves the border being dragged (ResizeBorder) to ResizeY.
    void ResizeRect();
    int GetZoomFactor() const { return View.GetZoomFactor(); }
    // Clamped to 0..20.
    void SetZoomFactor(int level) { View.SetZoomFactor(level); }
    void ResetZoom() { View.ResetZoom(); }
    int KLineStep() const { return View.BarSpacing8; }
    int KLinePara() const { return View.CandleHalf; }
    int CandleWidth() const { return View.CandleWidth; }
    int KLineLen() const { return View.KLineLen; }
    int KLineDrawNum() const { return View.KLineDrawNum; }
    // The right end of the drawn bars.
    int KLineRight() const;
    // The date of the first bar in view.
    std::int32_t StartDate() const;
    int TechTopOfPart3H() const;
    // The top of third part (0..2) of the indicator area, its title row included.
    int TechTopOfPart3(int part) const;
    bool KVisible() const { return KLineDisplayMode != kdmT; }
    bool TechVisible() const
    {
        return KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKT || KLineDisplayMode == kdmT;
    }
    // What the marks and shapes read of the graph.
    TKLineGeometry Geometry() const;
    TMarkState MarkState() const;
    TKShapeState KShapeState() const;

    // Data.
    void SetPeriod(THistoryPeriod period);
    THistoryPeriod GetPeriod() const { return Period; }
    void SetAutoQuan(bool value) { AutoQuan = value; }
    void SetUseQuanMethod(TUseQuanMethod value);
    void ChangePMAGroup(int group);
    void ChangeVMAGroup();
    // Value item n of the shown indicator's parameter entry (its pN); 0 for an
    // item a user-edited entry lacks.
    std::int32_t TechParamItem(std::size_t n) const;
    // Widens the scales of the bars in view for drawing.
    void ReOrderMaxMin();
    void UpdateKLineDrawInfoObj();
    bool IsNowL2();
    bool GetISBStock();
    static std::int32_t GetPriceDate();
    static TTechParam& GetTechParam();
    bool IsMajorDrawingForm() const;

    // The user's drawings on the price area.
    TDrawingMode GetDrawingMode() const { return DrawCenter->GetDrawingMode(); }
    void SetDrawingMode(TDrawingMode mode) { DrawCenter->SetDrawingMode(mode); }
    void DeleteDrawObject() { DrawCenter->Delete(); }
    void SetOnEditShow(classlib::TNotifyEvent handler);
    void SetOnEditHide(classlib::TNotifyEvent handler);

    // Settings.
    void SetTechNA(bool value) { TechNA = value; }
    void SetTechNABack(const QImage& picture) { TechNABack = picture; }
    void SetTechNABackX(const QImage& picture) { TechNABackX = picture; }
    void SetTechNAInfo(const QImage& picture) { TechNAInfo = picture; }
    bool GetMiniFlyData() const { return FlyDataWidth == 128; }
    void SetMiniFlyData(bool mini);
    void ResetChildAreaPos();
    void ResetKLine();
    void SetMarkDate(std::int32_t date) { MarkDate = date; }
    void IndiKingAlert(std::int32_t date);
    void IndiWithIndex(float, bool) { IndiKingAlertOn = false; }
    void ResetTabDesc();
    bool IsInKShapeInfoArea(int x, int y);
    // What lies under (x, y) for the mouse (KLineHitTests.cpp): an ex-rights
    // arrow (index: its entry in slot 0's list), an area border (it becomes
    // ResizeBorder), an average or indicator title (name: what it names).
    bool IsInQuanArrowArea(int x, int y, int& index);
    bool IsInResizeArea(int x, int y);
    bool IsInTechParamArea(int x, int y, QString& name);
    // The screen cursor of a mouse that drags nothing (a KLineCursorShapes id).
    std::int16_t IdleCursorShape(int x, int y);

    // The drawing pass, on Canvas, in the order Draw calls them (DrawPass.cpp,
    // KLineBars.cpp, KLineAverages.cpp, KLineChips.cpp, KLineAxes.cpp).
    void DrawBorder();
    void DrawTitle();
    void DrawChip();
    void DrawCoor();
    void DrawKLine();
    void DrawCandle();
    void DrawAmerican();
    void DrawSingle();
    void DrawQuan();
    void DrawMaxMinPrice(float maxPrice, float minPrice, int maxPos, int minPos);
    void DrawMA();
    // The span of the bars in view at the top right, unless it would reach
    // the value line that ended at valueRight.
    void DrawDateSpan(int valueRight);
    // The indicator area with its markers and alert; connected by the indicator pane.
    void DrawTechArea();
    // The values of bar pos (the last bar in view when pos lies outside the
    // view) written over the areas shown; returns the x where the price
    // averages' line ended, 0 when none was written (ValueLines.cpp).
    int DrawValueAtPos(int pos);
    // The title rows of the split indicator area's parts (TechModuleType 1 or
    // 2) for bar pos as DrawValueAtPos takes it; nothing in layout 0 or while
    // the indicator area is hidden (L2PartTitles.cpp).
    void DrawL2PartTitles(int pos);
    // The title row of the part showing the indicator name, on its band in
    // the colour set's "Backgd", in "宋体" 9.
    void DrawDDXYZValueAtPos(const QString& name, int pos);
    // What that row writes, measured by measure; the graph holds the lines of
    // the indicator it shows only, so the other parts get none.
    std::optional<ZorControl::TechReadouts::TL2TitleRow>
    L2PartTitleRow(const QString& name, int pos, const ZorControl::TechReadouts::TMeasure& measure);
    // The cursor, value lines, fly data, range-statistics result or resize
    // outline the pass ends with; returns the x the value line reached.
    int DrawPassOverlays(const TPassOverlays& overlays);
    // The cross cursor and its labels over the painted chart (KLineCursor.cpp);
    // asked for while the chart is painted, it follows the painting.
    void DrawCursor();
    // The dotted guide of the area border being dragged, at ResizeY.
    void DrawResizeOutline();

    // Range statistics.
    TScopeStatType GetScopeStatType() const;
    void SetScopeStatType(TScopeStatType type);
    void CheckAreaStatInit(int ignored, TScopeStatType kind);
    bool GetShowAreaStat() const;
    void SetShowAreaStat(bool show);
    void CancelAreaStat();
    void CheckAreaStatRange(int& index) const;

    // The read-outs: the fly-data box of a bar, the range-statistics result
    // box and the bill-statistics grid. Drawing reports errors, never throws.
    void DrawFlyData(int index);
    bool IsInFlyDataArea(int x, int y) const;
    void DrawAreaStatResult();
    bool IsInAreaStatResultArea(int x, int y) const;
    // Zooms so that the bars from the range start to the cursor fit the price area.
    void ZoomAreaStat();
    void ShowSGridScopeAggr(QWidget* parent, const QRect& rect, bool visible, const QImage& poleImage);
    void RefreshAreaStat();
    // Hands the selected range's dates, the big-bill figures the handler
    // fills and the bars selected to the bill-statistics grid; nothing
    // without the grid or the show handler.
    void DrawScopeStatHugeBillResult();

    // The series: the security shown and its reference index.
    std::unique_ptr<TBaseKLine> KLine;
    std::unique_ptr<TBaseKLine> IndexKLine;
    TAreaStat AreaStat;
    // The bar-to-x mapping the drawings share, and their owner; the drawings
    // are painted on the image behind the canvas, retaken on every pass.
    std::unique_ptr<TKLineDrawInfoObj> KLineDrawInfo;
    std::unique_ptr<TDrawCenter> DrawCenter;

    // Layout: the price, volume and indicator areas with their shares.
    TKLineAreaLayout Areas;
    TPixelRect TitleRect;
    TPixelRect DateRect;   // the bottom line, zero high
    int KLineGridNum = 4;
    // Zoom level, view window, bars drawn, scroll offset and the bars to fit (DayNum).
    ZorControl::TKLineView View;

    // Settings a host writes directly.
    TKLineDisplayMode KLineDisplayMode = kdmKVT;
    TKLineType KLineType = ktCandle;
    bool ShowChip = false;
    int TechModuleType = 0;   // 0 one indicator, 1 two halves, 2 three parts
    std::int32_t IndiFirstDate = -1;

    // Scales of the bars in view.
    float MaxPrice = 0;
    float MinPrice = 0;
    float MaxVolume = 0;
    float MaxTechValue = 0;
    float MinTechValue = 0;
    float MaxChipValue = 0;
    float MinChipValue = 0;
    bool InvalidKLine = false;

    // Data settings.
    THistoryPeriod Period = THistoryPeriod::Default;
    bool AutoQuan = false;
    std::int32_t UseQuanDate = 0;
    TUseQuanMethod UseQuanMethod = TUseQuanMethod::Forward;
    int MAGroupNum = 1;
    bool TechNA = false;
    QImage TechNAInfo;
    QImage TechNABackX;
    QImage TechNABack;

    // Cursor and mouse; the cursor bar is the base's CursorPos.
    int CursorDragPos = 0;
    std::int32_t CursorDate = 20100101;
    float CursorPrice = 0;
    bool CursorShown = false;   // the base's ShowCursor is the switch the keys turn on
    bool ZoomChanged = false;
    bool SkipMouseMove = false;
    TMouseDragMode MouseDragMode = mdmNone;
    std::int16_t CursorShape = 0;   // a KLineCursorShapes id
    Qt::MouseButtons HeldButtons;   // pressed on the graph and not yet released
    int CursorX = 0;
    int CursorY = 0;
    int MouseDownX = 0;
    int MouseDownY = 0;
    int DragOffsetX = 0;
    int DragOffsetY = 0;
    int ResizeY = 0;
    int ResizeBorder = 0;   // 0 price/volume, 1 volume/indicator
    int LastPriceLabelY = 0;
    int LastDateLabelX = 0;
    int LastCursorLineX = 0;
    int LastCursorLineY = 0;
    int LastChipLabelX = 0;
    int LastChipLabelY = 0;
    TPixelRect PriceLabelRect;
    TPixelRect DateLabelRect;
    TPixelRect ChipLabelRect;

    // Fly-data box and range-statistics result box.
    int FlyDataRowDist = 33;
    int FlyDataWidth = 66;
    int FlyDataHeight = 342;
    int FlyDataX = 0;
    int FlyDataY = 0;
    int ChildAreaX = 483;
    int ChildAreaY = 97;
    QPointer<TSGridScopeAggr> SGridScopeAggr;   // made on demand, owned by its parent widget

    // Marks, markers and shapes.
    std::int32_t MarkDate = 0;
    int MinIndiPos = 0;
    bool IndiKingAlertOn = false;
    std::int32_t IndiKingAlertDate = 0;
    bool KShapeAlert = false;
    std::int32_t KShapeFlagDate = 0;
    TKShapeEngineType KShapeEngineType = KSNone;
    TStockShape StockShape;
    std::int32_t ActiveKShapeId = 0;
    std::int32_t IsRight = 0;
    TKShapeInfoPos KShapeInfoPos = TKShapeInfoPos(1);
    std::int32_t SkipCodeNum = 0;

    // Colours of the last paint.
    TKLineColors Colors;
    ZorShare100::TColor CursorLineColor = 0;

    // Events.
    TNotifyEventBol OnShowScopeStat;
    TRefreshScopeStatDataEvent OnRefreshScopeStatDataEvent;
    classlib::TNotifyEvent OnEditShow;
    classlib::TNotifyEvent OnEditHide;
    classlib::TNotifyEvent OnTechChange;
    classlib::TNotifyEvent OnAreaStatMouseUp;
    TCheckedAllow CheckedAllow;
    TCheckedAllow CheckedModule2;
    TOnGetMajorDateEvent OnGetMajorCursorDate;
    TOnFetchShapeDataEvent OnFetchShapeData;
    TOnKShapeClickEvent OnKShapeClick;
    // The cursor moved or was switched: the x of the cursor bar.
    std::function<void(int xOfCursor)> CursorStateChanged;

protected:
    // For tests: a parameter store and two models of the caller's.
    TGraphHistory(QPainter* canvas, std::int32_t codeNum, const ITechParamSource& techParam,
                  std::unique_ptr<TBaseKLine> kLine, std::unique_ptr<TBaseKLine> indexKLine);

private:
    class TScopeStatLink;

    // Runs the redraw that was asked for during the painting just ended.
    void RunWaitingRedraw();
    // The cursor as the pass and the mouse draw it.
    void PaintCursor();
    void ReadData();
    void LoadKLine(TMinuteGraphDM& module);
    void LoadIndexKLine(TMinuteGraphDM& module);
    void ChooseQuanDate(TMinuteGraphDM& module);
    void FetchShapes();
    void ShiftCursor(int oldCount);
    void PlaceView();
    void PaintPass(QPainter& canvas);
    bool LoadScales();
    void PaintAreaStatSelection(QPainter& canvas);
    TPassOverlays PlanOverlays();
    // Mouse and keys (KLineMouse.cpp, KLineKeys.cpp).
    void ResnapZoomedSelection();
    void Press(Qt::MouseButton button, int x, int y, bool doubleClick);
    bool PressOnChartItem(int x, int y);
    void PressOnSelection(int x);
    void ConfineToPriceArea(int& x, int& y) const;
    void PlaceCursor(int x, int y, bool doubleClick);
    void ToggleCursor();
    void StartRangeDrawing(int x, int y);
    void MoveWithDrawing(int x, int y);
    void MoveByDragMode(int x, int y);
    void DragFlyData(int x, int y);
    void DragAreaStatResult(int x, int y);
    void DragChart(int x);
    void DragSelection(int x, int y);
    void ResizeSelection(int x);
    void TrackMouse(int x, int y);
    void ApplyCursorShape();
    void RefreshTitleLines(int y);
    void EndRangeDrawing(Qt::MouseButton button, int x, int y);
    void ShowCursorOn(int bar);
    void MoveSelectionBy(int step, bool left);
    void FireCursorStateChanged();
    void EdgeKey(bool last);
    void NeighbourTech(bool next);
    bool IsAHCode();
    int DrawPriceAverageValues(QPainter& canvas, int pos);
    void DrawVolumeAverageValues(QPainter& canvas, int pos);
    void DrawTechValues(QPainter& canvas, int pos);
    ZorControl::TechReadouts::TL2RowPane L2PartPane(const QString& name, int pos,
                                                    const ZorControl::TechReadouts::TMeasure& measure);
    template <typename Visit>
    void ForEachSeries(Visit visit) const;

    const ITechParamSource& TechParam;
    ZorControl::TRedrawGate redrawGate_;
    std::unique_ptr<TScopeStatLink> scopeStatLink_;
    std::unique_ptr<TScopeStatSwitches> scopeStat_;
};

}  // namespace GraphKit
