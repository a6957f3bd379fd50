/*
 * Keeps the chart's picture in BackBuffer and copies it to the screen in paintEvent. DrawInterface
 * lays out and repaints the whole picture, while DoDrawCursor renews only the parts that change
 * with the cursor. Both pass through redrawGate_, so a redraw requested by an event handler during
 * painting waits until that painting ends. Recalculated data comes back through
 * Data.OnRecalculated, which calls DrawInterface. The drawing helpers receive the chart itself and
 * share its geometry, cursor and scale, so the order of the steps matters.
 */
#include "ZorControl/kline/vcl/KLineVcl.h"

#include "ZorControl/general/markers/HintPrompt.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/kline/bars/KLineBars.h"
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"
#include "ZorControl/kline/drawtools/DrawTextObj.h"
#include "ZorControl/kline/frame/KLineFrame.h"
#include "ZorControl/kline/overlays/detail/KLineOverlays.h"

#include <QCursor>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace ZorControl {

namespace {

constexpr int MarketWithWideHoverBox = 40;
constexpr int CursorTitleRightGap = 16;  // the dock button's corner keeps its picture
constexpr int VolumeReadOutHeight = 13;
constexpr int TitleToDottedLine = 2;

}  // namespace

// The drawing center receives the addresses of BackBuffer and the draw info. Members are built in
// the order of their declaration, so drawInfo_ must stay declared before drawCenter_.
TKLineVcl::TKLineVcl(QWidget* parent)
    : QWidget(parent)
    , drawInfo_(std::make_unique<TKLineDrawInfoObj>())
    , drawCenter_(std::make_unique<TDrawCenter>(&BackBuffer, drawInfo_.get()))
{
    // Qt does not clear the background with this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends mouse moves only while a button is held, and an idle mouse would
    // go unnoticed.
    setMouseTracking(true);
    ForecastMarker = new TRedGreenHintControl(this);
    ForecastMarker->hide();
    // The hidden marker's height becomes the unit of the layout; the hit test for the K pane's
    // border counts two of them below the pane.
    Geometry.MarkerUnit = ForecastMarker->height();

    drawCenter_->SetParent(this);
    drawCenter_->SetGetCursorPrice([this](int, int y) { return GetCursorPrice(y); });
    drawCenter_->SetOnEditShow([this] { OnEditShown(); });
    drawCenter_->SetOnEditHide([this] { OnEditHidden(); });
    drawCenter_->SetEvent();
    drawInfo_->OnCodeNumChange = [this] { drawCenter_->CodeNumChanged(); };
    Data.OnRecalculated = [this](QObject*) { DrawInterface(); };

    SetMiniFlyData(false);
    // Passing the current code counts as no change: the draw info gets the code, but no drawings
    // are saved or loaded.
    SetCodeNum(Data.GetCodeNum());
}

TKLineVcl::~TKLineVcl()
{
    // The callback is removed first, so that no recalculation can start a redraw while the chart
    // is being taken down.
    Data.OnRecalculated = nullptr;
    drawCenter_->SaveData();
    // The drawing center goes before the draw info and the back buffer it points to.
    drawCenter_.reset();
}

// --- Security and bars --------------------------------------------------------

void TKLineVcl::SetCodeNum(int code)
{
    // Compared before Data takes the new code, since afterwards the two would be equal.
    const bool changed = code != Data.GetCodeNum();
    // The draw info is set to the old code first, so that closing an open text edit and saving
    // still belong to the old security.
    drawInfo_->SetCodeNum(Data.GetCodeNum());
    // An open text edit is closed by handing it the Esc key before the drawings are saved.
    if (TDrawTextObj* text = drawCenter_->TextObj(); text->Edit() && text->Edit()->isVisible()) {
        int key = Qt::Key_Escape;
        text->EditInputKeyDown(key);
    }
    if (changed)
        drawCenter_->SaveData();
    Data.SetCodeNum(code);
    if (changed) {
        // The new code must be in place before LoadData, which would otherwise run under the old
        // one.
        drawInfo_->SetCodeNum(code);
        drawCenter_->LoadData();
    }
}

