/*
 * Lays out, paints and operates a two-column quote panel on top of the cell-painting base.
 * L2PanCellRectsOf turns the client size into rectangles, Relayout stores them, and painting, hit
 * tests and partial repaints all read them back from the cells. Tab content, short lines and their
 * clicks are delegated to views_, while this class decides which cells to repaint afterwards. A
 * press travels from the base's MouseDown to a handler for the cell under it, and a false result
 * on that path means the panel is gone and must not be touched. Hover state is kept apart from
 * presses, in hovering_ and hotIcon_.
 */
#include "GraphKit/pricepan/PricePanL2.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/pricepanel/PanelHeader.h"
#include "GraphKit/pricepanel/L2QuoteTable.h"
#include "GraphKit/pricepanel/Levels.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace GraphKit::PricePanels {

namespace {

using ZorControl::bottomOf;
using ZorControl::rightOf;

constexpr const char* PricePanL2Unit = "unTPricePanL2";

// Rows and columns of the layout, in pixels.
constexpr int PanL2LeftColumn = 195;
constexpr int PanL2BookLabelWidth = 22;
constexpr int PanL2HeadHeight = 38;
constexpr int PanL2BookHeight = 206;
constexpr int PanL2TitleHeight = 20;
constexpr int PanL2StripHeight = 18;
constexpr int PanL2ShortLineTitleHeight = 16;
// "卖"/"买" and "盘" in the label columns, this far apart.
constexpr int PanL2SideCaptionSpacing = 60;
// The pie leaves the lowest pixels of the tab client area to the legend; a press's release
// redraws the list's first pixels, where the arrows are.
constexpr int PanL2PieBottomMargin = 16;
constexpr int PanL2ArrowsHeight = 18;

// The cell from (left, top) to (right, bottom), never of negative size.
QRect PanL2Cell(int left, int top, int right, int bottom)
{
    // A bottom above the top is raised to the top. At height 460 the short-line list would run
    // from 466 to 460, so it becomes an empty cell at 466.
    return ZorControl::rectLTRB(left, top, std::max(left, right), std::max(top, bottom));
}

}  // namespace

// Rows hang from the top edge except the strip, which hangs from the bottom. At 390 by 700 the
// books start at 38 and 244, the short-line title at 450 and its list at 466; the tab client area
// runs from 264 to 682, and the right column is 195 wide.
TL2PanCellRects L2PanCellRectsOf(int width, int height)
{
    const int left = PanL2LeftColumn;
    const int label = PanL2BookLabelWidth;
    const int sellTop = PanL2HeadHeight;
    const int buyTop = sellTop + PanL2BookHeight;
    const int shortLineTop = buyTop + PanL2BookHeight;
    const int listTop = shortLineTop + PanL2ShortLineTitleHeight;
    // The tab title shares its top with the buy book, but the cells below it in the right column
    // follow their own row heights, not those of the book.
    const int clientTop = buyTop + PanL2TitleHeight;
    const int stripTop = height - PanL2StripHeight;
    TL2PanCellRects cells;
    cells[L2HeadCell] = PanL2Cell(0, 0, width, sellTop);
    cells[L2SellLabelCell] = PanL2Cell(0, sellTop, label, buyTop);
    cells[L2SellLevelsCell] = PanL2Cell(label, sellTop, left, buyTop);
    cells[L2PriceTableCell] = PanL2Cell(left, sellTop, width, buyTop);
    cells[L2BuyLabelCell] = PanL2Cell(0, buyTop, label, shortLineTop);
    cells[L2BuyLevelsCell] = PanL2Cell(label, buyTop, left, shortLineTop);
    cells[L2TabTitleCell] = PanL2Cell(left, buyTop, width, clientTop);
    cells[L2TabClientCell] = PanL2Cell(left, clientTop, width, stripTop);
    cells[L2ShortLineTitleCell] = PanL2Cell(0, shortLineTop, left, listTop);
    cells[L2ShortLineListCell] = PanL2Cell(0, listTop, left, height);
    cells[L2TabStripCell] = PanL2Cell(left, stripTop, width, height);
    return cells;
}

