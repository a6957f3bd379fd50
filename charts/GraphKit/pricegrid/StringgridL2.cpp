/*
 * Lays out, paints and handles the mouse for a grid of two columns and seven rows in which several
 * contents span more than one row. Layout stores the row heights, and LayoutCell reads them back
 * to give the rectangles that painting, hit testing and repaints share. A spanning content is
 * painted once, from the lowest of its rows on screen, after the frames of its cells. Mouse
 * presses go from the base's MouseDown to MouseDownAt, which picks the action by cell, and false
 * on that path means the panel may be gone and must not be touched.
 */
#include "GraphKit/pricegrid/StringgridL2.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"
#include "GraphKit/pricepanel/PanelHeader.h"
#include "GraphKit/pricepanel/L2QuoteTable.h"
#include "GraphKit/pricepanel/Levels.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/panel/PanCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace GraphKit::GridPanels {

namespace {

// Names this class's own guarded handlers. Presses arrive through the base's guard and so carry
// the base's unit name.
constexpr const char* StringgridL2Unit = "unTStringgridL2";

// These index both the grid and the height array. The columns share the rows but not their use:
// row 2 is the tab title on the right and the start of the buy levels on the left.
constexpr int L2GridHeaderRow = 0;
constexpr int L2GridBookRow = 1;
constexpr int L2GridTitleRow = 2;
constexpr int L2GridTabAreaTopRow = 3;
constexpr int L2GridShortLineTitleRow = 4;
constexpr int L2GridShortLineRow = 5;
constexpr int L2GridStripRow = 6;
constexpr int L2GridWidth = 2 * StringgridL2ColWidth;
// The level sides' captions are this far apart.
constexpr int L2GridSideCaptionSpacing = 60;
// The pie's repaint leaves out the bottom of the first tab-area cell.
constexpr int L2GridPieBottomGap = 16;
// A short-line list's release repaints this much of its top.
constexpr int L2GridShortLineReleaseHeight = 18;

// Adds the heights from row from up to but not including row to, so a sum from 0 to a row gives
// that row's top.
int L2GridSum(const std::array<int, StringgridL2RowCount>& heights, int from, int to)
{
    return std::accumulate(heights.begin() + from, heights.begin() + to, 0);
}

}  // namespace

std::array<int, StringgridL2RowCount> StringgridL2RowHeights(int clientHeight)
{
    std::array<int, StringgridL2RowCount> heights{38, 206, 20, 0, 16, 0, 18};
    // Rows 2 and 3 together equal row 1 (20 + 186 = 206), so the buy levels get as much height as
    // the sell levels.
    heights[L2GridTabAreaTopRow] = heights[L2GridBookRow] - heights[L2GridTitleRow];
    // Row 5 is still 0 here, so the sum is that of the other rows, 484. A client height of 600
    // leaves 116 for the list; 400 gives -84, which becomes 0. The subtraction is done in 64 bits
    // so an extreme client height cannot overflow.
    const std::int64_t rest = std::int64_t(clientHeight) - L2GridSum(heights, 0, StringgridL2RowCount);
    heights[L2GridShortLineRow] = ZorControl::ClampToInt(std::max<std::int64_t>(0, rest));
    return heights;
}

bool StringgridL2BottomLine(int col, int row)
{
    if (row == L2GridStripRow)
        return false;
    if (col == 0)
        return row != L2GridShortLineRow;
    // Rows 3 and 4 have no line in this column because one view is drawn across rows 3 to 5; the
    // line under row 5 closes it.
    return row != L2GridTabAreaTopRow && row != L2GridShortLineTitleRow;
}

TStringgridL2::TStringgridL2(QWidget* parent) : TL2PanelOf(parent)
{
    resize(L2GridWidth, height());
    SetColCount(StringgridL2ColCount);
    SetRowCount(StringgridL2RowCount);
    SetFixedCols(0);
    SetFixedRows(0);
    SetDefaultColWidth(StringgridL2ColWidth);
    SetGridLineWidth(0);
    SetIsL2Panel(true);
    SetIsL2(true);
    SetHideRect(ZorControl::rectLTRB(4, 12, 19, 28));
    SetL1L2Rect(ZorControl::rectLTRB(24, 12, 39, 28));
    SetRelaRect(ZorControl::rectLTRB(44, 12, 59, 28));
    // Comes after the row and column counts and the column width, which it depends on. It is
    // called directly because Qt holds back the resize event of a hidden widget until it is shown.
    Layout();
}

