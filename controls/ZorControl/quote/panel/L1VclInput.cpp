/*
 * Turns the mouse events of the quote panel into state changes, fired events and redraws. Press,
 * Release and Move find the cell under the pointer through CellAt; Press then hands over to a
 * click method for the tab strip, the title or the level-2 tab area. Results are written straight
 * into panel_, and redraw requests carry a mask in which bit i stands for cell i, with -1 meaning
 * every cell. Hovering depends on mousePoint_ and lastMouseCell_, which Move keeps up to date and
 * Leave resets.
 */
#include "ZorControl/quote/panel/detail/L1VclInput.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace ZorControl {

// Only the left button acts. The tab strip and the title (cell 0) respond in both layouts, while
// the remaining branches belong to the level-2 form and depend on which tab is open.
void TL1VclInput::Press(QMouseEvent* event, bool doubleClick)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int cell = CellAt(point.x(), point.y());
    // clickTitle compares the point with the icon rectangles, so they are placed for the current
    // form before any cell is dispatched.
    panel_.placeIcons();
    if (cell < 0)
        return;
    if (cell == panel_.layout_.TabStripCell()) {
        clickTab(point.x());
        return;
    }
    if (cell == 0) {
        clickTitle(point);
        return;
    }
    if (!panel_.isCurL2Form_)
        return;
    const int tab = panel_.tabIndex_;
    if (tab == TL1Vcl::L2StatisticsTab && cell == TL1Vcl::L2TabCaptionCell)
        clickStatisticsMode(point.x());
    else if (tab == TL1Vcl::L2ShortLineTab && cell == TL1Vcl::L2TabCaptionCell &&
             panel_.layout_.ShortLineOptionRect().contains(point))
        fireEvent(panel_.onShortLineOptClick_, &panel_);
    else if (tab == TL1Vcl::L2ShortLineTab && cell == TL1Vcl::L2TabContentCell)
        clickShortLines(point, doubleClick);
}

void TL1VclInput::Release(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int cell = CellAt(point.x(), point.y());
    // clickShortLines leaves the pressed arrow drawn one pixel off; this puts both arrows back. It
    // runs for any mouse button, unlike the click event below, which needs a left release inside
    // the panel.
    if (panel_.isCurL2Form_ && panel_.tabIndex_ == TL1Vcl::L2ShortLineTab && cell == TL1Vcl::L2TabContentCell) {
        panel_.upButtonDrawn_ = panel_.upButtonRest_;
        panel_.downButtonDrawn_ = panel_.downButtonRest_;
        panel_.RefreshInterface(128);
    }
    if (event->button() == Qt::LeftButton && panel_.rect().contains(point))
        fireEvent(panel_.onClick_, &panel_);
}

// A miss returns -1 but leaves lastMouseCell_ alone, so that Move can still redraw the cell the
// pointer came from.
int TL1VclInput::CellAt(int x, int y)
{
    const int cell = panel_.cells_.CellAt(x, y);
    if (cell >= 0)
        lastMouseCell_ = cell;
    return cell;
}

void TL1VclInput::clickTab(int x)
{
    const int tab = panel_.layout_.TabAt(x);
    if (tab < 0)
        return;
    if (panel_.isCurL2Form_)
        clickL2Tab(tab);
    else
        clickL1Tab(tab);
}

// With gHistMult_ set and a tab open, a click toggles without asking the handler: with tab 2 open,
// clicking 2 gives -1 (none open) and clicking 3 gives 3. In the other cases the change goes
// through askTabChange.
void TL1VclInput::clickL1Tab(int tab)
{
    if (!panel_.gHistMult_ || panel_.tabIndex_ == -1)
        askTabChange(tab);
    else
        panel_.tabIndex_ = tab == panel_.tabIndex_ ? -1 : tab;
    // In this mode the cell heights depend on tabIndex_, so the cells are laid out again before
    // the full redraw.
    if (panel_.gHistMult_)
        panel_.layout_.Relayout();
    panel_.DrawInterface(-1);
}

void TL1VclInput::clickL2Tab(int tab)
{
    askTabChange(tab);
    // 1216 is 1024 + 128 + 64, that is bits 10, 7 and 6. The refresh follows even when the change
    // was refused or the tab was already open.
    panel_.RefreshInterface(1216);
}

