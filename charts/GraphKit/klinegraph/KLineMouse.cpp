#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinegraph/KLineColors.h"
#include "GraphKit/klinegraph/KLineCursorShapes.h"
#include "GraphKit/klinegraph/detail/HistoryGuard.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/vcl/KLineDrags.h"
#include "ZorControl/kline/vcl/KLineHitTests.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

// The K-line graph's mouse: presses, the drags and the idle cursor, releases.
namespace GraphKit {

using ZorControl::ClampToInt;
namespace KI = ZorControl::KLineInteraction;
namespace Shape = KLineCursorShapes;

namespace {

constexpr int ClickReach = 2;          // a range released this close to its press is a click
constexpr int CursorLineTopRow = 40;   // above it the cursor's line leaves the title
constexpr int VolumeTitleReach = 20;
constexpr int StripHeight = 12;        // the title strips above the areas

// A box's corner kept on screen as the graph keeps its fly data: one pixel
// beyond either end is let through, further is taken back to the end.
int KeptOnScreen(std::int64_t value, std::int64_t low, std::int64_t high)
{
    if (value < low - 1)
        value = low;
    if (value > high + 1)
        value = high;
    return ClampToInt(value);
}

// The part of a drawing under the mouse, as the drawing centre names it. A
// tool is always armed here; ZorControl's chart, which also lets drawings be
// picked with no tool armed, shows the arrow then (CursorOfDrawingPart).
std::int16_t CursorOfDrawingPart(const QString& part)
{
    if (part == u"rmStart" || part == u"rmEnd" || part == u"rmResize")
        return Shape::Hand;
    if (part == u"rmMove")
        return Shape::FourWayMove;
    return Shape::Cross;
}

TPixelRect PixelRectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), ZorControl::RightEdge(rect), ZorControl::BottomEdge(rect)};
}

}  // namespace

bool TGraphHistory::IsAHCode()
{
    return DataModule().GetIsAHCode(0);
}

// --- Press -------------------------------------------------------------------

void TGraphHistory::MouseDown(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    GuardedHistory(*this, "MouseDown", [&] { Press(button, x, y, false); });
}

void TGraphHistory::MouseDoubleDown(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    GuardedHistory(*this, "MouseDown", [&] { Press(button, x, y, true); });
}