void TKLineVcl::SetHisData(const THisData& bars)
{
    // The mines are matched to the new bars before Data takes them, so a redraw that SetHisData
    // sets off finds both in step.
    KLineOverlays::RefreshMineToData(*this, bars);
    Data.SetHisData(bars);
}

void TKLineVcl::SetScopeStatType(TScopeStatType value)
{
    KLineOverlays::SetScopeStatType(*this, value);
}

void TKLineVcl::SetShowAreaStat(bool value)
{
    KLineOverlays::SetShowAreaStat(*this, value);
}

bool TKLineVcl::GetShowAreaStat() const
{
    return KLineOverlays::GetShowAreaStat(*this);
}

void TKLineVcl::SetRedGreen(const TRedGreenTriangleDynArray& triangles)
{
    KLineOverlays::SetRedGreen(*this, *this, triangles);
    DrawInterface();
}

void TKLineVcl::SetRedGreenFore(const TRedGreenTriangle& triangle, int value)
{
    KLineOverlays::SetRedGreenFore(*this, *this, triangle, value);
    DrawInterface();
}

void TKLineVcl::ClearRedGreen()
{
    KLineOverlays::ClearRedGreen(*this, *this);
    DrawInterface();
}

void TKLineVcl::ResetPosition()
{
    KLineOverlays::ResetPosition(*this);
    update();
}

// --- Hover box and hint -------------------------------------------------------

void TKLineVcl::SetMiniFlyData(bool value)
{
    // The mini box has rows of 24 and a height of 255 instead of 33 and 342. The event at the end
    // lets the owner draw the box again in its new size.
    if (value) {
        FlyDataRowDist = 24;
        Data.FlyDataWidth = MiniFlyDataWidth;
        FlyDataHeight = 255;
    } else {
        FlyDataRowDist = 33;
        // The width follows MarkType as it is at this call.
        Data.FlyDataWidth = Data.MarkType == MarketWithWideHoverBox ? 76 : 66;
        FlyDataHeight = 342;
    }
    fireEvent(OnDrawFlyDataEvent, this, Cursor.CursorPos);
}

void TKLineVcl::DrawFlyData(int pos)
{
    fireEvent(OnDrawFlyDataEvent, this, pos);
}

bool TKLineVcl::HintAvailable() const
{
    return PricePanHint && PricePanHint->GetAvailable();
}

bool TKLineVcl::HintVisible() const
{
    return PricePanHint && PricePanHint->isVisible();
}

void TKLineVcl::SetHintVisible(bool value)
{
    // The hint is optional: without one this does nothing, and the two queries above answer false.
    if (!PricePanHint)
        return;
    PricePanHint->setVisible(value);
    if (value)
        PricePanHint->ShowX();
}

QPoint TKLineVcl::GetHintPt()
{
    return QCursor::pos();
}

// --- Full redraw --------------------------------------------------------------

// Lays the panes out; false when the K pane's width changed under bars, so
// that the window must be recalculated (which redraws) first.
bool TKLineVcl::LayOut()
{
    // Remembered before CalcDrawRect, which may store a new width in the view.
    const int paneWidth = Data.View.KPaneWidth;
    Geometry.ClientRect = {0, 0, width(), height()};
    KLineFrame::CalcDrawRect(*this);
    // Without bars there is nothing to recalculate, so an empty chart goes straight on to drawing
    // its frame.
    return Data.View.KPaneWidth == paneWidth || Data.RawHisData.empty();
}

// True when a full redraw was waiting: the picture just painted is stale.
bool TKLineVcl::RunDeferredRedraw()
{
    const auto waiting = redrawGate_.TakeWaiting();
    if (!waiting)
        return false;
    const TRedrawGate::TRerun rerun(redrawGate_);
    // The deferred redraw runs here, after the painting that held it back has ended. A full one
    // makes the caller stop, because the picture it was about to finish has been replaced.
    if (*waiting == TRedrawGate::TKind::Full)
        DrawInterface();
    else
        DoDrawCursor();
    return *waiting == TRedrawGate::TKind::Full;
}

