// The K-line chart's mouse.
#include "ZorControl/kline/vcl/KLineVcl.h"

#include "ZorControl/kline/vcl/KLineDrags.h"
#include "ZorControl/kline/vcl/KLineHitTests.h"
#include "ZorControl/kline/vcl/KLineKeys.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace ZorControl {

namespace KI = KLineInteraction;

namespace {

constexpr int ResizeBottomReserve = 89;
constexpr int SelectionClickReach = 2;  // a selection released this close to its start is a click
constexpr int CursorLineTopRow = 40;

// The screen cursors under which a press acts on the chart itself.
bool ChartTakesPress(Qt::CursorShape shape)
{
    return shape == Qt::ArrowCursor || shape == Qt::PointingHandCursor || shape == Qt::SplitVCursor ||
           shape == Qt::SizeHorCursor;
}

Qt::CursorShape CursorOfDrawingPart(const QString& part, bool toolArmed)
{
    if (part == u"rmStart" || part == u"rmEnd" || part == u"rmResize")
        return Qt::PointingHandCursor;
    if (part == u"rmMove")
        return Qt::SizeAllCursor;
    return toolArmed ? Qt::CrossCursor : Qt::ArrowCursor;
}

TPixelRect BoundsOf(const TAreaStat& selection)
{
    return {selection.GetBound(0), selection.GetBound(1), selection.GetBound(2), selection.GetBound(3)};
}

}  // namespace

// --- Hit tests that ask the owner ---------------------------------------------

bool TKLineVcl::TechTitleAllowed() const
{
    bool allowed = false;
    if (!CheckedAllow)
        allowed = true;
    else
        CheckedAllow(allowed);
    bool module2 = false;
    fireEvent(CheckedModule2, module2);
    return allowed;
}

bool TKLineVcl::IsInTechParamArea(int x, int y, QString& name) const
{
    return KI::IsInTechParamArea(*this, x, y, TechTitleAllowed(), name);
}

// --- Mouse down ---------------------------------------------------------------

bool TKLineVcl::ToolArmed() const
{
    return drawCenter_->GetDrawObj(drawCenter_->GetDrawingMode()) != nullptr;
}

bool TKLineVcl::HasDrawings() const
{
    return drawCenter_->GetDataCount() > 0;
}

void TKLineVcl::MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                          int y)
{
    if (Data.View.KLineDrawNum == 0)
        return;
    if (SkipMouseDown) {
        SkipMouseDown = false;
        return;
    }
    DownPoint = QPoint(x, y);
    DownSelRect = BoundsOf(Data.AreaStat);
    GrabOffset = QPoint();
    if (KI::PtInPixelRect(Geometry.DockBtnRect, x, y)) {
        if (button == Qt::LeftButton)
            fireEvent(OnHideClick, this);
        return;
    }
    const bool armed = ToolArmed();
    if (button == Qt::LeftButton && (armed || HasDrawings())) {
        drawCenter_->SetDrawingForm(drawingForm_ ? drawingForm_.data() : window());
        drawCenter_->MouseDown(button, buttons, x, y);
        update();
    }
    if (!armed && ChartTakesPress(ScreenCursor) && (button != Qt::LeftButton || PressOnChartItem(x, y)))
        PressOnBars(x, y);
    fireEvent(OnMouseDown, this, button, shift, x, y);
}

// A left press on what the chart shows over its bars; false when it ends the press.
bool TKLineVcl::PressOnChartItem(int x, int y)
{
    int side = 0;
    int index = 0;
    QString name;
    if (KShapeEngineType != KSNone && KI::IsInKShapeInfoArea(*this, x, y, side, index)) {
        ActiveKShapeId = index;
        IsRight = side;
        fireEvent(OnKShapeClick, this, ActiveKShapeId, IsRight);
        return true;
    }
    if (KI::IsInQuanArrowArea(*this, x, y, index)) {
        MouseDragMode = mdmNone;
        ToggleQuan(index);
        return false;
    }
    if (!IsAHCode && KI::IsInAreaStatResultArea(*this, x, y)) {
        GrabOffset = DownPoint - QPoint(AreaStatResultLeft, AreaStatResultTop);
        MouseDragMode = mdmAreaStatResult;
        return false;
    }
    if (KI::IsInResizeArea(*this, x, y)) {
        MouseDragMode = mdmResize;
        return false;
    }
    if (ScreenCursor == Qt::PointingHandCursor && IsInTechParamArea(x, y, name)) {
        MouseDragMode = mdmNone;
        fireEvent(OnTechAreaClickEvent, this, name);
        return false;
    }
    if (DrawMine && ScreenCursor == Qt::PointingHandCursor) {
        if (HoverMineKind == 1 && HoverMineIndex >= 0 && HoverMineIndex < int(MineList.size())) {
            // A copy: the handler may refill the mine list.
            const QString mineId = MineList[HoverMineIndex].MineId;
            fireEvent(OnMineHintClickEvent, this, Data.GetCodeNum(), mineId);
        }
        return true;
    }
    if (KI::IsInDateRect(*this, x, y))
        return true;
    if (!Data.AreaStat.PtIn(x, y)) {
        SetScopeStatType(sstNone);
        return true;
    }
    PressOnSelection(x, y);
    return false;
}