void TL1VclInput::askTabChange(int tab)
{
    if (tab == panel_.tabIndex_)
        return;
    // The handler can refuse the change by clearing allow; tabIndex_ still holds the old tab while
    // the event runs.
    bool allow = true;
    fireEvent(panel_.onTabChange_, &panel_, tab, panel_.GetCanvasX(), allow);
    if (allow)
        panel_.tabIndex_ = tab;
}

void TL1VclInput::clickTitle(const QPoint& point)
{
    if (panel_.hideIconRect_.contains(point)) {
        fireEvent(panel_.onHideClick_, &panel_);
        return;
    }
    if (panel_.isCurL2Form_) {
        if (panel_.l1l2IconRect_.contains(point))
            fireEvent(panel_.onChangeL1L2Click_, &panel_);
        else if (panel_.relaIconRect_.contains(point) && panel_.GetRelaAvailable())
            fireEvent(panel_.onRelaClick_, &panel_);
        return;
    }
    // With gHistMult_ set, the level-1 title reacts to the hide icon alone, which was tested
    // above.
    if (panel_.gHistMult_)
        return;
    if (panel_.relaIconRect_.contains(point) && panel_.GetRelaAvailable())
        fireEvent(panel_.onRelaClick_, &panel_);
    else if (panel_.isL2_ && panel_.l1l2IconRect_.contains(point))
        fireEvent(panel_.onChangeL1L2Click_, &panel_);
}

void TL1VclInput::clickStatisticsMode(int x)
{
    // The caption is split at a fixed x: 295 still picks ActiveTradeMode, 296 picks
    // OrderIncludingMode.
    setBillReviewMode(x > 295 ? TL1Vcl::OrderIncludingMode : TL1Vcl::ActiveTradeMode);
    panel_.RefreshRightBot();
}

// The new mode is stored before the event fires, so a handler already sees it; the matching pie
// data is loaded after the handler returns. Choosing the current mode again does nothing.
void TL1VclInput::setBillReviewMode(int mode)
{
    if (mode == panel_.billReviewMode_)
        return;
    panel_.billReviewMode_ = mode;
    fireEvent(panel_.onBillReviewChanged_, &panel_);
    panel_.UpdatePieBillData(mode == TL1Vcl::OrderIncludingMode ? panel_.pieBillData2_ : panel_.pieBillData_);
}

// The arrows are tested before the rows, so a double click on an arrow scrolls and never opens a
// row. The pressed arrow is drawn shifted by one pixel until Release restores it.
void TL1VclInput::clickShortLines(const QPoint& point, bool doubleClick)
{
    TL1Vcl& p = panel_;
    if (p.upButtonRest_.contains(point)) {
        p.upButtonDrawn_ = p.upButtonRest_.translated(1, 1);
        p.downButtonDrawn_ = p.downButtonRest_;
        p.SetShortLineTop(p.shortLineTop_ - 1);
        p.RefreshInterface(128);
    } else if (p.downButtonRest_.contains(point)) {
        p.downButtonDrawn_ = p.downButtonRest_.translated(1, 1);
        p.upButtonDrawn_ = p.upButtonRest_;
        p.SetShortLineTop(p.shortLineTop_ + 1);
        p.RefreshInterface(128);
    } else if (doubleClick && p.shortLineRowHeight_ > 0) {
        // Distance from the cell top in whole rows, plus the first visible row: 45 pixels down
        // with rows of 20 and shortLineTop_ 3 gives 2 + 3 = 5. The height test above prevents a
        // division by zero, and the range test below drops clicks under the last row.
        const int row = (point.y() - p.GetCellRect(TL1Vcl::L2TabContentCell).top()) / p.shortLineRowHeight_ +
                        p.shortLineTop_;
        if (row < 0 || row >= static_cast<int>(p.shortLines_.size()))
            return;
        p.DrawInterface(-1);
        p.selectedShortLine_ = row;
        QString code = QString::number(p.shortLines_[static_cast<std::size_t>(row)].CodeNum);
        fireEvent(p.onDblClickShortLine_, code);
    }
}