void TKLineVcl::DrawInterface()
{
    // While a painting is under way the request is only noted, and RunDeferredRedraw takes it up
    // later.
    if (redrawGate_.Defer(TRedrawGate::TKind::Full))
        return;
    if (!LayOut()) {
        // The recalculation reports back through OnRecalculated and so enters DrawInterface again.
        // The width is stored by then, so LayOut finds no further change and the second pass
        // paints.
        Data.CalcHisData(Data.RawHisData);
        return;
    }
    bool barsDrawn = false;
    {
        // A redraw the handler asks for waits for this one.
        const TRedrawGate::TPainting painting(redrawGate_);
        fireEvent(OnBeforePaint, this);
        // At least one pixel each way, because an empty QImage cannot be painted on.
        BackBuffer = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
        BackBuffer.fill(colorOf(Colors.Color));
        // The new image holds no cursor, so erasing the old one would spoil fresh pixels.
        Cursor.ForgetDrawn();
        // The marks a click acts on are recorded anew by the layers that draw them.
        MineRect.clear();
        MineXs.clear();
        KShapeInfoPos.clear();
        barsDrawn = PaintFullRedraw();
    }
    if (RunDeferredRedraw())
        return;
    if (barsDrawn)
        FinishFullRedraw();
    RaiseTextEdit();
    update();
}

// Steps 3 to 16 of the full redraw into the back buffer; false without bars.
bool TKLineVcl::PaintFullRedraw()
{
    QPainter canvas(&BackBuffer);
    Canvas::VertLine(canvas, Data.GetMargin(0) - 1, Colors.Color_BoardColor, 0, Geometry.ClientRect.Bottom);
    KLineFrame::DrawBorder(canvas, *this);
    DrawTitle(canvas);
    const TKLineView& view = Data.View;
    // An empty or negative window ends the painting after the border and title; DrawInterface then
    // leaves out the cursor step as well.
    if (view.ViewEndPos < view.ViewStartPos || view.ViewStartPos < 0 || view.ViewEndPos < 0)
        return false;
    // The price limits are copied before HandGeometryToDrawings passes them on, and GetCursorPrice
    // reads the same copies.
    Data.MaxPrice = Data.Scale.MaxPriceValue;
    Data.MinPrice = Data.Scale.MinPriceValue;
    Data.MaxVolume = Data.Scale.MaxVolumeValue;
    HandGeometryToDrawings();
    if (!Data.IsIndex && ShowChip && HasKPane())
        KLineOverlays::DrawChip(*this, canvas);
    KLineFrame::DrawCoor(canvas, *this);
    DrawBars(canvas);
    // A handler raised while drawing the bars may have emptied them.
    if (view.ViewStartPos <= view.ViewEndPos)
        Cursor.CursorPos = std::clamp(Cursor.CursorPos, view.ViewStartPos, view.ViewEndPos);
    KLineOverlays::DrawAreaStat(*this, canvas);
    // The returned x is kept because a later cursor redraw places the date span by it before
    // drawing the new read-out.
    ValueAtPosX = DrawValueAtPos(canvas, Cursor.CursorPos);
    // Placed even when the strip is not drawn, as the hit test reads the same rectangle.
    KLineFrame::PlaceDateRect(*this);
    if (ShowRectDate)
        KLineFrame::DrawDate(canvas, *this);
    DrawDateSpan(canvas, ValueAtPosX);
    DrawDragModeResult(canvas);
    DrawOverBars(canvas);
    return true;
}

// Steps 15 and 17 that follow the painted picture. The cursor goes on last:
// its exclusive-or lines and the pictures under its boxes must find the
// pixels they changed when it is taken off.
void TKLineVcl::FinishFullRedraw()
{
    // A drag of the hover box redraws the cursor in any case; the idle state and the K-line drag
    // do so only while the cursor is shown.
    const bool cursorFollows = MouseDragMode == mdmFlyData ||
                               ((MouseDragMode == mdmNone || MouseDragMode == mdmKLIne) && CursorShown());
    if (cursorFollows)
        DoDrawCursor();
    // A hidden cursor rests on the window's last bar, so later read-outs start from there.
    if (!Cursor.ShowCursor)
        Cursor.CursorPos = Data.View.ViewEndPos;
}