// A press on the selection: its side resizes it, elsewhere it moves.
void TKLineVcl::PressOnSelection(int x, int)
{
    TAreaStat& selection = Data.AreaStat;
    if (ScreenCursor == Qt::SizeHorCursor) {
        const int middle = (selection.GetBound(0) + selection.GetBound(2)) / 2;
        selection.SetMouseBehavior(x > middle ? mbResizeRight : mbResizeLeft);
        MouseDragMode = mdmAreaStatResize;
    } else if (!IsAHCode) {
        MouseDragMode = mdmAreaStat;
    }
}

// The entry of the current base date switches adjustment off; another
// becomes the base date of a fixed-date adjustment.
void TKLineVcl::ToggleQuan(int entry)
{
    if (entry < 0 || entry >= int(Data.Quan.size()))
        return;
    const int method = Data.GetUseQuanMethod();
    if (method == quanNone || method == quanForward)
        Data.SetUseQuanMethod(quanFixedForward);
    else if (method == quanBackward)
        Data.SetUseQuanMethod(quanFixedBackward);
    const std::int32_t date = Data.Quan[entry].QuanDate;
    Data.SetUseQuanDate(date == Data.UseQuanDate ? 0 : date);
}

// The bar under a press: the cursor goes there; the date strip starts a drag
// scroll; with the cursor hidden a press in the K pane starts a selection.
void TKLineVcl::PressOnBars(int x, int y)
{
    const int last = int(Data.HisData.size()) - 1;
    const int bar = std::min(KI::GetCursorPos(*this, x), last);
    if (bar < 0)
        return;
    Cursor.CursorDragPos = bar;
    GrabbedBarDate = Data.HisData[bar].Date;
    if (Cursor.ShowCursor) {
        Cursor.CursorPos = bar;
        Cursor.CursorDate = Data.HisData[bar].Date;
        HoverBar = bar;
        SetCursorDate(Cursor.CursorDate);
    }
    if (ScreenCursor == Qt::SizeHorCursor) {
        MouseDragMode = mdmKLIne;
        return;
    }
    TAreaStat& selection = Data.AreaStat;
    const bool startsSelection = !Cursor.ShowCursor && KI::KVisible(*this) &&
                                 ScreenCursor != Qt::PointingHandCursor &&
                                 x <= KI::PosOfKLineIndex(*this, Data.View.ViewEndPos) && !selection.Creating &&
                                 KI::PtInPixelRect(Geometry.KLineRect, x, y) && !IsAHCode;
    if (startsSelection) {
        selection.Creating = true;
        selection.Active = false;
    }
}

// --- Mouse move ---------------------------------------------------------------

void TKLineVcl::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (Data.HisData.empty() || Data.View.KLineDrawNum == 0)
        return;
    if (ScreenCursor == Qt::SplitVCursor && buttons == Qt::LeftButton)
        y = std::min(y, Geometry.ClientRect.Bottom - ResizeBottomReserve);
    InCandleRact(x, y);
    SetDockBtnHover(KI::PtInPixelRect(Geometry.DockBtnRect, x, y));
    if (ICIMoveLeft) {
        ICIMoveLeft = false;
        return;
    }
    Qt::CursorShape shape = ScreenCursor;
    bool redrawn = false;
    const bool dragsSkipped = MoveWithDrawings(buttons, x, y, shape);
    if (!dragsSkipped && !MoveByDragMode(x, y, shape, redrawn))
        return;
    SetScreenCursor(shape);
    if (buttons != Qt::LeftButton && Cursor.DrawnHorzY != 0 &&
        (y < CursorLineTopRow || y > Geometry.VolumeRect.Top))
        Cursor.CursorY = 0;
    HideHint();
    if (!Cursor.ShowCursor && PointAtMine(x, y, shape))
        return;
    if (buttons == Qt::LeftButton && !redrawn)
        DrawInterface();
    fireEvent(OnMouseMove, this, buttons, shift, x, y);
}