TStringgridL2::TStringgridL2(QWidget* parent) : TL2PanelOf(parent)
{
    SetIsL2Panel(true);
    SetIsL2(true);
    // The three icon rectangles lie 20 pixels apart inside the 38-pixel head. Drawing aside, the
    // hit tests for clicks and hover use the first two as stored here, so they do not move with
    // the layout.
    SetHideRect(ZorControl::rectLTRB(4, 12, 19, 28));
    SetL1L2Rect(ZorControl::rectLTRB(24, 12, 39, 28));
    SetRelaRect(ZorControl::rectLTRB(44, 12, 59, 28));
    // The cells must exist before Relayout stores rectangles in them.
    SetCellCount(L2PanCellCount);
    resize(L2PanelWidth, height());
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout
    // cannot wait for resizeEvent.
    Relayout();
}

TStringgridL2::~TStringgridL2() = default;

// Must run after any change of size, since cell rectangles are stored and not computed on demand.
// It requests no repaint: a resize of the widget brings one.
void TStringgridL2::Relayout()
{
    const TL2PanCellRects cells = L2PanCellRectsOf(width(), height());
    for (int i = 0; i < L2PanCellCount; ++i)
        SetCellRect(i, cells[i]);
    // The views keep a layout of their own for the list, which has to follow the same rectangle as
    // the cell.
    views_.LayoutShortLines(cells[L2ShortLineListCell]);
}


// --- Cells -------------------------------------------------------------------------------------

void TStringgridL2::DrawPanelCell(int index, const QRect& rect)
{
    // Valid here because DrawCell calls this method only while a paint has set the canvas.
    QPainter& canvas = Canvas();
    switch (index) {
    case L2HeadCell: DrawHead(rect); break;
    case L2SellLabelCell:
    case L2BuyLabelCell:
        // The base leaves the background to each cell, so it is filled before the caption goes on
        // top.
        FillRect(canvas, rect, PanelColor());
        TLevelsPainter(canvas, Colors(), PanelColor(), PoleImage())
            .DrawSideCaption(rect, index == L2SellLabelCell ? TBookSide::Sell : TBookSide::Buy,
                             PanL2SideCaptionSpacing);
        break;
    case L2SellLevelsCell:
    case L2BuyLevelsCell: DrawBook(rect, index); break;
    case L2PriceTableCell: DrawPriceTable(rect); break;
    case L2TabTitleCell: views_.PaintTitle(canvas, *this, rect, PanelColor()); break;
    // Not filled here: the base has already handled this cell, and a fill would wipe out the deal,
    // graph, finance or notice view it may have drawn.
    case L2TabClientCell: DrawTabClient(rect); break;
    case L2ShortLineTitleCell: views_.PaintShortLineTitle(canvas, *this, rect, PanelColor()); break;
    case L2ShortLineListCell:
        FillRect(canvas, rect, PanelColor());
        views_.PaintShortLines(canvas, *this, rect);
        break;
    case L2TabStripCell: views_.PaintStrip(canvas, *this, rect, PanelColor()); break;
    default: break;
    }
}

void TStringgridL2::DrawHead(const QRect& rect)
{
    QPainter& canvas = Canvas();
    FillRect(canvas, rect, PanelColor());
    TPanelHeader header(canvas, *this);
    // The short-line option has no picture in the head, so that hot state counts as none here.
    header.DrawIcons(false, hotIcon_ == THotIcon::Hide          ? THeaderHot::Hide
                            : hotIcon_ == THotIcon::LevelSwitch ? THeaderHot::LevelSwitch
                                                                : THeaderHot::None);
    // The name gets the left half and the code the rest. At width 390 they meet at 195; at 391 the
    // code gets the odd pixel.
    const int middle = rect.left() + rect.width() / 2;
    header.DrawName(ZorControl::rectLTRB(rect.left(), rect.top(), middle, bottomOf(rect)), true);
    header.DrawCode(ZorControl::rectLTRB(middle, rect.top(), rightOf(rect), bottomOf(rect)), true);
}

// Serves both books; the cell index alone chooses the side, and the levels cell passed in rect
// must match it.
void TStringgridL2::DrawBook(const QRect& rect, int index)
{
    const TLevelsInput input{.book = OrderBookOf(*this),
                             .side = index == L2SellLevelsCell ? TBookSide::Sell : TBookSide::Buy,
                             .rate = GetRate(),
                             .preClose = PreClose(),
                             .priceDigits = PriceDecimals()};
    // The book's x are counted from the label column's left edge.
    TLevelsPainter(Canvas(), Colors(), PanelColor(), PoleImage())
        .Draw(input, TenLevels, rect, rect.left() - PanL2BookLabelWidth);
}