TStringgridL2::~TStringgridL2() = default;

// ---- layout

void TStringgridL2::Layout()
{
    const auto heights = StringgridL2RowHeights(viewport()->height());
    for (int row = 0; row < StringgridL2RowCount; ++row)
        SetRowHeights(row, heights[row]);
    // Must follow the loop: LayoutCell reads the row heights just stored, and old ones would give
    // the list a wrong rectangle.
    views_.LayoutShortLines(LayoutCell(0, L2GridShortLineRow));
}

void TStringgridL2::resizeEvent(QResizeEvent* event)
{
    // The base handles the event first, then the rows are fitted to the viewport's height.
    TSGridExStockBase::resizeEvent(event);
    GuardedHandler(StringgridL2Unit, "WMSize", [&] { Layout(); });
}

QRect TStringgridL2::LayoutCell(int col, int row) const
{
    std::array<int, StringgridL2RowCount> heights{};
    // Built from the stored sizes and not from CellRect, which LowerRowShown expects to be empty
    // for a cell off screen. Negative sizes count as 0. At a client height of 600, cell (1, 4)
    // starts at x 195 and y 450 (38 + 206 + 20 + 186).
    for (int r = 0; r < StringgridL2RowCount; ++r)
        heights[r] = std::max(0, GetRowHeights(r));
    const int left = col == 0 ? 0 : std::max(0, GetColWidths(0));
    return QRect(left, L2GridSum(heights, 0, row), std::max(0, GetColWidths(col)), heights[row]);
}

QRect TStringgridL2::TabArea() const
{
    const QRect top = LayoutCell(1, L2GridTabAreaTopRow);
    // Joining the first and last rows also takes in row 4 between them. At a client height of 600
    // the area runs from y 264 for 318 pixels (186 + 16 + 116). When row 5 has no height its
    // rectangle still has a width, so united does not drop it and row 4 stays covered.
    return top.united(LayoutCell(1, L2GridShortLineRow));
}

QRect TStringgridL2::ShortLineListArea() const
{
    return LayoutCell(0, L2GridShortLineRow).united(LayoutCell(0, L2GridStripRow));
}

int TStringgridL2::LastTabAreaRow() const
{
    // Row 5 is empty at a client height of 484 or less, and row 4 then has to trigger the painting
    // of the tab area.
    return GetRowHeights(L2GridShortLineRow) > 0 ? L2GridShortLineRow : L2GridShortLineTitleRow;
}

int TStringgridL2::LowerRowShown(int upper, int lower) const
{
    return CellRect(0, lower).isEmpty() ? upper : lower;
}

// ---- the base's questions

bool TStringgridL2::CheckTabClientArean(int col, int row, QRect& rect) const
{
    if (!IsBotDataRow(row, col))
        return false;
    rect = TabArea();
    return true;
}

bool TStringgridL2::IsBotDataRow(int row, int col) const
{
    // Also decides, through the base's MouseDown, where a double click acts on the tab area.
    return col == 1 && row >= L2GridTabAreaTopRow && row <= L2GridShortLineRow;
}

bool TStringgridL2::CheckDrawDeal(int col, int row, QRect& rect) const
{
    // The five checks follow one pattern: L2BaseView turns the tab index into a view, and rect is
    // written just when that view matches and the cell is in the tab area.
    return L2BaseView(TabIndex()) == TTabView::Deal && CheckTabClientArean(col, row, rect);
}

bool TStringgridL2::CheckDrawGraphStock(int col, int row, QRect& rect) const
{
    return L2BaseView(TabIndex()) == TTabView::StockGraph && CheckTabClientArean(col, row, rect);
}

bool TStringgridL2::CheckDrawGraphIndex(int col, int row, QRect& rect) const
{
    return L2BaseView(TabIndex()) == TTabView::IndexGraph && CheckTabClientArean(col, row, rect);
}

bool TStringgridL2::CheckDrawFina(int col, int row, QRect& rect) const
{
    return L2BaseView(TabIndex()) == TTabView::Finance && CheckTabClientArean(col, row, rect);
}