// Hands the move to the drawings while a tool is armed or drawings exist;
// true when the drag modes are to be skipped.
bool TKLineVcl::MoveWithDrawings(Qt::MouseButtons buttons, int x, int y, Qt::CursorShape& shape)
{
    const bool armed = ToolArmed();
    const bool drawings = HasDrawings();
    if (!armed && !drawings)
        return false;
    if (buttons & (Qt::LeftButton | Qt::RightButton)) {
        drawCenter_->MouseMove(buttons, x, y);
        update();
        return armed;
    }
    QString part;
    drawCenter_->HasSelectedObject(x, y, part);
    shape = CursorOfDrawingPart(part, armed);
    return armed || shape != Qt::ArrowCursor;
}

bool TKLineVcl::MoveByDragMode(int x, int y, Qt::CursorShape& shape, bool& redrawn)
{
    switch (MouseDragMode) {
    case mdmAreaStatResult:
        KI::MoveAreaStatResult(*this, x, y);
        break;
    case mdmResize:
        Geometry.ResizeY = y;
        KI::ResizeRect(*this);
        shape = Qt::SplitVCursor;
        break;
    case mdmKLIne:
        switch (KI::DragScroll(*this, x)) {
        case KI::TDragScroll::OutOfReach:
            return false;
        case KI::TDragScroll::Scrolled: {
            const TKLineView& view = Data.View;
            fireEvent(OnKLineDrawPosEvent, this, view.ViewStartPos, view.ViewEndPos, view.MoveOffset);
            Data.CalcHisData(Data.RawHisData);  // ends in a full redraw
            redrawn = true;
            break;
        }
        case KI::TDragScroll::Unchanged:
            break;
        }
        break;
    case mdmAreaStat:
        KI::MoveAreaStat(*this, x, y);
        break;
    case mdmAreaStatResize:
        KI::ResizeAreaStat(*this, x);
        break;
    case mdmNone:
        Cursor.CursorX = x;
        Cursor.CursorY = y;
        shape = KI::IdleCursorShape(*this, x, y, TechTitleAllowed());
        if (Data.AreaStat.Creating && QPoint(x, y) != DownPoint) {
            Data.AreaStat.Active = true;
            Data.AreaStat.SetBounds({DownPoint.x(), DownPoint.y(), x, y});
        }
        if (CursorShown()) {
            FollowWithCursor(x, y);
            HideHint();
            SetScreenCursor(shape);
            return false;
        }
        break;
    case mdmFlyData:
        break;
    }
    return true;
}

// The cursor goes to the bar and price under the mouse.
void TKLineVcl::FollowWithCursor(int x, int y)
{
    Cursor.CursorPos = KI::ClampToBars(*this, KI::GetCursorPos(*this, x));
    Cursor.CursorPrice = KI::GetCursorPrice(*this, y);
    KI::SyncCursorDate(*this);
    HoverBar = Cursor.CursorPos;
    if (!Data.View.HasBarsInView() || (Data.AreaStat.Active && !Cursor.ShowCursor))
        return;
    if (ShowChip) {
        DrawInterface();
    } else {
        DoDrawCursor();
        FireCursorStateChanged();
    }
}

// Over a mine mark with the owner's hint available: the hand, and the hint
// raised. True when the move ends here.
bool TKLineVcl::PointAtMine(int x, int y, Qt::CursorShape shape)
{
    int kind = 0;
    int index = -1;
    if (!DrawMine || shape != Qt::ArrowCursor) {
        HoverMineIndex = -1;
        return false;
    }
    if (!KI::IsInMine(*this, x, y, kind, index) || index < 0 || index >= int(MineList.size()) || !HintAvailable()) {
        HoverMineIndex = -1;
        SetScreenCursor(Qt::ArrowCursor);
        return false;
    }
    HoverMineIndex = index;
    HoverMineKind = kind;
    SetScreenCursor(Qt::PointingHandCursor);
    fireEvent(OnHintClick, this, QStringLiteral("[%1]信息地雷").arg(CodeName), MineList[index].MineTime, x, y);
    return true;
}