void TStringgridL2::DrawPriceTable(const QRect& rect)
{
    FillRect(Canvas(), rect, PanelColor());
    TL2QuoteTablePainter::Paint(Canvas(), rect, L2QuoteInputOf(*this, GetRate()), PriceDecimals(), Colors(),
                                Form());
}

// The level-2 views, over the cell the base painted or cleared.
void TStringgridL2::DrawTabClient(const QRect& rect)
{
    // clientHeight is the height of the whole control, not of the tab area.
    views_.PaintTabArea(Canvas(), *this, {.tabArea = rect, .clientHeight = height()}, PanelColor());
}

// The frame in one pass over the cells: the outer edges, the book's label column, the column line,
// the line under the head and between the books, and the tops of the tab client area, the short
// lines and the strip.
void TStringgridL2::DrawFrame()
{
    // Runs after the cells because their fills would cover the lines. It asks for the whole frame
    // on each paint and relies on the painter's clip to confine it to the region being repainted.
    QPainter& canvas = Canvas();
    const ZorControl::TColor border = Colors().Border;
    const int w = width();
    const QRect sellLevels = GetCellRect(L2SellLevelsCell);
    const QRect table = GetCellRect(L2PriceTableCell);
    const QRect client = GetCellRect(L2TabClientCell);
    const QRect strip = GetCellRect(L2TabStripCell);
    const int bottom = bottomOf(strip);
    VertLine(canvas, 0, 0, height(), border);
    // The two level cells touch, so one line from the top of the sell book to the bottom of the
    // buy book serves both, 38 to 450 in the standard layout.
    VertLine(canvas, sellLevels.left(), sellLevels.top(), bottomOf(GetCellRect(L2BuyLevelsCell)), border);
    VertLine(canvas, table.left(), table.top(), bottom, border);
    // The last pixel column is w - 1; a line at w would fall outside the widget.
    VertLine(canvas, w - 1, table.top(), bottom, border);
    HorzLine(canvas, 0, table.top(), w, border);
    HorzLine(canvas, 0, GetCellRect(L2BuyLevelsCell).top(), w, border);
    HorzLine(canvas, client.left(), client.top(), w, border);
    // The short-line rows end at the column line, so these two lines stop there instead of
    // crossing the tab client area.
    HorzLine(canvas, 0, GetCellRect(L2ShortLineTitleCell).top(), PanL2LeftColumn, border);
    HorzLine(canvas, 0, GetCellRect(L2ShortLineListCell).top(), PanL2LeftColumn, border);
    HorzLine(canvas, strip.left(), strip.top(), w, border);
}

// --- Tabs ----------------------------------------------------------------------------------------

bool TStringgridL2::ShowsBaseView(TTabView view, int index, QRect& rect) const
{
    // The selected tab maps to a single view value, so at most one of the five CheckDraw answers
    // is true for a cell. On a mismatch rect is left as it was.
    return L2BaseView(TabIndex()) == view && CheckTabClientArean(index, rect);
}

bool TStringgridL2::CheckDrawDeal(int index, QRect& rect) const { return ShowsBaseView(TTabView::Deal, index, rect); }

bool TStringgridL2::CheckDrawGraphStock(int index, QRect& rect) const
{
    return ShowsBaseView(TTabView::StockGraph, index, rect);
}

bool TStringgridL2::CheckDrawGraphIndex(int index, QRect& rect) const
{
    return ShowsBaseView(TTabView::IndexGraph, index, rect);
}

bool TStringgridL2::CheckDrawFina(int index, QRect& rect) const
{
    return ShowsBaseView(TTabView::Finance, index, rect);
}

bool TStringgridL2::CheckDrawInfo(int index, QRect& rect) const { return ShowsBaseView(TTabView::Notice, index, rect); }

bool TStringgridL2::CheckTabClientArean(int index, QRect& rect) const
{
    if (index != L2TabClientCell)
        return false;
    rect = GetCellRect(index);
    return true;
}

void TStringgridL2::SetTabIndex(int value)
{
    // Choosing the current tab again costs no repaint and does not reach the base.
    if (value == TabIndex())
        return;
    TPricePanBase::SetTabIndex(value);
    InvalidateCell(L2TabStripCell);
}