void TL1VclInput::Move(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Both hover states must be taken before mousePoint_ changes; the comparison further down
    // needs the old answer to notice that an icon was entered or left.
    const bool wasOverL1L2 = IsMouseOver(panel_.l1l2IconRect_);
    const bool wasOverRela = IsMouseOver(panel_.relaIconRect_);
    mousePoint_ = point;
    panel_.placeIcons();
    if (panel_.preNameRect_.contains(point))
        showPreNameHint(point);
    else
        hidePreNameHint();

    const bool l2Form = panel_.isCurL2Form_;
    // Saved first because CellAt overwrites lastMouseCell_.
    const int previousCell = lastMouseCell_;
    const int cell = CellAt(point.x(), point.y());
    // Collects just the cells whose hover look may have changed. The title is redrawn only when an
    // icon's hover state flips, whereas the tab caption and the tab strip are redrawn on each move
    // within, into or out of them.
    int mask = 0;
    if (wasOverL1L2 != IsMouseOver(panel_.l1l2IconRect_) || wasOverRela != IsMouseOver(panel_.relaIconRect_))
        mask |= 1;
    const int strip = panel_.layout_.TabStripCell();
    if (l2Form && (cell == TL1Vcl::L2TabCaptionCell || previousCell == TL1Vcl::L2TabCaptionCell))
        mask |= 1 << TL1Vcl::L2TabCaptionCell;
    // The strip index is -1 while the panel has no cells, and a shift by a negative count or by 32
    // and more is undefined for int.
    if (strip >= 0 && strip < 32 && (cell == strip || previousCell == strip))
        mask |= 1 << strip;
    if (mask != 0)
        panel_.DrawInterface(mask);

    const bool overIcon = IsMouseOver(panel_.l1l2IconRect_) || IsMouseOver(panel_.relaIconRect_) ||
                          IsMouseOver(panel_.hideIconRect_);
    const bool overOption = l2Form && panel_.tabIndex_ == TL1Vcl::L2ShortLineTab &&
                            cell == TL1Vcl::L2TabCaptionCell && panel_.layout_.ShortLineOptionRect().contains(point);
    if (overIcon || overOption)
        panel_.setCursor(Qt::PointingHandCursor);
    else
        panel_.unsetCursor();
}

void TL1VclInput::showPreNameHint(const QPoint& point)
{
    const QString hint = panel_.PreNameHintText();
    if (hint.isEmpty())
        return;
    panel_.setToolTip(hint);
    QToolTip::showText(panel_.mapToGlobal(point - QPoint(10, 10)), hint, &panel_);
}

void TL1VclInput::hidePreNameHint()
{
    // The panel's tooltip text doubles as the sign that a hint is up, so moves away from the name
    // cost nothing once it is cleared.
    if (panel_.toolTip().isEmpty())
        return;
    panel_.setToolTip({});
    QToolTip::hideText();
}

void TL1VclInput::Leave()
{
    // A point outside the panel lies in no icon, so redrawing cell 0 (mask 1) removes any icon
    // highlight.
    mousePoint_ = QPoint(-1, -1);
    lastMouseCell_ = -1;
    panel_.DrawInterface(1);
}

// Only the short line list scrolls; with any other tab, or in the level-1 form, the list is empty
// and ReceivesWheel answers false.
std::vector<QRect> TL1VclInput::WheelRects() const
{
    if (panel_.isCurL2Form_ && panel_.tabIndex_ == TL1Vcl::L2ShortLineTab)
        return {panel_.GetCellRect(TL1Vcl::L2TabContentCell)};
    return {};
}

bool TL1VclInput::ReceivesWheel(const QPoint& screenPoint) const
{
    if (!panel_.isVisible() || !panel_.isEnabled())
        return false;
    const QPoint point = panel_.mapFromGlobal(screenPoint);
    const std::vector<QRect> rects = WheelRects();
    return std::any_of(rects.begin(), rects.end(), [&](const QRect& r) { return r.contains(point); });
}

// Scrolls one row per event, however large the angle: a delta of -120 moves the top row down by 1.
// When the pointer is elsewhere the event is not accepted and false tells the caller so.
bool TL1VclInput::Wheel(QWheelEvent* event)
{
    if (!panel_.ReceiveMouseWheel(event->globalPosition().toPoint()))
        return false;
    panel_.SetShortLineTop(panel_.shortLineTop_ + (event->angleDelta().y() < 0 ? 1 : -1));
    panel_.RefreshInterface(128);
    event->accept();
    return true;
}

}  // namespace ZorControl