void TKLineVcl::SetScreenCursor(Qt::CursorShape shape)
{
    ScreenCursor = shape;
    if (cursor().shape() != shape)
        setCursor(shape);
}

void TKLineVcl::HideHint()
{
    if (!toolTip().isEmpty()) {
        setToolTip(QString());
        QToolTip::hideText();
    }
}

// --- Mouse up, double click and leave -----------------------------------------

void TKLineVcl::MouseUp(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (Data.View.KLineDrawNum == 0) {
        // The bars went while the button was held: the drag ends with nothing to show,
        // so that the next bars are not scrolled or selected by a mouse without a button.
        if (!ToolArmed())
            MouseDragMode = mdmNone;
        Data.AreaStat.Creating = false;
        GrabOffset = QPoint();
        return;
    }
    GrabOffset = QPoint();
    if (ToolArmed() || HasDrawings())
        drawCenter_->MouseUp(button, buttons, x, y);
    if (!ToolArmed())
        MouseDragMode = mdmNone;
    if (Data.AreaStat.Creating)
        EndSelection(button, x, y);
    if (!Data.AreaStat.Active)
        SetScopeStatType(sstNone);
    DrawInterface();
    ConfineMouseToTextEdit();
    fireEvent(OnMouseUp, this, button, shift, x, y);
}

// A selection dragged further than a click asks the owner for its
// statistic; one that raises nothing is not kept.
void TKLineVcl::EndSelection(Qt::MouseButton button, int x, int y)
{
    TAreaStat& selection = Data.AreaStat;
    selection.Creating = false;
    const bool dragged =
        std::abs(x - DownPoint.x()) > SelectionClickReach || std::abs(y - DownPoint.y()) > SelectionClickReach;
    if (dragged && KI::KVisible(*this) && button == Qt::LeftButton && !IsAHCode)
        fireEvent(OnAreaStatMouseUp, this);
    else
        selection.Active = false;
}

void TKLineVcl::DblClick()
{
    int entry = -1;
    if (KI::IsInQuanArrowArea(*this, Cursor.CursorX, Cursor.CursorY, entry))
        fireEvent(OnQuanDoubleClickEvent, this, entry);
    else
        fireEvent(OnDblClick, this);
}

void TKLineVcl::MouseLeave()
{
    SetDockBtnHover(false);
    update();
    fireEvent(OnMouseLeave, this);
}

// The dock button's picture follows the mouse.
void TKLineVcl::SetDockBtnHover(bool value)
{
    if (value == DockBtnHover)
        return;
    DockBtnHover = value;
    if (BackBuffer.isNull())
        return;
    QPainter canvas(&BackBuffer);
    DrawIcon(canvas);
    const TPixelRect& button = Geometry.DockBtnRect;
    update(QRect(button.Left, button.Top, button.Right - button.Left, button.Bottom - button.Top));
}

// --- Qt's events --------------------------------------------------------------
// The chart takes every mouse event it gets: the page under it sees none.

void TKLineVcl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    MouseDown(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void TKLineVcl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    MouseMove(event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void TKLineVcl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    MouseUp(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
    if (event->button() == Qt::LeftButton && rect().contains(pos))
        fireEvent(OnClick, this);
}

// The double click comes first, then the second press (which the owner may
// have asked to skip in its double-click handler).
void TKLineVcl::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    DblClick();
    const QPoint pos = event->position().toPoint();
    MouseDown(event->button(), event->buttons(), event->modifiers(), pos.x(), pos.y());
}

void TKLineVcl::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    fireEvent(OnMouseEnter, this);
}

void TKLineVcl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TKLineVcl::wheelEvent(QWheelEvent* event)
{
    bool handled = false;
    const auto& handler = event->angleDelta().y() > 0 ? OnMouseWheelUp : OnMouseWheelDown;
    fireEvent(handler, this, event->modifiers(), event->position().toPoint(), handled);
    event->setAccepted(handled);
}

}  // namespace ZorControl