void TStringgridL2::ClearData()
{
    TPricePanBase::ClearData();
    views_.ClearData(*this);
    update();
}

void TStringgridL2::InvalidateBillDrawImmediatel()
{
    const QRect client = GetCellRect(L2TabClientCell);
    // At height 700 the bottom is 700 - 18 - 1 = 681, while the strip and its top border start at
    // 682, so neither is redrawn.
    update(ZorControl::rectLTRB(client.left(), client.top(), rightOf(client), height() - PanL2StripHeight - 1));
}

// --- Level-2 views ------------------------------------------------------------------------------

void TStringgridL2::SetPieBillData(TPieBillValues values)
{
    // The views report whether the stored values affect what is on screen; data for the
    // distribution not shown is kept without a repaint.
    if (views_.SetPieBillData(std::move(values)))
        InvalidatePie();
}

void TStringgridL2::SetPieBillData2(TPieBillValues values)
{
    if (views_.SetPieBillData2(std::move(values)))
        InvalidatePie();
}

void TStringgridL2::InvalidatePie()
{
    // With a tab client area 418 pixels high the upper 402 are redrawn and the legend's 16 are
    // spared.
    update(GetCellRect(L2TabClientCell).adjusted(0, 0, 0, -PanL2PieBottomMargin));
}

void TStringgridL2::SetNA(bool value)
{
    if (views_.SetNA(value))
        update();
}

void TStringgridL2::SetShortLineList(const TUIBillShortLineDynArray& entries)
{
    // The height of the list cell goes along so that the scroll position can suit the part that is
    // visible; the cells must therefore be laid out first.
    views_.SetShortLineList(entries, GetCellHeights(L2ShortLineListCell));
    update();
}

// --- Input ---------------------------------------------------------------------------------------

bool TStringgridL2::MouseDown(QMouseEvent& event, bool doubleClick)
{
    // The base goes first: it hides the related-codes popup and handles a double click in the tab
    // client area. If it returns false, even reading a member would be an access to a destroyed
    // object.
    if (!TPricePanBase::MouseDown(event, doubleClick))
        return false;
    const QPoint at = event.position().toPoint();
    // A point in no cell gives -1 and ends in the default branch, as do the books, the price table
    // and the tab client area.
    switch (MouseToCell(at.x(), at.y())) {
    case L2TabTitleCell: return TitleClick(at);
    case L2ShortLineTitleCell: return views_.ClickShortLineTitle(*this, GetCellRect(L2ShortLineTitleCell), at);
    case L2TabStripCell: return StripClick(at);
    case L2HeadCell: return HeadClick(at);
    case L2ShortLineListCell: return ShortLinePress(at, doubleClick);
    default: return true;
    }
}

// On the distribution tab the sub-tabs: the view under the click, and a repaint on every click.
bool TStringgridL2::TitleClick(QPoint at)
{
    if (TabIndex() != L2DistributionTab)
        return true;
    // The click can run an owner's handler, so the result is checked before update() touches the
    // panel.
    if (!views_.ClickTitle(*this, *this, GetCellRect(L2TabTitleCell), at.x()))
        return false;
    update();
    return true;
}

// The tab under the click by the strip's own slots, when the owner allows it. The strip is
// repainted, and the title where the form says so; the owner repaints the rest when the tab's
// data is there.
bool TStringgridL2::StripClick(QPoint at)
{
    if (!views_.ClickStrip(*this, *this, GetCellRect(L2TabStripCell), at.x()))
        return false;
    InvalidateCell(L2TabStripCell);
    if (Form().l2TabClickRepaintsTitle)
        InvalidateCell(L2TabTitleCell);
    return true;
}

bool TStringgridL2::HeadClick(QPoint at)
{
    // The owner event's result is passed straight up, because the handler may destroy the panel
    // and nothing may follow it here.
    if (HideRect().contains(at))
        return FireOwnerEvent(*this, OnHideClick(), this);
    if (L1L2Rect().contains(at))
        return FireOwnerEvent(*this, OnChangeL1L2Click(), this);
    return true;
}