void TKLineVcl::HandGeometryToDrawings()
{
    // The drawings and the selection work on their own copies of the window and scale. These must
    // be renewed in each full redraw, after the layout and the price limits are set.
    const TKLineView& view = Data.View;
    const TPixelRect& pane = Geometry.KLineRect;
    drawInfo_->DrawRect = {pane.Left, pane.Top, pane.Right, pane.Bottom};
    drawInfo_->CandleWidth = view.CandleWidth;
    drawInfo_->BarSpacing8 = view.BarSpacing8;
    drawInfo_->ViewStartPos = view.ViewStartPos;
    drawInfo_->ViewEndPos = view.ViewEndPos;
    drawInfo_->MaxPrice = Data.MaxPrice;
    drawInfo_->MinPrice = Data.MinPrice;
    drawInfo_->SetCodeNum(Data.GetCodeNum());
    Data.AreaStat.SetCandleWidth(view.CandleWidth);
    Data.AreaStat.UpdateKLineProp(pane, view.ViewStartPos, view.ViewEndPos, view.BarSpacing8);
}

// The ex-rights markers, the bars with their mine marks, and the shapes.
void TKLineVcl::DrawBars(QPainter& canvas)
{
    if (Data.GetKLineDisplayMode() == kdmT)
        return;
    KLineOverlays::DrawQuan(*this, canvas);
    // The callback gets a bar's index, so that its mine mark is checked and drawn along with the
    // bars.
    KLineBars::DrawKLine(canvas, *this, [this, &canvas](int bar) { KLineOverlays::CheckMine(*this, canvas, bar); });
    if (KShapeEngineType == KSNone || Data.GetPeriod() != hpDay)
        return;
    // The owner is asked for the shapes right before they are drawn, and only for daily bars with
    // the engine switched on.
    fireEvent(OnFetchShapeData, this, Data.GetCodeNum(), StockShape);
    KLineOverlays::DrawKShape(*this, canvas);
    KLineOverlays::DrawKShapeAlert(*this, canvas);
}

// What the drag in progress shows: the statistic's result, or the border's outline.
void TKLineVcl::DrawDragModeResult(QPainter& canvas)
{
    const bool selectionShown = Data.AreaStat.Active;
    switch (MouseDragMode) {
    case mdmNone:
        // While no drag is on, either the result is drawn or the owner is told that none is to be
        // shown.
        if (ScopeStatType != sstNone)
            KLineOverlays::DrawAreaStatResult(*this);
        else
            fireEvent(OnShowScopeStat, false);
        break;
    case mdmAreaStatResult:
        // The read-out follows the selection instead of the cursor here; a negative index is
        // raised to 0.
        ValueAtPosX = DrawValueAtPos(canvas, std::max(Data.AreaStat.GetIndex(1), 0));
        KLineOverlays::DrawAreaStatResult(*this);
        break;
    case mdmResize: {
        const TPixelRect& pane = Geometry.KLineRect;
        // The outline shows where the border would go. It runs one pixel inside the pane's sides
        // at the drag's y.
        Canvas::DotHorzLine(canvas, pane.Left + 1, 0, Colors.Color_CursorColor, pane.Right - 1, Geometry.ResizeY);
        break;
    }
    case mdmKLIne:
        if (!CursorShown() && selectionShown)
            KLineOverlays::DrawAreaStatResult(*this);
        break;
    case mdmAreaStat:
    case mdmAreaStatResize:
        KLineOverlays::DrawAreaStatResult(*this);
        break;
    case mdmFlyData:
        break;
    }
}

// The dock button, the drawings, the red-green markers and the indicator alerts.
void TKLineVcl::DrawOverBars(QPainter& canvas)
{
    DrawIcon(canvas);
    drawCenter_->Draw();
    KLineOverlays::ResetPosition(*this, canvas);
    const TKLineDisplayMode mode = Data.GetKLineDisplayMode();
    if (mode == kdmKVT || mode == kdmKV || mode == kdmKT)
        KLineOverlays::DrawAlert(*this, canvas);
}

