/*
 * Turns keys into changes of the cursor bar, the view's offset and the range selection. With the
 * cursor on, an arrow key moves CursorPos and scrolls only once the cursor leaves the view; with
 * it off, the view is placed again, then the selection moves or the cursor appears at one end.
 * View.MoveOffset has to be settled before SetKLineDrawPos, because the cursor is then put on the
 * view ends found afterwards. CursorDate follows CursorPos, and the arrow and edge keys do nothing
 * while no bars are drawn.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/klinegraph/detail/HistoryGuard.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/vcl/KLineKeys.h"
#include "ZorControl/kline/vcl/KLinePositions.h"

#include <QCursor>
#include <QWidget>

// The K-line graph's keys: the cursor, the view and the range selection.
//
// ZorControl's chart moves its cursor with KLineInteraction::MoveCursor; this
// graph differs in three ways and keeps them here: the host's count holds the
// view's end back from the last bar, a cursor-less key also re-places the
// view, and the selection moves through GraphKit's TAreaStat side by side.
namespace GraphKit {

using ZorControl::ClampToInt;
namespace KI = ZorControl::KLineInteraction;

namespace {

constexpr int WholePixelStep8 = 8;   // from this bar step on, bars lie whole pixels apart

}  // namespace

int TGraphHistory::GetCursorStep(Qt::KeyboardModifiers shift) const
{
    return KI::CursorStep(KLineDrawNum(), shift);
}

// Reads at CursorPos as it stands, with no range check here, so the position has to be settled
// first.
std::int32_t TGraphHistory::GetCursorDate() const
{
    return std::int32_t(KLine->GetData(CursorPos).Date);
}

void TGraphHistory::SetCursorDate()
{
    if (KLine->GetLength() == 0)
        return;
    // The opposite of ShowCursorOn: here the date finds the bar. A negative answer leaves
    // CursorPos where it was.
    if (const int bar = KI::BarOfDate(KLine->GetBars(), CursorDate); bar >= 0)
        CursorPos = bar;
    CheckAreaStatRange(CursorPos);
    if (AreaStat.GetVisible() && GetScopeStatType() != sstNone) {
        // Setting the sides again snaps them to the bars now in view.
        AreaStat.SetBound(TAreaStat::sdLeft, AreaStat.GetBound(TAreaStat::sdLeft));
        AreaStat.SetBound(TAreaStat::sdRight, AreaStat.GetBound(TAreaStat::sdRight));
    }
}

void TGraphHistory::FireCursorStateChanged()
{
    if (CursorStateChanged)
        Fire(CursorStateChanged, XOfCursorPos());
}

void TGraphHistory::ShowCursorOn(int bar)
{
    CursorPos = bar;
    // Must follow the line above, since the date is read from the bar at CursorPos.
    CursorDate = GetCursorDate();
    TGraphBase::ShowCursor = true;
    CursorShown = true;
}

// By step bars: whole bars' pixels once bars lie whole pixels apart, else step pixels.
void TGraphHistory::MoveSelectionBy(int step, bool left)
{
    const int barStep = KLineStep();
    // A bar step of 24 and a step of 3 give 3 * (24 / 8) = 9 pixels. Below 8 the quotient would be
    // 0 and the selection would stand still, so step then counts as pixels.
    const std::int64_t pixels = barStep < WholePixelStep8 ? step : std::int64_t(step) * (barStep / 8);
    // Taken before a side moves, because setting a bound can snap it and so change the width.
    const int width = AreaStat.GetWidth();
    const int leftSide = AreaStat.GetBound(TAreaStat::sdLeft);
    const int rightSide = AreaStat.GetBound(TAreaStat::sdRight);
    if (left) {
        AreaStat.SetBound(TAreaStat::sdLeft, ClampToInt(leftSide - pixels));
        // Reads the left side back instead of reusing the sum, so the old width is laid off from
        // where that side came to rest.
        AreaStat.SetBound(TAreaStat::sdRight, ClampToInt(std::int64_t(AreaStat.GetBound(TAreaStat::sdLeft)) + width));
    } else if (barStep < WholePixelStep8) {
        AreaStat.SetBound(TAreaStat::sdLeft, ClampToInt(leftSide + pixels));
        AreaStat.SetBound(TAreaStat::sdRight, ClampToInt(rightSide + pixels));
    } else {
        // Moving right, the right side leads and the left is laid off from it.
        AreaStat.SetBound(TAreaStat::sdRight, ClampToInt(rightSide + pixels));
        AreaStat.SetBound(TAreaStat::sdLeft, ClampToInt(std::int64_t(AreaStat.GetBound(TAreaStat::sdRight)) - width));
    }
}

void TGraphHistory::MoveLeft(Qt::KeyboardModifiers shift, int count)
{
    TGraphBase::MoveLeft(shift, count);
    GuardedHistory(*this, "MoveLeft", [&] {
        if (KLineDrawNum() == 0)
            return;
        // MouseMove drops the next move it gets, so the mouse does not at once take the cursor
        // back from the key.
        SkipMouseMove = true;
        const int step = GetCursorStep(shift);
        const std::int64_t len = KLineLen();
        // The view's start before MoveOffset is applied: 500 bars with 100 drawn give 400.
        const std::int64_t first = len - KLineDrawNum();
        if (TGraphBase::ShowCursor) {
            CursorPos = ClampToInt(std::int64_t(CursorPos) - step);
            if (CursorPos < View.ViewStartPos) {
                View.MoveOffset = ClampToInt(std::int64_t(View.MoveOffset) - step);
                if (View.MoveOffset + len - count < 0)
                    View.MoveOffset = ClampToInt(-first);
                // The offset is already changed here, and the cursor is pinned to the view's first
                // bar only after this call.
                SetKLineDrawPos(ClampToInt(first), ClampToInt(len - count));
                CursorPos = View.ViewStartPos;
            }
            CursorDate = GetCursorDate();
            FireCursorStateChanged();
            return;
        }
        const std::int64_t end = len - step;
        if (View.MoveOffset + end > len - 1)
            View.MoveOffset = ClampToInt(first);
        SetKLineDrawPos(ClampToInt(first), ClampToInt(end));
        // A shown selection takes the step. Otherwise the cursor comes in at the view's right end,
        // so further left keys have the whole view to cross; MoveRight mirrors this.
        if (GetShowAreaStat())
            MoveSelectionBy(step, true);
        else
            ShowCursorOn(View.ViewEndPos);
    });
}

void TGraphHistory::MoveRight(Qt::KeyboardModifiers shift, int count)
{
    TGraphBase::MoveRight(shift, count);
    GuardedHistory(*this, "MoveRight", [&] {
        if (KLineDrawNum() == 0)
            return;
        const int step = GetCursorStep(shift);
        const std::int64_t len = KLineLen();
        const std::int64_t first = len - KLineDrawNum();
        if (TGraphBase::ShowCursor) {
            CursorPos = ClampToInt(std::int64_t(CursorPos) + step);
            // A step past the view's end scrolls, then rests the cursor on the last bar in view,
            // however large the step was.
            if (CursorPos > View.ViewEndPos) {
                View.MoveOffset = ClampToInt(std::int64_t(View.MoveOffset) + step);
                if (View.MoveOffset + first > len - 1)
                    View.MoveOffset = ClampToInt(first);
                SetKLineDrawPos(ClampToInt(first), ClampToInt(len - count));
                CursorPos = View.ViewEndPos;
            }
            CursorDate = GetCursorDate();
            FireCursorStateChanged();
            return;
        }
        // Keeps the start from falling below bar 0: with first at 400, an offset of -450 becomes
        // -400.
        if (View.MoveOffset + first < 0)
            View.MoveOffset = ClampToInt(-first);
        SetKLineDrawPos(ClampToInt(first), ClampToInt(len - count));
        if (GetShowAreaStat())
            MoveSelectionBy(step, false);
        else
            ShowCursorOn(View.ViewStartPos);
    });
}

void TGraphHistory::MoveFirst()
{
    // Makes the next cursor drawing snap to the bar's close instead of keeping the mouse's row.
    KeyMoved = true;
    KI::ScrollToFirstWindow(View);
    // MoveLast passes the same window; only the scroll before it differs, so the scroll has to
    // come first.
    SetKLineDrawPos(KLineLen() - KLineDrawNum(), KLineLen() - 1);
    ShowCursorOn(View.ViewStartPos);
}

void TGraphHistory::MoveLast()
{
    KeyMoved = true;
    KI::ScrollToLastWindow(View);
    SetKLineDrawPos(KLineLen() - KLineDrawNum(), KLineLen() - 1);
    ShowCursorOn(View.ViewEndPos);
    // The pointer follows to the price area's right edge, keeping its row.
    if (DrawingForm) {
        const int x = DrawingForm->mapToGlobal(QPoint(ClampToInt(std::int64_t(Areas.KLineRect.Right) - 1), 0)).x();
        QCursor::setPos(x, QCursor::pos().y());
    }
}

void TGraphHistory::HomeKey()
{
    GuardedHistory(*this, "HomeKey", [this] { EdgeKey(false); });
}

void TGraphHistory::EndKey()
{
    GuardedHistory(*this, "EndKey", [this] { EdgeKey(true); });
}

void TGraphHistory::EdgeKey(bool last)
{
    if (KLineDrawNum() == 0)
        return;   // no bar drawn yet
    // With the cursor off, Home and End change the indicator instead: Home takes the previous one,
    // End the next.
    if (!TGraphBase::ShowCursor) {
        NeighbourTech(last);
        return;
    }
    last ? MoveLast() : MoveFirst();
    // The host hears of the new position before the repaint, which update() only schedules.
    FireCursorStateChanged();
    if (DrawingForm)
        DrawingForm->update();
}

void TGraphHistory::NeighbourTech(bool next)
{
    // Set before the event is fired, so a handler finds the change already made.
    SetTechName(next ? TechParam.GetNextTech(TechName) : TechParam.GetPrevTech(TechName));
    Fire(OnTechChange, this);
}

}  // namespace GraphKit
