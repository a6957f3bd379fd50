// The K-line chart's cursor and the operations its owner binds to keys.
#include "ZorControl/kline/vcl/KLineVcl.h"

#include "ZorControl/kline/vcl/KLineKeys.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <QCursor>

#include <algorithm>

namespace ZorControl {

namespace KI = KLineInteraction;

// --- Cursor -------------------------------------------------------------------

float TKLineVcl::GetCursorPrice(int y) const
{
    return KI::GetCursorPrice(*this, y);
}

void TKLineVcl::InCandleRact(int x, int y)
{
    const KI::TCandleHit hit = KI::InCandleRact(*this, x, y);
    // The bar is clamped so HoverBar stays usable as an index, while InCandle keeps the result for
    // the point itself.
    HoverBar = KI::ClampToBars(*this, hit.Bar);
    InCandle = hit.InCandle;
}

void TKLineVcl::SetShowCursor(bool value)
{
    Cursor.ShowCursor = value;
    // Both flags change together: CursorShown accepts either one, but the key operations and
    // SetCursorPos test ShowCursor alone.
    Cursor.IsCrossCursor = value;
    const TKLineView& view = Data.View;
    // With no bars in view CursorPos keeps its old value; std::clamp also needs a lower bound that
    // does not exceed the upper one.
    if (view.HasBarsInView()) {
        const int bar = KI::GetCursorPos(*this, mapFromGlobal(QCursor::pos()).x());
        Cursor.CursorPos = std::clamp(bar, view.ViewStartPos, view.ViewEndPos);
    }
    // Hiding takes the full redraw, because DoDrawCursor only moves the cursor over the last full
    // picture.
    if (value)
        DoDrawCursor();
    else
        DrawInterface();
}

void TKLineVcl::SetCursorDate(std::int64_t value)
{
    // The date is kept even when no bar matches; a negative result leaves CursorPos where it was.
    Cursor.CursorDate = value;
    if (const int bar = KI::BarOfCursorDate(*this, value); bar >= 0)
        Cursor.CursorPos = bar;
}

void TKLineVcl::SetCursorPos(int value)
{
    Cursor.CursorPos = value;
    if (Cursor.ShowCursor)
        DoDrawCursor();
}

void TKLineVcl::FireCursorStateChanged()
{
    fireEvent(CursorStateChanged, this, Cursor.CursorPos, KI::XOfCursorPos(*this));
}

// --- Keys ---------------------------------------------------------------------

void TKLineVcl::AfterKeyMove()
{
    // Handlers run before the recalculation, so the x they receive predates it; CalcHisData then
    // ends in the full redraw.
    FireCursorStateChanged();
    Data.CalcHisData(Data.RawHisData);
}

void TKLineVcl::MoveLeft(Qt::KeyboardModifiers shift, int)
{
    // One-shot flag: the next MouseMove updates the hover state, clears it and returns, so that
    // move does not pull the cursor back to the pointer.
    ICIMoveLeft = true;
    KI::MoveCursor(*this, KI::TKeyDirection::Left, KI::GetCursorStep(*this, shift));
    AfterKeyMove();
}

void TKLineVcl::MoveRight(Qt::KeyboardModifiers shift, int)
{
    KI::MoveCursor(*this, KI::TKeyDirection::Right, KI::GetCursorStep(*this, shift));
    AfterKeyMove();
}

void TKLineVcl::MoveFirst()
{
    KI::MoveFirst(*this);
}

void TKLineVcl::MoveLast()
{
    KI::MoveLast(*this);
    // The pointer follows to the K pane's right edge, keeping its row.
    const QPoint pointer = QCursor::pos();
    QCursor::setPos(mapToGlobal(QPoint(Geometry.KLineRect.Right - 1, 0)).x(), pointer.y());
}

void TKLineVcl::HomeKey()
{
    if (!Cursor.ShowCursor)
        return;
    MoveFirst();
    DrawInterface();
    FireCursorStateChanged();
}

void TKLineVcl::EndKey()
{
    if (!Cursor.ShowCursor)
        return;
    MoveLast();
    DrawInterface();
    FireCursorStateChanged();
}

void TKLineVcl::Zoom(int step)
{
    TKLineView& view = Data.View;
    view.DayNum = -1;
    // At zoom 0 a step of -1 gives -1 and is refused: no recalculation and no event, though DayNum
    // is already reset.
    const int zoom = view.GetZoomFactor() + step;
    if (zoom < 0 || zoom > KLineMaxZoom)
        return;
    view.SetZoomFactor(zoom);
    Data.CalcHisData(Data.RawHisData);
    // An active selection is adjusted only after the recalculation, once the new zoom is in force.
    if (Data.AreaStat.Active && ScopeStatType != sstNone) {
        Data.AreaStat.CheckBoundZoomed();
        fireEvent(OnDrawAreaStatResultEvent);
    }
    FireCursorStateChanged();
}

void TKLineVcl::ZoomIn()
{
    Zoom(1);
}

void TKLineVcl::ZoomOut()
{
    Zoom(-1);
}

}  // namespace ZorControl