// An arrow scrolls the list; a double click on a signal selects it and names its code to the owner.
bool TStringgridL2::ShortLinePress(QPoint at, bool doubleClick)
{
    const TShortLinePress press = views_.PressShortLines(*this, GetCellRect(L2ShortLineListCell), at, doubleClick);
    // Checked before the other fields, since acting on them uses members of the panel.
    if (!press.alive)
        return false;
    if (press.scrolled)
        InvalidateCell(L2ShortLineListCell);
    // Entry 0 is a real signal, so a negative value has to stand for none.
    if (press.entry >= 0) {
        selectedShortLine_ = press.entry;
        update();
    }
    return true;
}

void TStringgridL2::mouseReleaseEvent(QMouseEvent* event)
{
    GuardedHandler(PricePanL2Unit, "MouseUp", [&] {
        TPricePanBase::mouseReleaseEvent(event);
        const QPoint at = event->position().toPoint();
        if (MouseToCell(at.x(), at.y()) != L2ShortLineListCell)
            return;
        views_.ReleaseShortLines();
        const QRect list = GetCellRect(L2ShortLineListCell);
        // Only the arrow rows need to lose their pressed look: with the list at 466 these are the
        // pixel rows 466 to 483.
        update(QRect(list.left(), list.top(), list.width(), PanL2ArrowsHeight));
    });
}

void TStringgridL2::mouseMoveEvent(QMouseEvent* event)
{
    GuardedHandler(PricePanL2Unit, "MouseMove", [&] {
        TPricePanBase::mouseMoveEvent(event);
        const QPoint at = event->position().toPoint();
        // Looked up once and shared, so both hover steps judge the same cell.
        const int cell = MouseToCell(at.x(), at.y());
        HoverCell(cell, at);
        HoverIcon(HotIconAt(cell, at));
    });
}

// The cell is tested before the rectangle, so an icon counts only inside the cell that shows it,
// and the short-line icon is located by the views from that cell's rectangle.
TStringgridL2::THotIcon TStringgridL2::HotIconAt(int cell, QPoint at) const
{
    if (cell == L2HeadCell && HideRect().contains(at))
        return THotIcon::Hide;
    if (cell == L2HeadCell && L1L2Rect().contains(at))
        return THotIcon::LevelSwitch;
    if (cell == L2ShortLineTitleCell && views_.OverShortLineOptIcon(GetCellRect(cell), at))
        return THotIcon::ShortLineOption;
    return THotIcon::None;
}

// The tab title and the strip follow the mouse with their hover colours.
void TStringgridL2::HoverCell(int cell, QPoint at)
{
    const bool over = cell == L2TabTitleCell || cell == L2TabStripCell;
    // The first move off the title and strip still passes, because hovering_ is true then, and so
    // clears the highlight. Later moves elsewhere stop here and cost no repaint.
    if (!over && !hovering_)
        return;
    hovering_ = over;
    views_.SetHover(over ? std::optional<QPoint>(at) : std::nullopt);
    // Both are redrawn on each move over either one: the highlighted tab can change within a cell,
    // and a move from the title to the strip must also clear the title.
    InvalidateCell(L2TabTitleCell);
    InvalidateCell(L2TabStripCell);
}

// The hand and the icon's hot picture over a head icon; elsewhere the cursor and both icons are
// restored. Nothing changes while the hand is shown.
void TStringgridL2::HoverIcon(THotIcon hot)
{
    // A move straight from the hide icon to the level icon, say from x 10 to x 30 with no event
    // between, leaves hotIcon_ at Hide; a new icon is accepted only after a position without one
    // has reset it.
    if (hot == hotIcon_ || (hot != THotIcon::None && hotIcon_ != THotIcon::None))
        return;
    hotIcon_ = hot;
    if (hot == THotIcon::None) {
        unsetCursor();
        // hotIcon_ no longer tells which icon was hot, so both are redrawn.
        update(HideRect());
        update(L1L2Rect());
        return;
    }
    setCursor(Qt::PointingHandCursor);
    // The short-line option changes the cursor only; the other two also need their hot picture
    // drawn.
    if (hot != THotIcon::ShortLineOption)
        update(hot == THotIcon::Hide ? HideRect() : L1L2Rect());
}

void TStringgridL2::resizeEvent(QResizeEvent* event)
{
    GuardedHandler(PricePanL2Unit, "WMSize", [&] {
        TPricePanBase::resizeEvent(event);
        // Qt delivers the resize before the paint that follows it, so that paint already finds the
        // new rectangles.
        Relayout();
    });
}

}  // namespace GraphKit::PricePanels