void TGraphHistory::Press(Qt::MouseButton button, int x, int y, bool doubleClick)
{
    HeldButtons |= button;
    if (KLineDrawNum() == 0)
        return;
    MouseDownX = x;
    MouseDownY = y;
    DragOffsetX = 0;
    DragOffsetY = 0;
    if (GetDrawingMode() != TDrawingMode::dmNone) {
        if (button == Qt::LeftButton)
            DrawCenter->MouseDown(button, HeldButtons, x, y);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (PressOnChartItem(x, y))
        PlaceCursor(x, y, doubleClick);
}

// A left press on what the graph shows over its bars; true when the cursor
// goes to the bar under the press.
bool TGraphHistory::PressOnChartItem(int x, int y)
{
    int entry = 0;
    QString name;
    if (IsInKShapeInfoArea(x, y) && KShapeEngineType != KSNone) {
        Fire(OnKShapeClick, this, ActiveKShapeId, IsRight);
        return true;
    }
    if (IsInQuanArrowArea(x, y, entry)) {
        MouseDragMode = mdmNone;
        PrevCodeNum = CodeNum;
        TQuanData quan;
        DataModule().GetQuan(0, quan);
        // A second click on the reference date's arrow clears it.
        const std::int32_t date = std::int32_t(quan[std::size_t(entry)].QuanDate);
        UseQuanDate = UseQuanDate == date ? 0 : date;
        KeyMoved = true;
        return false;
    }
    if (IsInFlyDataArea(x, y)) {
        DragOffsetX = ClampToInt(std::int64_t(x) - FlyDataX);
        DragOffsetY = ClampToInt(std::int64_t(y) - FlyDataY);
        MouseDragMode = mdmFlyData;
        return false;
    }
    if (IsInAreaStatResultArea(x, y)) {
        if (!IsAHCode()) {
            DragOffsetX = ClampToInt(std::int64_t(x) - ChildAreaX);
            DragOffsetY = ClampToInt(std::int64_t(y) - ChildAreaY);
            MouseDragMode = mdmAreaStatResult;
        }
        return false;
    }
    if (IsInResizeArea(x, y)) {
        MouseDragMode = mdmResize;
        return false;
    }
    if (IsInTechParamArea(x, y, name)) {
        // The host reads the title's name through the same test.
        MouseDragMode = mdmNone;
        return false;
    }
    // The mines' hit list is the mine marks' to keep; a press on one places the cursor.
    if (KI::PtInPixelRect(Areas.TechRect, x, y) || (DrawMine && CursorShape == Shape::Hand))
        return true;
    if (AreaStat.PtIn(x, y)) {
        PressOnSelection(x);
        return false;
    }
    SetScopeStatType(sstNone);
    return true;
}

// On a side of the range selection the press resizes it, elsewhere it moves it.
void TGraphHistory::PressOnSelection(int x)
{
    if (CursorShape == Shape::HorizontalResize) {
        MouseDragMode = mdmAreaStatResize;
        const std::int64_t middle = std::int64_t(AreaStat.GetBound(TAreaStat::sdLeft)) + AreaStat.GetWidth() / 2;
        AreaStat.SetMouseBehavior(middle < x ? mbResizeRight : mbResizeLeft);
    } else if (!IsAHCode()) {
        MouseDragMode = mdmAreaStat;
    }
}

void TGraphHistory::PlaceCursor(int x, int y, bool doubleClick)
{
    const int bar = GetCursorPos(x, y);
    if (bar < 0)
        return;
    CursorPos = bar;
    CursorDragPos = bar;
    CursorDate = GetCursorDate();
    SetCursorDate();
    if (CursorShape == Shape::HorizontalResize) {
        MouseDragMode = mdmKLIne;
        return;
    }
    if (doubleClick && KLine->GetLength() > 0)
        ToggleCursor();
    else if (KVisible() && CursorShape != Shape::Hand)
        StartRangeDrawing(x, y);
    KeyMoved = true;
}

void TGraphHistory::ToggleCursor()
{
    LastCursorLineX = 0;
    LastCursorLineY = 0;
    CursorLineColor = ChartColor(QStringLiteral("Cursor"));
    TGraphBase::ShowCursor = !TGraphBase::ShowCursor;
    CursorShown = TGraphBase::ShowCursor;
    if (!CursorShown && GetScopeStatType() != sstNone)
        scopeStat_->DropStatistic();
    FireCursorStateChanged();
}

// A press left of the last bar's slot in the price area, with no range
// selected, starts drawing one.
void TGraphHistory::StartRangeDrawing(int x, int y)
{
    if (x > PosOfKLineIndex(View.ViewEndPos) || AreaStat.GetResizing() || !KI::PtInPixelRect(Areas.KLineRect, x, y) ||
        AreaStat.GetIndex(false) != 0 || IsAHCode())
        return;
    AreaStat.SetResizing(true);
}

// While a range is drawn the mouse stays in the price area. Qt cannot hold
// the screen pointer there, so the points the graph takes are held instead.
void TGraphHistory::ConfineToPriceArea(int& x, int& y) const
{
    const TPixelRect& price = Areas.KLineRect;
    x = std::clamp(x, price.Left, std::max(price.Left, ClampToInt(std::int64_t(price.Right) - 1)));
    y = std::clamp(y, price.Top, std::max(price.Top, ClampToInt(std::int64_t(price.Bottom) - 1)));
}

// --- Move --------------------------------------------------------------------

void TGraphHistory::MouseMove(QObject*, Qt::KeyboardModifiers, int x, int y)
{
    GuardedHistory(*this, "MouseMove", [&] {
        if (InvalidKLine || KLineDrawNum() == 0)
            return;
        if (SkipMouseMove) {
            SkipMouseMove = false;
            return;
        }
        if (GetDrawingMode() != TDrawingMode::dmNone) {
            MoveWithDrawing(x, y);
        } else {
            if (AreaStat.GetResizing())
                ConfineToPriceArea(x, y);
            MoveByDragMode(x, y);
        }
        ApplyCursorShape();
        if (DrawingForm && !DrawingForm->toolTip().isEmpty())
            DrawingForm->setToolTip(QString());
        if (HeldButtons != Qt::LeftButton)
            RefreshTitleLines(y);
    });
}

// A held button drags the drawing; without one the cursor tells what a press would do.
void TGraphHistory::MoveWithDrawing(int x, int y)
{
    if (HeldButtons & (Qt::LeftButton | Qt::RightButton))
        DrawCenter->MouseMove(HeldButtons, x, y);
    else
        CursorShape = CursorOfDrawingPart(DrawCenter->HasSelectedObject(x, y));
}

void TGraphHistory::MoveByDragMode(int x, int y)
{
    switch (MouseDragMode) {
    case mdmFlyData:
        DragFlyData(x, y);
        break;
    case mdmAreaStatResult:
        DragAreaStatResult(x, y);
        break;
    case mdmResize:
        ResizeY = y;
        ResizeRect();
        CursorShape = Shape::VerticalSplit;
        break;
    case mdmKLIne:
        DragChart(x);
        break;
    case mdmAreaStat:
        DragSelection(x, y);
        break;
    case mdmAreaStatResize:
        ResizeSelection(x);
        break;
    case mdmNone:
        TrackMouse(x, y);
        break;
    }
}

void TGraphHistory::DragFlyData(int x, int y)
{
    const TPixelRect bounds = PixelRectOf(BoundsRect);
    FlyDataX = KeptOnScreen(std::int64_t(x) - DragOffsetX, bounds.Left, std::int64_t(bounds.Right) - FlyDataWidth);
    FlyDataY = KeptOnScreen(std::int64_t(y) - DragOffsetY, bounds.Top, std::int64_t(bounds.Bottom) - FlyDataHeight);
    CursorShape = Shape::Hand;
}

// ZorControl's chart keeps its result box the same way, but for the pixel
// beside each limit.
void TGraphHistory::DragAreaStatResult(int x, int y)
{
    const QPoint corner =
        KI::ResultBoxCorner(ClampToInt(std::int64_t(x) - DragOffsetX), ClampToInt(std::int64_t(y) - DragOffsetY),
                            PixelRectOf(BoundsRect), KI::TResultBoxEdges::Strict);
    ChildAreaX = corner.x();
    ChildAreaY = corner.y();
}

// The bar grabbed at the press stays under the mouse; a move within its slot changes nothing.
void TGraphHistory::DragChart(int x)
{
    const TPixelRect& price = Areas.KLineRect;
    if (x < std::int64_t(price.Left) + KLinePara() || x > std::int64_t(price.Right) - KLinePara())
        return;
    const std::int64_t shift = std::int64_t(BarUnderX(x)) - CursorDragPos;
    if (shift == 0)
        return;
    View.MoveOffset = ClampToInt(View.MoveOffset - shift);
    const int oldStart = View.ViewStartPos;
    SetKLineDrawPos(KLineLen() - KLineDrawNum(), KLineLen() - 1);
    CursorPos = ClampToInt(std::int64_t(oldStart) - View.ViewStartPos + CursorDragPos);
    SetCursorDate();
}

// The selection follows the mouse, its right side kept within the right
// limit and its rows within the price area.
void TGraphHistory::DragSelection(int x, int y)
{
    if (AreaStat.GetIndex(false) == 0 || AreaStat.GetResizing() || x == MouseDownX)
        return;
    const int width = AreaStat.GetWidth();
    const int right = AreaStat.GetBound(TAreaStat::sdRight);
    const int limit = AreaStat.GetRightLimit();
    if (std::int64_t(right) - MouseDownX + x > limit) {
        AreaStat.SetBound(TAreaStat::sdRight, limit);
        AreaStat.SetBound(TAreaStat::sdLeft, ClampToInt(std::int64_t(limit) - width));
    } else {
        const int left = ClampToInt(std::int64_t(AreaStat.GetBound(TAreaStat::sdLeft)) - MouseDownX + x);
        AreaStat.SetBound(TAreaStat::sdLeft, left);
        AreaStat.SetBound(TAreaStat::sdRight, ClampToInt(std::int64_t(left) + width));
    }
    MouseDownX = x;
    const int height = AreaStat.GetHeight();
    const TPixelRect& price = Areas.KLineRect;
    std::int64_t top = std::int64_t(AreaStat.GetBound(TAreaStat::sdTop)) + y - MouseDownY;
    MouseDownY = y;
    if (top < price.Top)
        top = price.Top;
    else if (top > std::int64_t(price.Bottom) - height)
        top = std::int64_t(price.Bottom) - height;
    AreaStat.SetBound(TAreaStat::sdTop, ClampToInt(top));
    AreaStat.SetBound(TAreaStat::sdBottom, ClampToInt(top + height));
}

void TGraphHistory::ResizeSelection(int x)
{
    const TMouseBehavior side = AreaStat.GetMouseBehavior();
    if (side != mbResizeLeft && side != mbResizeRight)
        return;
    const bool right = side == mbResizeRight;
    const int left = AreaStat.GetBound(TAreaStat::sdLeft);
    const int rightSide = AreaStat.GetBound(TAreaStat::sdRight);
    AreaStat.SetBound(right ? TAreaStat::sdRight : TAreaStat::sdLeft,
                      KI::ResizedSelectionSide(right, x, left, rightSide, KLineStep()));
}

// No drag: the idle cursor, the range being drawn and the cross cursor follow the mouse.
void TGraphHistory::TrackMouse(int x, int y)
{
    CursorX = x;
    CursorY = y;
    CursorShape = IdleCursorShape(x, y);
    const bool drawingRange = AreaStat.GetResizing();
    if (drawingRange) {
        const int left = std::min(MouseDownX, x);
        const int top = std::min(MouseDownY, y);
        AreaStat.SetBounds({left, top, ClampToInt(left + std::llabs(std::int64_t(MouseDownX) - x)),
                            ClampToInt(top + std::llabs(std::int64_t(MouseDownY) - y))});
    }
    if (drawingRange || CursorShown)
        CursorPos = GetCursorPos(x, y);
    if (CursorShown) {
        // The move that follows a zoom leaves the cursor where the zoom put it.
        if (ZoomChanged) {
            ZoomChanged = false;
            return;
        }
        CursorPrice = GetCursorPrice(x, y);
        KeyMoved = true;
        const bool viewValid = View.ViewStartPos <= View.ViewEndPos && View.ViewStartPos >= 0 && View.ViewEndPos >= 0;
        if (viewValid && !GetShowAreaStat()) {
            if (IsInFlyDataArea(x, y))
                DrawFlyData(CursorPos);
            else
                DrawCursor();
        }
    }
    if ((TGraphBase::ShowCursor || CursorShown) && !ZoomChanged)
        FireCursorStateChanged();
}

void TGraphHistory::ApplyCursorShape()
{
    const Qt::CursorShape shape = Shape::QtCursorShape(CursorShape);
    if (DrawingForm && DrawingForm->cursor().shape() != shape)
        DrawingForm->setCursor(shape);
}

// The title lines above the areas are painted again; the cursor's line goes
// when the mouse leaves for the title or the volume area.
void TGraphHistory::RefreshTitleLines(int y)
{
    const std::int64_t volumeTop = Areas.VolumeRect.Top;
    if ((LastCursorLineY > 0 && y < CursorLineTopRow) || y > volumeTop - VolumeTitleReach) {
        CursorY = 0;
        if (DrawingForm)
            DrawingForm->update();
        LastCursorLineY = 0;
    }
    if (!DrawingForm)
        return;
    const TPixelRect& price = Areas.KLineRect;
    const auto strip = [&](std::int64_t top, std::int64_t bottom) {
        DrawingForm->update(ZorControl::EdgeRect(price.Left, ClampToInt(top), price.Right, ClampToInt(bottom)));
    };
    strip(0, std::int64_t(price.Top) - StripHeight);
    strip(volumeTop - StripHeight - 1, volumeTop);
    strip(std::int64_t(Areas.TechRect.Top) - StripHeight - 1, Areas.TechRect.Top);
}

// --- Release -----------------------------------------------------------------

void TGraphHistory::MouseUp(QObject*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    GuardedHistory(*this, "MouseUp", [&] {
        HeldButtons &= ~Qt::MouseButtons(button);
        if (KLineDrawNum() == 0)
            return;
        DragOffsetX = 0;
        DragOffsetY = 0;
        if (GetDrawingMode() != TDrawingMode::dmNone)
            DrawCenter->MouseUp(button, HeldButtons, x, y);
        else
            MouseDragMode = mdmNone;
        if (AreaStat.GetResizing())
            EndRangeDrawing(button, x, y);
        if (AreaStat.GetBound(TAreaStat::sdLeft) == 0)
            SetScopeStatType(sstNone);
    });
}

// A range released where it started is empty; one dragged further than a
// click asks the host for its statistic.
void TGraphHistory::EndRangeDrawing(Qt::MouseButton button, int x, int y)
{
    ConfineToPriceArea(x, y);
    if (x >= MouseDownX && x == AreaStat.GetBound(TAreaStat::sdLeft)) {
        AreaStat.SetBound(TAreaStat::sdLeft, 0);
    } else {
        const bool dragged = std::llabs(std::int64_t(x) - MouseDownX) > ClickReach ||
                             std::llabs(std::int64_t(y) - MouseDownY) > ClickReach;
        if (dragged && KVisible() && button == Qt::LeftButton && OnAreaStatMouseUp && !IsAHCode())
            Fire(OnAreaStatMouseUp, this);
    }
    AreaStat.SetResizing(false);
}

}  // namespace GraphKit