bool TStringgridL2::CheckDrawInfo(int col, int row, QRect& rect) const
{
    return L2BaseView(TabIndex()) == TTabView::Notice && CheckTabClientArean(col, row, rect);
}

void TStringgridL2::SetTabIndex(int value)
{
    // Choosing the current tab again does nothing, not even a repaint.
    if (value == TabIndex())
        return;
    TSGridExStockBase::SetTabIndex(value);
    InvalidateCell(1, L2GridStripRow);
}

void TStringgridL2::ClearData()
{
    TSGridExStockBase::ClearData();
    views_.ClearData(*this);
    InvalidateGrid();
}

// ---- level-2 views

void TStringgridL2::SetPieBillData(TPieBillValues values)
{
    // The setter's answer decides whether to repaint. The part repainted is cell (1, 3) without
    // its lowest 16 pixels, 170 of 186 at the default heights.
    if (views_.SetPieBillData(std::move(values)))
        viewport()->update(LayoutCell(1, L2GridTabAreaTopRow).adjusted(0, 0, 0, -L2GridPieBottomGap));
}

void TStringgridL2::SetPieBillData2(TPieBillValues values)
{
    if (views_.SetPieBillData2(std::move(values)))
        viewport()->update(LayoutCell(1, L2GridTabAreaTopRow).adjusted(0, 0, 0, -L2GridPieBottomGap));
}

void TStringgridL2::SetNA(bool value)
{
    if (views_.SetNA(value))
        InvalidateGrid();
}

void TStringgridL2::SetShortLineList(const TUIBillShortLineDynArray& entries)
{
    views_.SetShortLineList(entries, LayoutCell(0, L2GridShortLineRow).height());
    InvalidateGrid();
}

QRect TStringgridL2::BillDrawRect() const
{
    const QRect from = LayoutCell(1, L2GridShortLineTitleRow);
    // Measured from the widget's height, not from the sum of the rows. With widget and viewport
    // both 600 high, bottom is 600 - 18 - 1 = 581 and the top is 450, so the rectangle is 131
    // high. A widget too short for this gives height 0.
    const std::int64_t bottom = std::int64_t(height()) - std::max(0, GetRowHeights(L2GridStripRow)) - 1;
    const int rectHeight = ZorControl::ClampToInt(std::max<std::int64_t>(0, bottom - from.top()));
    return QRect(from.left(), from.top(), from.width(), rectHeight);
}

void TStringgridL2::InvalidateBillDrawImmediatel() { viewport()->update(BillDrawRect()); }

// ---- drawing

void TStringgridL2::DrawPanelCell(int col, int row, const QRect& rect)
{
    QPainter& canvas = Canvas();
    // The tab area's cells the base painted or cleared.
    QRect area;
    // Filling a tab-area cell here would wipe out what the base has just drawn in it.
    if (!CheckTabClientArean(col, row, area))
        canvas.fillRect(rect, ZorControl::colorOf(PanelColor()));
    // The frame comes after the background and before the content, so a content spanning several
    // cells is painted over the frames inside it.
    DrawFrame(col, row, rect);
    if (row == L2GridHeaderRow)
        DrawHeader(col, rect);
    else if (col == 0)
        DrawLeftCell(row, rect);
    else
        DrawRightCell(row, rect);
}

void TStringgridL2::DrawFrame(int col, int row, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const QColor border = ZorControl::colorOf(Colors().Border);
    // Left lines also separate the columns. The header's right cell goes without one, so name and
    // code read as a single row.
    if (col != 1 || row != L2GridHeaderRow)
        canvas.fillRect(rect.left(), rect.top(), 1, rect.height(), border);
    if (col == 1)
        canvas.fillRect(rect.right(), rect.top(), 1, rect.height(), border);
    if (StringgridL2BottomLine(col, row))
        canvas.fillRect(rect.left(), rect.bottom(), rect.width(), 1, border);
}

void TStringgridL2::DrawHeader(int col, const QRect& rect)
{
    TPanelHeader header(Canvas(), *this);
    if (col == 1) {
        header.DrawCode(rect, true);
        return;
    }
    // The hover state affects this cell alone, which is why hover changes repaint cell (0, 0) and
    // not the whole header.
    header.DrawIcons(false, headerHover_);
    header.DrawName(rect, true);
}