void TKLineVcl::DoDrawCursor()
{
    if (redrawGate_.Defer(TRedrawGate::TKind::Cursor))
        return;
    const TKLineView& view = Data.View;
    const int pos = Cursor.CursorPos;
    // A cursor outside the window or the bars leaves the picture untouched, including a cursor
    // drawn earlier.
    if (BackBuffer.isNull() || !view.HasBarsInView() || pos < view.ViewStartPos || pos > view.ViewEndPos ||
        pos >= int(Data.HisData.size()))
        return;
    // The old cursor comes off before anything is painted: its lines and saved pictures fit only
    // the pixels they were drawn on.
    KLineOverlays::EraseCursor(*this);
    {
        const TRedrawGate::TPainting painting(redrawGate_);
        PaintCursorRedraw(pos);
    }
    // A full redraw run in between has already asked for its own update.
    if (!RunDeferredRedraw())
        update();
}

// Clears and redraws the margin, title, volume read-out and date strip around the cursor, leaving
// the bars as they are. Each area is filled with the background first, since new text over old
// would leave both visible.
void TKLineVcl::PaintCursorRedraw(int pos)
{
    QPainter canvas(&BackBuffer);
    const QColor background = colorOf(Colors.Color);
    const TKLineGeometry& g = Geometry;
    canvas.fillRect(EdgeRect(g.ClientRect.Left + 1, g.ClientRect.Top, Data.GetMargin(0) - 1, g.ClientRect.Bottom),
                    background);
    // Down to the dotted line under the title: the date span's smoothed
    // letters reach below the band and must not be drawn twice over.
    canvas.fillRect(EdgeRect(g.KLineRect.Left, g.ClientRect.Top, g.KLineRect.Right - CursorTitleRightGap,
                             std::max(TITLE_HEIGHT, g.TitleRect.Bottom + TitleToDottedLine)),
                    background);
    const TKLineDisplayMode mode = Data.GetKLineDisplayMode();
    if (mode != kdmK && mode != kdmKT)
        canvas.fillRect(EdgeRect(g.VolumeRect.Left + 1, g.VolumeRect.Top - VolumeReadOutHeight,
                                 g.VolumeRect.Right - 1, g.VolumeRect.Top),
                        background);
    KLineFrame::PlaceDateRect(*this);
    if (ShowRectDate) {
        const TPixelRect& strip = Geometry.DateRect;
        canvas.fillRect(EdgeRect(strip.Left, strip.Top, strip.Right, strip.Bottom), background);
        KLineFrame::DrawDate(canvas, *this);
    }
    DrawTitle(canvas);
    DrawCoorEX(canvas);
    // The border follows the fills, which begin at the client's top edge and can cut into it.
    KLineFrame::DrawBorder(canvas, *this);
    DrawDateSpan(canvas, ValueAtPosX);
    KLineOverlays::DrawCursor(*this, canvas);
    // While a scope statistic is selected, the hover box is not requested.
    if (ScopeStatType == sstNone)
        DrawFlyData(pos);
    DrawValueAtPos(canvas, pos);
}

void TKLineVcl::DrawCoorEX(QPainter& canvas)
{
    KLineFrame::DrawCoorEX(canvas, *this);
}

int TKLineVcl::DrawValueAtPos(QPainter& canvas, int pos)
{
    return KLineFrame::DrawValueAtPos(canvas, *this, pos);
}

void TKLineVcl::DrawDateSpan(QPainter& canvas, int x)
{
    // A chart that is a window of its own has the screen as its parent, whose edge says nothing.
    const int rightInParent = isWindow() ? width() : geometry().x() + width();
    KLineFrame::DrawDateSpan(canvas, *this, x, rightInParent);
}

void TKLineVcl::DrawTitle(QPainter& canvas)
{
    KLineFrame::DrawTitle(canvas, *this);
}

