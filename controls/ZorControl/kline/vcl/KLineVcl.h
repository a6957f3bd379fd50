#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/charts/ChartTypes.h"
#include "ZorControl/general/markers/detail/RedGreen.h"
#include "ZorControl/general/paint/RedrawGate.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/drawobjs/DrawCenter.h"
#include "ZorControl/kline/vcl/KLineVclEvents.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;
class QPainter;

namespace ZorControl {

class TKLineDrawInfoObj;
class TPricePanHint;

// The K-line chart: candles (or American bars, or a close line) with their
// averages and volume, chips, markers and the user's drawings, a cross cursor
// and range selections. It holds no data source: the owner pushes bars and
// settings into Data and the fields of the chart state; every recalculation
// ends in a full redraw into the back buffer, and painting copies it. The
// owner binds its keys to MoveLeft, MoveRight, ZoomIn, ZoomOut, HomeKey and
// EndKey. Main thread only.
class ZORCONTROL_EXPORT TKLineVcl : public QWidget, public TKLineChartState {
public:
    explicit TKLineVcl(QWidget* parent = nullptr);
    ~TKLineVcl() override;

    // --- Security and bars ---
    // Margins and hover-box width for the code's market; closes an open text
    // edit; a new code saves the old code's drawings, drops a fixed-date
    // adjustment and loads the new code's drawings. No recalculation.
    void SetCodeNum(int code);
    int GetCodeNum() const { return Data.GetCodeNum(); }
    // Maps the info mines to the bars, then stores and recalculates.
    void SetHisData(const THisData& bars);
    void SetScopeStatType(TScopeStatType value);  // sstNone also hides the selection
    void SetShowAreaStat(bool value);             // false cancels the statistic; true does nothing
    bool GetShowAreaStat() const;
    void SetDockBtnType(TDockBtnType value) { DockBtnType = value; }

    // --- Red-green markers (children of the chart, drawn into the back buffer) ---
    void SetRedGreen(const TRedGreenTriangleDynArray& triangles);
    void SetRedGreenFore(const TRedGreenTriangle& triangle, int value);
    void ClearRedGreen();
    // Places the markers again and renders them into the back buffer; DrawMarker is its other name.
    void ResetPosition();
    void DrawMarker() { ResetPosition(); }
    // Reloads the markers' class-wide colours from the colour theme.
    static void MakeSkin() { TRedGreenHintControl::MakeSkin(); }

    // --- Hover box, drawn by the owner ---
    // Mini box (rows 24, 128 x 255) or full box (rows 33, 66 or 76 x 342), then OnDrawFlyDataEvent.
    void SetMiniFlyData(bool value);
    bool GetMiniFlyData() const { return Data.FlyDataWidth == MiniFlyDataWidth; }
    void DrawFlyData(int pos);

    // --- The owner's price-panel hint ---
    bool HintAvailable() const;
    bool HintVisible() const;
    void SetHintVisible(bool value);
    static QPoint GetHintPt();

    // --- Drawing ---
    // The full redraw into the back buffer; every recalculation ends in it.
    virtual void DrawInterface();
    // Redraws the axes, title, date strip and read-outs and moves the cross
    // cursor over the last full picture.
    virtual void DoDrawCursor();
    virtual void SetShowDockBtn(bool value);

    // --- Cursor ---
    // Shows (at the bar under the mouse pointer) or hides the cross cursor.
    void SetShowCursor(bool value);
    // With the date between the first and last bar's, the cursor goes to the
    // first bar dated at or after it.
    void SetCursorDate(std::int64_t value);
    // Stores; redraws a shown cursor.
    void SetCursorPos(int value);
    void SetViewEndPos(int value) { Data.View.ViewEndPos = value; }
    bool DragFlyData() const { return MouseDragMode != mdmNone; }
    // Sets the hovered bar and InCandle for a point.
    void InCandleRact(int x, int y);
    // The price under y on the drawing scale; the drawings' price source.
    float GetCursorPrice(int y) const;

    // --- Keys, bound by the owner ---
    void MoveLeft(Qt::KeyboardModifiers shift, int count);
    void MoveRight(Qt::KeyboardModifiers shift, int count);
    void MoveFirst();
    void MoveLast();
    // With the cursor shown: the first (last) bar of the window.
    void HomeKey();
    void EndKey();
    void ZoomIn();
    void ZoomOut();

    // The price-average or volume-average title under (x, y), when the owner allows it.
    bool IsInTechParamArea(int x, int y, QString& name) const;