void TStringgridL2::DrawLevels(int row)
{
    // Row 1 means the sell side; rows 2 and 3 both mean the buy side.
    const TBookSide side = row == L2GridBookRow ? TBookSide::Sell : TBookSide::Buy;
    QRect cell = LayoutCell(0, side == TBookSide::Sell ? L2GridBookRow : L2GridTitleRow);
    // Both sides get row 1's height. For the buy side, which starts at row 2, that is 206 pixels
    // from y 244 to the top of row 4 at 450.
    cell.setHeight(std::max(0, GetRowHeights(L2GridBookRow)));
    const TLevelsInput input{.book = OrderBookOf(*this),
                             .side = side,
                             .rate = GetRate(),
                             .preClose = PreClose(),
                             .priceDigits = PriceDecimals(),
                             .shortSet = false};
    TLevelsPainter levels(Canvas(), Colors(), PanelColor(), PoleImage());
    levels.Draw(input, TenLevels, cell, cell.left());
    levels.DrawDivider(cell);
    levels.DrawSideCaption(cell, side, L2GridSideCaptionSpacing);
}

void TStringgridL2::DrawLeftCell(int row, const QRect& rect)
{
    QPainter& canvas = Canvas();
    switch (row) {
    case L2GridBookRow: DrawLevels(row); break;
    case L2GridTitleRow:
    case L2GridTabAreaTopRow:
        // Row 3 paints the buy levels while it is on screen and row 2 stays empty; row 2 takes
        // over when row 3 is scrolled or cut off. Painting from row 2 in the normal case would let
        // row 3's background cover the lower levels.
        if (row == LowerRowShown(L2GridTitleRow, L2GridTabAreaTopRow))
            DrawLevels(row);
        break;
    case L2GridShortLineTitleRow: views_.PaintShortLineTitle(canvas, *this, rect, PanelColor()); break;
    case L2GridShortLineRow:
    case L2GridStripRow:
        // The strip's cell normally paints the list, since its own background would otherwise
        // cover what the list drew there. The rectangle passed is that of row 5 in either case.
        if (row == LowerRowShown(L2GridShortLineRow, L2GridStripRow))
            views_.PaintShortLines(canvas, *this, LayoutCell(0, L2GridShortLineRow));
        break;
    default: break;
    }
}

void TStringgridL2::DrawRightCell(int row, const QRect& rect)
{
    QPainter& canvas = Canvas();
    switch (row) {
    case L2GridBookRow:
        TL2QuoteTablePainter::Paint(canvas, rect, L2QuoteInputOf(*this, GetRate()), PriceDecimals(),
                                    Colors(), Form());
        break;
    case L2GridTitleRow: views_.PaintTitle(canvas, *this, rect, PanelColor()); break;
    case L2GridStripRow: views_.PaintStrip(canvas, *this, rect, PanelColor()); break;
    default:
        // The view covers the whole area: drawn once, after the frames of all its cells.
        if (row == LastTabAreaRow())
            views_.PaintTabArea(canvas, *this, {TabArea(), viewport()->height()}, PanelColor());
        break;
    }
}

// ---- mouse

bool TStringgridL2::MouseDown(QMouseEvent& event, bool doubleClick)
{
    // False means a handler freed the panel, so no member may be read after it.
    if (!TSGridExStockBase::MouseDown(event, doubleClick))
        return false;
    const QPoint at = event.position().toPoint();
    const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
    // A press outside the cells counts as handled, with the panel still alive.
    return cell.X < 0 || MouseDownAt(cell.X, cell.Y, at, doubleClick);
}