void TKLineVcl::DrawIcon(QPainter& canvas)
{
    KLineFrame::DrawIcon(canvas, *this);
}

void TKLineVcl::SetShowDockBtn(bool value)
{
    if (value == ShowDockBtn)
        return;
    ShowDockBtn = value;
    // Only the button's rectangle is renewed; the picture changes with the next full redraw.
    Geometry.DockBtnRect = KLineFrame::DockBtnRectOf(Geometry.ClientRect);
}

void TKLineVcl::RaiseTextEdit()
{
    QLineEdit* edit = TextEdit();
    // There may be no edit at all, or one without a parent, whose list of children is read below.
    if (!edit || !edit->isVisible() || !edit->parentWidget())
        return;
    // Raising an edit that is already on top would only repaint it.
    if (edit->parentWidget()->children().constLast() != edit)
        edit->raise();
}

void TKLineVcl::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    // After the widget grows, the old buffer may be too small: with 800 by 600 pixels in a widget
    // of 900 by 600, the 100 columns on the right are filled here.
    for (const QRect& uncovered : QRegion(rect()) - QRect(QPoint(0, 0), BackBuffer.size()))
        canvas.fillRect(uncovered, colorOf(Colors.Color));
    if (!BackBuffer.isNull())
        canvas.drawImage(QPoint(0, 0), BackBuffer);
    RaiseTextEdit();
}

void TKLineVcl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KLineFrame::ResizeLayout(*this, {0, 0, width(), height()});
    // A hidden chart only gets its layout; the costlier recalculation is left to showEvent.
    if (isVisible())
        Data.CalcHisData(Data.RawHisData);
}

void TKLineVcl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A buffer of another size means that the chart was resized while hidden or has not been drawn
    // yet. Otherwise the old picture is shown again without recalculating.
    if (BackBuffer.size() != size())
        Data.CalcHisData(Data.RawHisData);
}

// --- Drawings -----------------------------------------------------------------

void TKLineVcl::SetDrawingMode(TDrawingMode mode)
{
    drawCenter_->SetDrawingMode(mode);
}

TDrawingMode TKLineVcl::GetDrawingMode() const
{
    return drawCenter_->GetDrawingMode();
}

void TKLineVcl::DeleteDrawObject()
{
    drawCenter_->Delete();
    update();
}

void TKLineVcl::SetAutoToFile(bool value)
{
    drawInfo_->AutoToFile = value;
}

bool TKLineVcl::GetAutoToFile() const
{
    return drawInfo_->AutoToFile;
}

void TKLineVcl::SetDrawInfoPath(const QString& path)
{
    drawInfo_->DrawInfoPath = path;
}

QString TKLineVcl::GetDrawInfoPath() const
{
    return drawInfo_->DrawInfoPath;
}

QLineEdit* TKLineVcl::TextEdit() const
{
    // May be null, so callers test it before use.
    return drawCenter_->TextObj()->Edit();
}

void TKLineVcl::SetOnEditShow(std::function<void()> handler)
{
    onEditShow_ = std::move(handler);
}

void TKLineVcl::SetOnEditHide(std::function<void()> handler)
{
    onEditHide_ = std::move(handler);
}

void TKLineVcl::OnEditShown()
{
    if (onEditShow_)
        onEditShow_();
}

// The edit let the mouse go when it closed; the chart shows the new label.
void TKLineVcl::OnEditHidden()
{
    // The mouse is released only if this edit holds it, and before the owner's handler runs, so
    // that the handler finds it free.
    if (QLineEdit* edit = TextEdit(); edit && QWidget::mouseGrabber() == edit)
        edit->releaseMouse();
    update();
    if (onEditHide_)
        onEditHide_();
}

// While the text is typed the mouse stays with the edit, as it must be closed
// with Enter or Esc before the chart takes clicks again.
void TKLineVcl::ConfineMouseToTextEdit()
{
    // The grab sends all mouse events to the edit until OnEditHidden releases it.
    if (QLineEdit* edit = TextEdit(); edit && edit->isVisible())
        edit->grabMouse();
}

}  // namespace ZorControl