    // --- Drawings ---
    void SetDrawingMode(TDrawingMode mode);
    TDrawingMode GetDrawingMode() const;
    // Deletes the selected drawing.
    void DeleteDrawObject();
    void SetAutoToFile(bool value);
    bool GetAutoToFile() const;
    // The folder of the drawing files: the data folder followed by "SecuData/".
    void SetDrawInfoPath(const QString& path);
    QString GetDrawInfoPath() const;
    // The window that holds the text tool's edit; the chart's window by default.
    void SetDrawingForm(QWidget* form) { drawingForm_ = form; }
    void SetOnEditShow(std::function<void()> handler);
    void SetOnEditHide(std::function<void()> handler);
    // The text tool's edit while one is open.
    QLineEdit* TextEdit() const;
    TDrawCenter& DrawCenter() { return *drawCenter_; }

    // --- Stored for the owner ---
    bool ShowYield = false;
    std::int32_t PriceDate = 0;
    std::int32_t StartDate = 0;
    bool Sizable = false;
    bool InvalidKLine = false;
    std::int32_t MarkDate = 0;
    int TechModuleType = 0;
    bool ShowDataSpan = false;
    double Circulation = 0;
    bool Transparent = false;
    bool FocusedKLine = false;
    bool IsLevle2 = false;
    bool IsHIndexCode = false;
    bool IsSHCode = false;
    bool Active = false;
    std::int32_t AutoQuanDate = 0;
    float MaxTechValue = 0;
    float MinTechValue = 0;
    float MaxChipValue = 0;
    float MinChipValue = 0;
    TDockBtnType DockBtnType;
    QImage MineRed;
    QImage MineGreen;
    int FlyDataX = 0;
    int FlyDataY = 0;
    int FlyDataRowDist = 33;
    int FlyDataHeight = 342;
    QPointer<TPricePanHint> PricePanHint;  // the owner's

    // --- Events ---
    TOnFetchShapeDataEvent OnFetchShapeData;
    TOnKShapeClickEvent OnKShapeClick;
    TRefreshScopeStatDataEvent OnRefreshScopeStatDataEvent;  // stored for the owner
    TNotifyEvent OnAreaStatMouseUp;
    TOnCursorStateChanged CursorStateChanged;
    TCheckedAllow CheckedAllow;
    TCheckedAllow CheckedModule2;
    TOnKLineMineHintClickEvent OnMineHintClickEvent;
    TOnTechAreaClickEvent OnTechAreaClickEvent;
    TOnKLineDrawPosEvent OnKLineDrawPosEvent;
    TOnKLineDrawFlyDataEvent OnDrawFlyDataEvent;
    TOnQuanDoubleClickEvent OnQuanDoubleClickEvent;
    TNotifyEvent OnHideClick;
    TNotifyEvent OnBeforePaint;
    THintActiveEvent OnHintClick;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;

    static constexpr int MiniFlyDataWidth = 128;

protected:
    // The drawing steps a subclass may replace.
    virtual void DrawCoorEX(QPainter& canvas);
    virtual int DrawValueAtPos(QPainter& canvas, int pos);
    virtual void DrawDateSpan(QPainter& canvas, int x);
    virtual void DrawTitle(QPainter& canvas);
    virtual void DrawIcon(QPainter& canvas);

    // The mouse handlers, in client pixels.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();
    void MouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Steps of the full redraw.
    bool RunDeferredRedraw();
    bool LayOut();
    bool PaintFullRedraw();
    void FinishFullRedraw();
    void PaintCursorRedraw(int pos);
    void DrawBars(QPainter& canvas);
    void DrawDragModeResult(QPainter& canvas);
    void DrawOverBars(QPainter& canvas);
    bool CursorShown() const { return Cursor.ShowCursor || Cursor.IsCrossCursor; }
    void HandGeometryToDrawings();
    void RaiseTextEdit();

    // Steps of the mouse.
    bool ToolArmed() const;
    bool HasDrawings() const;
    bool PressOnChartItem(int x, int y);
    void PressOnBars(int x, int y);
    void ToggleQuan(int entry);
    void PressOnSelection(int x, int y);
    bool MoveWithDrawings(Qt::MouseButtons buttons, int x, int y, Qt::CursorShape& shape);
    // False when the move ends here; redrawn when it has drawn the chart whole.
    bool MoveByDragMode(int x, int y, Qt::CursorShape& shape, bool& redrawn);
    void FollowWithCursor(int x, int y);
    bool PointAtMine(int x, int y, Qt::CursorShape shape);
    void EndSelection(Qt::MouseButton button, int x, int y);
    void SetScreenCursor(Qt::CursorShape shape);
    void SetDockBtnHover(bool value);
    void HideHint();
    bool TechTitleAllowed() const;
    void ConfineMouseToTextEdit();

    void AfterKeyMove();
    void FireCursorStateChanged();
    void Zoom(int step);
    void OnEditShown();
    void OnEditHidden();

    std::unique_ptr<TKLineDrawInfoObj> drawInfo_;
    std::unique_ptr<TDrawCenter> drawCenter_;
    QPointer<QWidget> drawingForm_;
    std::function<void()> onEditShow_;
    std::function<void()> onEditHide_;
    TRedrawGate redrawGate_;   // a painter holds the back buffer
};

}  // namespace ZorControl