// Acts on a press by its cell and returns false once an owner's handler has freed the panel. Calls
// that can run such a handler are either returned directly or checked before anything else is
// touched. A cell without an action returns true.
bool TStringgridL2::MouseDownAt(int col, int row, const QPoint& at, bool doubleClick)
{
    // The title reacts to clicks just on the distribution tab.
    if (col == 1 && row == L2GridTitleRow && TabIndex() == L2DistributionTab) {
        if (!views_.ClickTitle(*this, *this, LayoutCell(col, row), at.x()))
            return false;
        InvalidateGrid();
        return true;
    }
    if (col == 0 && row == L2GridShortLineTitleRow)
        return views_.ClickShortLineTitle(*this, LayoutCell(col, row), at);
    if (col == 1 && row == L2GridStripRow)
        return ClickStrip(at.x());
    if (col == 0 && row == L2GridHeaderRow) {
        if (HideRect().contains(at))
            return FireOwnerEvent(*this, OnHideClick(), this);
        if (L1L2Rect().contains(at))
            return FireOwnerEvent(*this, OnChangeL1L2Click(), this);
        return true;
    }
    if (col == 0 && row == L2GridShortLineRow) {
        const TShortLinePress press = views_.PressShortLines(*this, LayoutCell(col, row), at, doubleClick);
        if (!press.alive)
            return false;
        // Scrolling changes just the list, so its two rows in the left column are repainted;
        // pressing an entry repaints the whole grid. A negative entry means none was hit.
        if (press.scrolled)
            viewport()->update(ShortLineListArea());
        else if (press.entry >= 0)
            InvalidateGrid();
    }
    return true;
}

bool TStringgridL2::ClickStrip(int x)
{
    // The repaints below use the panel, so they must wait for this answer.
    if (!views_.ClickStrip(*this, *this, LayoutCell(1, L2GridStripRow), x))
        return false;
    InvalidateCell(1, L2GridStripRow);
    if (Form().l2TabClickRepaintsTitle)
        InvalidateCell(1, L2GridTitleRow);
    return true;
}

void TStringgridL2::mouseMoveEvent(QMouseEvent* event)
{
    TSGridExStockBase::mouseMoveEvent(event);
    GuardedHandler(StringgridL2Unit, "MouseMove", [&] {
        const QPoint at = event->position().toPoint();
        const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
        // Stored before the header branch returns, so the views have the pointer's position
        // wherever it is in the grid.
        views_.SetHover(at);
        if (cell.X == 0 && cell.Y == L2GridHeaderRow) {
            HoverHeader(at);
            // Leaving here keeps the code below from resetting the cursor and hover state
            // HoverHeader has just set.
            return;
        }
        const bool overIcon = cell.X == 0 && cell.Y == L2GridShortLineTitleRow &&
                              views_.OverShortLineOptIcon(LayoutCell(0, L2GridShortLineTitleRow), at);
        viewport()->setCursor(overIcon ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Runs once after the pointer leaves the header cell, to take the highlight off the icon;
        // later moves find None and repaint nothing.
        if (headerHover_ != THeaderHot::None) {
            headerHover_ = THeaderHot::None;
            InvalidateCell(0, L2GridHeaderRow);
        }
        // Moves within the title or the strip repaint that cell each time, not just on entering
        // it, because what is under the pointer can change inside one cell.
        const bool hoverTitle = cell.X == 1 && cell.Y == L2GridTitleRow && TabIndex() == L2DistributionTab;
        if (hoverTitle || (cell.X == 1 && cell.Y == L2GridStripRow))
            InvalidateCell(cell.X, cell.Y);
    });
}

void TStringgridL2::HoverHeader(const QPoint& at)
{
    const THeaderHot hover = HideRect().contains(at)   ? THeaderHot::Hide
                             : L1L2Rect().contains(at) ? THeaderHot::LevelSwitch
                                                       : THeaderHot::None;
    viewport()->setCursor(hover == THeaderHot::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The cursor is set on each move, but the cell is repainted just when the pointer goes on or
    // off an icon or from one to the other.
    if (hover == headerHover_)
        return;
    headerHover_ = hover;
    InvalidateCell(0, L2GridHeaderRow);
}

void TStringgridL2::mouseReleaseEvent(QMouseEvent* event)
{
    TSGridExStockBase::mouseReleaseEvent(event);
    GuardedHandler(StringgridL2Unit, "MouseUp", [&] {
        const QPoint at = event->position().toPoint();
        const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
        if (cell.X != 0 || cell.Y != L2GridShortLineRow)
            return;
        views_.ReleaseShortLines();
        const QRect list = LayoutCell(0, L2GridShortLineRow);
        // Runs after the release is recorded. At the default heights this covers y 466 to 483 of
        // the left column.
        viewport()->update(list.left(), list.top(), list.width(), L2GridShortLineReleaseHeight);
    });
}

}  // namespace GraphKit::GridPanels
