/*
 * Runs the two-sided strip of order queues, cancelled orders and big orders: it holds their data,
 * sizes the cells, scrolls each side and answers the mouse. Setters store data in the sale or buy
 * half, and CheckScrollBarVisible then decides by the half's view whether its bar is needed and,
 * for a queue, redraws the queue image. Cancelled orders are one list shared by both halves and
 * split by direction. The bars are siblings of the grid, so CheckScrollBar has to attach them to
 * its parent before they can show, and the grid places, hides and deletes them itself.
 */
#include "GraphKit/l2lower/StringgridL2Bot.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/hintwindow/ZorHintWindow.h"
#include "GraphKit/l2lower/L2QueueImage.h"
#include "GraphKit/l2lower/L2QueueRules.h"

#include "ZorControl/general/paint/RoundReal.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

namespace GraphKit {

namespace {
namespace l2bot {

// A list view scrolls to its last eight lines when new entries arrive.
constexpr int NewestLinesBack = 7;
// Subtracted both when choosing the cells a line and when sizing the image beside a bar; the two
// must match or the cells no longer fit the picture.
constexpr int QueueImageMargin = 8;

}  // namespace l2bot
}  // namespace

// Each half gets its grid column, then the direction its orders carry: column 1 lists direction 2,
// column 2 direction 1.
TStringgridL2Bot::TStringgridL2Bot(QWidget* parent)
    : TSGridExBase(parent),
      sale_{1, 2, &S_NUMS, "委卖队列 (", "委卖撤单    时间    委托时间 委托价格  撤单量",
            "委卖大单    发生时间    委托价格        委托量"},
      buy_{2, 1, &B_NUMS, "委买队列 (", "委买撤单    时间    委托时间 委托价格  撤单量",
           "委买大单    发生时间    委托价格        委托量"}
{
    SetColCount(3);
    SetRowCount(2);
    SetFixedCols(0);
    SetFixedRows(0);
    SetColor(Qt::black);
    resize(width(), DefaultHeight);
    sale_.bar = makeBar();
    buy_.bar = makeBar();
}

// The bars belong to the grid's parent, so Qt doesn't delete them with the grid, and their
// OnChange captures this. If the parent has already destroyed a bar, its QPointer is null and the
// delete does nothing.
TStringgridL2Bot::~TStringgridL2Bot()
{
    delete sale_.bar.data();
    delete buy_.bar.data();
}

// The bars live on the grid's parent, over the grid; until they have a parent
// they stay hidden.
TZorScrollBarX* TStringgridL2Bot::makeBar()
{
    auto* bar = new TZorScrollBarX(parentWidget());
    bar->hide();
    bar->SetLargeChange(BarLargeChange);
    bar->OnChange = [this](QObject*) { update(); };
    return bar;
}

void TStringgridL2Bot::GetCurSkinColor()
{
    const auto colors = CurrentColorSet2();
    // Without a colour set the colours loaded before stay in use.
    if (!colors)
        return;
    const auto color = [&colors](const char* key) {
        return ZorControl::TColor(colors->GetColor(QString::fromLatin1(key)));
    };
    // Filled by position, so the keys must follow the field order of TL2BotColors.
    colors_ = {color("Normal"),    color("TitleBarBK"), color("Volume2"),  color("Border"),
               color("Highlight"), color("HighlightBK"), color("SelectText"), color("Grid_Line_HFSBotmCol"),
               color("GridLine"),  color("MouseOnTabFontColor")};
}

TStringgridL2Bot::THalf* TStringgridL2Bot::halfAtColumn(int col)
{
    if (col == sale_.column)
        return &sale_;
    if (col == buy_.column)
        return &buy_;
    return nullptr;
}

// Floored at 0, since a grid lower than its title would give a negative row height.
int TStringgridL2Bot::rowOneHeight() const { return std::max(height() - TitleHeight, 0); }

void TStringgridL2Bot::CheckLayout()
{
    const int sideWidth = (width() - TabColumnWidth) / 2;
    SetRowHeights(0, TitleHeight);
    SetRowHeights(1, rowOneHeight());
    SetColWidths(0, TabColumnWidth);
    SetColWidths(1, sideWidth);
    // The last column takes the remainder, so an odd pixel isn't lost: a width of 418 gives 17,
    // 200 and 201.
    SetColWidths(2, width() - TabColumnWidth - sideWidth);
    const int barHeight = std::max(rowOneHeight() - 1, 0);
    // The bars are positioned in the parent's coordinates, hence the grid's own position is added;
    // each sits at the right edge of its half, below the title.
    const QPoint origin = pos() + QPoint(0, TitleHeight);
    if (sale_.bar)
        sale_.bar->setGeometry(origin.x() + TabColumnWidth + sideWidth - sale_.bar->width(), origin.y(),
                               sale_.bar->width(), barHeight);
    if (buy_.bar)
        buy_.bar->setGeometry(origin.x() + width() - buy_.bar->width(), origin.y(), buy_.bar->width(), barHeight);
}

void TStringgridL2Bot::CheckScrollBar()
{
    // A grid built without a parent has nowhere to put its bars, so the flag stays false and a
    // later call tries again.
    if (!barsPlaced_ && parentWidget()) {
        for (TZorScrollBarX* bar : {sale_.bar.data(), buy_.bar.data()}) {
            if (!bar)
                continue;
            // Qt hides a widget when its parent changes; the bar shows again at the next fitBar
            // that finds it needed.
            if (bar->parentWidget() != parentWidget())
                bar->setParent(parentWidget());
            bar->raise();
        }
        barsPlaced_ = true;
    }
    CheckLayout();
}

bool TStringgridL2Bot::fitBar(THalf& half, int lines)
{
    // A sibling bar doesn't vanish with the grid, so the grid's visibility is tested here, and a
    // bar without a parent would open as a window of its own. At height 184 the data row is 166,
    // which holds 9 lines of 18; a tenth brings the bar.
    const bool shown = isVisible() && height() > 0 && half.bar->parentWidget() && rowOneHeight() / lineHeight_ < lines;
    // Positions are line numbers from 0, so the last is lines - 1. The maximum is set before
    // callers choose a position within it.
    if (shown)
        half.bar->SetMax(lines - 1);
    half.bar->setVisible(shown);
    return shown;
}

// Laid out for the width left beside a scroll bar, so that the lines counted
// for the bar are the lines drawn.
int TStringgridL2Bot::queueVolumesPerLine(const THalf& half) const
{
    // The bar's width is taken off even while no bar shows; otherwise showing it would change the
    // line count that called for it. Both halves use column 1, which is never wider than column 2.
    const std::int64_t width = std::int64_t{GetColWidths(1)} - half.bar->width() - l2bot::QueueImageMargin;
    return L2Queue::VolumesPerLineIn(ZorControl::ClampToInt(width), TL2QueueImage::VolumeCellWidth());
}

void TStringgridL2Bot::drawQueueImage(THalf& half, bool barShown)
{
    const std::int64_t sideWidth = GetColWidths(1);
    const int perLine = queueVolumesPerLine(half);
    // With a bar the image is as tall as its lines, 12 lines of 18 making 216 pixels, and is
    // scrolled; without one it fills the data cell.
    const QSize size =
        barShown ? QSize(ZorControl::ClampToInt(sideWidth - half.bar->width() - l2bot::QueueImageMargin),
                         ZorControl::ClampToInt(std::int64_t{lineHeight_} * L2Queue::QueueLines(half.queue, perLine)))
                 : QSize(ZorControl::ClampToInt(sideWidth), rowOneHeight());
    const TL2QueueImageStyle style{half.labels, lineHeight_, priceThreeDecimals_, preClose_, colors_.Normal,
                                   ZorControl::tcolorOf(GetColor()), perLine};
    half.queueImage = TL2QueueImage::Draw(half.queue, size, style);
}

void TStringgridL2Bot::CheckScrollBarVisible(bool sellSide)
{
    THalf& half = halfOf(sellSide);
    // The bar is null once the parent has destroyed it, and the code below reads its width even
    // when it is hidden.
    if (!half.bar)
        return;
    switch (half.view) {
    case vwQueue: {
        // Counted with the same cells a line that drawQueueImage uses, so the bar's range matches
        // the picture. A refreshed queue starts again at its first level.
        const bool shown = fitBar(half, L2Queue::QueueLines(half.queue, queueVolumesPerLine(half)));
        if (shown)
            half.bar->SetPosition(0);
        drawQueueImage(half, shown);
        return;
    }
    case vwDrawnBills:
        if (fitBar(half, L2Queue::DrawnBillLines(drawnBills_, half.direction)))
            half.bar->SetPosition(std::max(half.bar->GetMax() - l2bot::NewestLinesBack, 0));
        return;
    case vwHugeBills:
        // While big orders are inactive fitBar isn't called, so the bar has to be hidden
        // explicitly.
        if (numOneHugeActive_ && fitBar(half, L2Queue::HugeBillLines(half.hugeBills, half.direction)))
            half.bar->SetPosition(std::max(half.bar->GetMax() - l2bot::NewestLinesBack, 0));
        else
            half.bar->hide();
        return;
    default:
        half.bar->hide();
    }
}

void TStringgridL2Bot::checkBothBars()
{
    CheckScrollBarVisible(true);
    CheckScrollBarVisible(false);
}

void TStringgridL2Bot::HideScrollBar()
{
    for (TZorScrollBarX* bar : {sale_.bar.data(), buy_.bar.data()}) {
        if (bar)
            bar->hide();
    }
}

void TStringgridL2Bot::UpdateL2NumOneSale(const TL2OrderQueuItemArr& items, float total)
{
    // Converted once on arrival, so SaleQueue() returns hands, not the shares passed in; total is
    // stored as given. The old picture stays until CheckScrollBarVisible(true).
    sale_.queue = L2Queue::InHands(items);
    sale_.total = total;
    update();
}

void TStringgridL2Bot::UpdateL2NumOneBuy(const TL2OrderQueuItemArr& items, float total)
{
    buy_.queue = L2Queue::InHands(items);
    buy_.total = total;
    update();
}

void TStringgridL2Bot::SetDayDealHugeBillListsEx(const TUIDayDealHugeBillDynArray& list)
{
    // Replaces the list without the duplicate check of the Add methods. The bar check follows the
    // side's current view, so it scrolls to the newest big orders just when they are showing.
    sale_.hugeBills = list;
    CheckScrollBarVisible(true);
}

void TStringgridL2Bot::SetDayDealHugeBillListsExBuy(const TUIDayDealHugeBillDynArray& list)
{
    buy_.hugeBills = list;
    CheckScrollBarVisible(false);
}

void TStringgridL2Bot::AddDayDealHugeBillListsEx(const TUIDayDealHugeBillDynArray& list)
{
    // Needs both lists in time order, as AppendNewHugeBills compares with the last held time.
    L2Queue::AppendNewHugeBills(sale_.hugeBills, list);
    update();
    // Places the bars first, because fitBar keeps a bar without a parent hidden.
    CheckScrollBar();
    CheckScrollBarVisible(true);
}

void TStringgridL2Bot::AddDayDealHugeBillListsExBuy(const TUIDayDealHugeBillDynArray& list)
{
    L2Queue::AppendNewHugeBills(buy_.hugeBills, list);
    update();
    CheckScrollBar();
    CheckScrollBarVisible(false);
}

void TStringgridL2Bot::DelDayDealHugeBillListsEx()
{
    // Removes the last held order; popping an empty vector would be undefined. The last held time
    // moves back with it, so the Add method can take the same order again. Repainting and the bar
    // are left to the caller.
    if (!sale_.hugeBills.empty())
        sale_.hugeBills.pop_back();
}

void TStringgridL2Bot::DelDayDealHugeBillListsExBuy()
{
    if (!buy_.hugeBills.empty())
        buy_.hugeBills.pop_back();
}

void TStringgridL2Bot::SetBillDrawnList(const TUIBillDrawnDynArray& list)
{
    drawnBills_ = list;
    CheckScrollBar();
    // Both sides draw their lines from this one list, so both bars depend on it.
    checkBothBars();
}

void TStringgridL2Bot::ClearDrawnBill()
{
    drawnBills_.clear();
    update();
}

void TStringgridL2Bot::SetFocusSaleIndex(std::int32_t view)
{
    if (view == sale_.view)
        return;
    // The bar isn't touched here; it follows the new view at the next CheckScrollBarVisible(true).
    sale_.view = view;
    update(QRect(0, 0, TabColumnWidth, height()));
}

void TStringgridL2Bot::SetFocusBuyIndex(std::int32_t view)
{
    if (view == buy_.view)
        return;
    buy_.view = view;
    // Left edge of the buy column, so the tabs and the sell side aren't repainted.
    const int left = TabColumnWidth + GetColWidths(1);
    update(QRect(left, 0, width() - left, height()));
}

void TStringgridL2Bot::setBothViews(std::int32_t view)
{
    // Both views are set before the bar check, which chooses its line count by view.
    sale_.view = view;
    buy_.view = view;
    checkBothBars();
    update();
}

void TStringgridL2Bot::ShowDrawBillInstance() { setBothViews(vwDrawnBills); }

void TStringgridL2Bot::ShowHugeBill() { setBothViews(vwHugeBills); }

void TStringgridL2Bot::SetPreClose(float value)
{
    // Queue pictures already drawn keep the colours of the old value until the next bar check
    // redraws them.
    preClose_ = value;
    G_HintPreClose = value;
}

void TStringgridL2Bot::ClearData()
{
    preClose_ = 0;
    // With the lists emptied there is nothing to scroll, so the bars are hidden directly. The
    // chosen views are kept.
    HideScrollBar();
    for (THalf* half : {&sale_, &buy_}) {
        half->queue.clear();
        half->hugeBills.clear();
    }
    drawnBills_.clear();
    update();
}

void TStringgridL2Bot::SetNumOneHugeActive(bool value)
{
    if (value == numOneHugeActive_)
        return;
    numOneHugeActive_ = value;
    update();
}

void TStringgridL2Bot::SetLineHeight(int value)
{
    // The height divides the data row in fitBar, so zero must not get in. A new height reaches the
    // queue picture and bar range at the next bar check.
    if (value >= 1)
        lineHeight_ = value;
}

TZorScrollBarX* TStringgridL2Bot::SaleBar() const
{
    return sale_.bar;
}

TZorScrollBarX* TStringgridL2Bot::BuyBar() const
{
    return buy_.bar;
}

void TStringgridL2Bot::SetScrBarStyleBitmap(const QImage& bitmap)
{
    for (TZorScrollBarX* bar : {sale_.bar.data(), buy_.bar.data()}) {
        if (bar)
            bar->SetStyleBitmap(bitmap);
    }
}

// SetScrBarStyleBitmap gives both bars the same bitmap, so the sell side's answers for both.
QImage TStringgridL2Bot::GetScrBarStyleBitmap() const { return sale_.bar ? sale_.bar->GetStyleBitmap() : QImage(); }

int TStringgridL2Bot::firstShownLine(const THalf& half) const
{
    // A hidden bar keeps its old position, which must not shift a list that now fits. isHidden()
    // ignores whether the parents are shown, unlike isVisible().
    return half.bar && !half.bar->isHidden() ? half.bar->GetPosition() : 0;
}

// --- Pointer ---------------------------------------------------------------

void TStringgridL2Bot::resizeEvent(QResizeEvent* event)
{
    TSGridExBase::resizeEvent(event);
    GuardedHandler(UnitName, "WMSize", [this] {
        // Sizes come first, since the bar checks below read the new column widths and row height.
        CheckLayout();
        if (width() > 0 && height() > 0)
            checkBothBars();
    });
}

// Splits the column at mid-height rather than at the captions: at height 184, y below 92 picks the
// queue. The cancelled-order view can't be reached from here.
void TStringgridL2Bot::pressTabColumn(int y) { setBothViews(y < height() / 2 ? vwQueue : vwHugeBills); }

void TStringgridL2Bot::pressLink(const THalf& half, QPoint at)
{
    if (half.link.contains(at) && linkActive_) {
        // A false result ends the method before the viewport is touched. Otherwise the hand cursor
        // is dropped until the next mouse move sets it again.
        if (!FireOwnerEvent(*this, onZBWTClick_, this))
            return;
    }
    viewport()->unsetCursor();
}

void TStringgridL2Bot::mousePressEvent(QMouseEvent* event)
{
    // The link's handler may delete the grid during the press; this pointer then turns null, and
    // the handler stops before using a member.
    const QPointer<TStringgridL2Bot> alive(this);
    GuardedHandler(UnitName, "MouseDown", [&] {
        const QPoint at = event->position().toPoint();
        const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
        if (cell.X == 0)
            pressTabColumn(at.y());
        else if (cell.Y == 0 && viewport()->cursor().shape() == Qt::PointingHandCursor) {
            // The hand cursor is set by hoverLink, so a press counts as a link press once the
            // pointer has moved over a link.
            if (const THalf* half = halfAtColumn(cell.X))
                pressLink(*half, at);
        }
        if (!alive)
            return;
        update();
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        TSGridExBase::mousePressEvent(event);
    });
}

void TStringgridL2Bot::mouseReleaseEvent(QMouseEvent* event)
{
    GuardedHandler(UnitName, "MouseUp", [&] { TSGridExBase::mouseReleaseEvent(event); });
}

void TStringgridL2Bot::hoverLink(QPoint at)
{
    for (const THalf* half : {&sale_, &buy_}) {
        // The box is tested just in the queue view, so a rectangle left from an earlier paint has
        // no effect in the list views.
        if (linkActive_ && half->view == vwQueue && half->link.contains(at)) {
            viewport()->setCursor(Qt::PointingHandCursor);
            update(half->link);
            return;
        }
    }
    if (viewport()->cursor().shape() != Qt::ArrowCursor)
        viewport()->unsetCursor();
    update(sale_.link);
    update(buy_.link);
}

void TStringgridL2Bot::mouseMoveEvent(QMouseEvent* event)
{
    GuardedHandler(UnitName, "MouseMove", [&] {
        TSGridExBase::mouseMoveEvent(event);
        // While the left button is held, pointer_ and the cursor stay as they were.
        if (event->buttons() & Qt::LeftButton)
            return;
        pointer_ = event->position().toPoint();
        // The lit tab caption depends on pointer_, so the whole tab column is repainted as the
        // pointer moves in it.
        if (MouseToCell(pointer_.x(), pointer_.y()).X == 0)
            update(QRect(0, 0, TabColumnWidth, height()));
        else
            hoverLink(pointer_);
    });
}

void TStringgridL2Bot::leaveEvent(QEvent* event)
{
    TSGridExBase::leaveEvent(event);
    // A point outside the grid, so no tab caption stays lit after the pointer has left.
    pointer_ = {-1, -1};
    update(QRect(0, 0, TabColumnWidth, height()));
}

bool TStringgridL2Bot::ReceiveMouseWheel(const QPoint& mousePos)
{
    return wheelHalfAt(viewport()->mapFromGlobal(mousePos)) != nullptr;
}

TStringgridL2Bot::THalf* TStringgridL2Bot::wheelHalfAt(QPoint at)
{
    if (!isVisible() || !isEnabled())
        return nullptr;
    const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
    // Row 1 is the data row; over a title or the tab column the result is null, and wheelEvent
    // leaves the event to the parent.
    return cell.Y == 1 ? halfAtColumn(cell.X) : nullptr;
}

void TStringgridL2Bot::wheelEvent(QWheelEvent* event)
{
    // Ignored up front, so every early exit passes the turn on to the parent.
    event->ignore();
    GuardedHandler(UnitName, "DoMouseWheel", [&] {
        const THalf* half = wheelHalfAt(viewport()->mapFromGlobal(event->globalPosition().toPoint()));
        if (!half)
            return;  // ignored: the parent takes it
        // Accepted even when the side has no bar showing, so turning over a list that fits doesn't
        // scroll the parent.
        event->accept();
        const int notches = wheel_.Take(event->angleDelta().y());
        // Qt reports a turn away from the user as positive, so subtracting moves towards the first
        // line: from position 12, two notches lead to 10.
        if (half->bar && !half->bar->isHidden())
            half->bar->SetPosition(half->bar->GetPosition() - notches);
    });
}

}  // namespace GraphKit
