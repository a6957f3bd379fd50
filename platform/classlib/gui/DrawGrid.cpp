/*
 * Lays out, scrolls and paints a table of cells and tracks its current cell and selection. The
 * horizontal and vertical directions share one layout routine, Axis, which is built afresh from
 * the grid's fields when spans, scroll limits or visible counts are needed. Setters store a value,
 * then refresh the scroll bars and request a repaint. Scrolling by the user or by code goes
 * through MoveTopLeft, which keeps the first cell in range, and mouse and keyboard input ends in
 * MoveCurrent, where a handler can refuse the move. Painting computes the spans once and passes
 * them to the line and cell drawing.
 */
#include "classlib/gui/DrawGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace classlib {

const char* const SGridIndexOutOfRange = "Grid index out of range";
const char* const SFixedColTooBig = "Fixed column count must be less than column count";
const char* const SFixedRowTooBig = "Fixed row count must be less than row count";

// One direction of the grid: the fixed cells, then the scrolling ones from the
// first on screen, each followed by a grid line.
struct TDrawGrid::Axis {
    // The numbers below are copied when the axis is built, while cell sizes are read through this
    // pointer. An Axis kept across a change of counts or scrolling would mix old and new values,
    // so build a new one after such a change.
    const TDrawGrid* grid;
    bool isColumns;
    int count;
    int fixed;
    int first;
    int lineWidth;
    int extent;

    // Sizes come from the virtual getters, so a subclass that overrides them changes layout,
    // scroll limits and hit testing together.
    int size(int index) const { return isColumns ? grid->GetColWidths(index) : grid->GetRowHeights(index); }
    // The room a cell takes with its line; a hidden cell takes none.
    int pitch(int index) const
    {
        const int s = size(index);
        return s > 0 ? s + lineWidth : 0;
    }

    // Spans run until one starts at or past the extent, so the last may be cut off by the edge.
    // With sizes of 64, a line of 1, one fixed cell, first 3 and extent 150, the result is cell 0
    // at 0, cell 3 at 65 and cell 4 at 130. Hidden cells get no span, so indexes can have gaps.
    std::vector<Span> visible() const
    {
        std::vector<Span> spans;
        int pos = 0;
        auto take = [&](int index) {
            const int s = size(index);
            if (s <= 0)
                return;
            spans.push_back({index, pos, s});
            pos += s + lineWidth;
        };
        for (int i = 0; i < fixed && pos < extent; ++i)
            take(i);
        // Starting no lower than fixed keeps a fixed cell from being laid out twice.
        for (int i = std::max(first, fixed); i < count && pos < extent; ++i)
            take(i);
        return spans;
    }

    int fixedExtent() const
    {
        int total = 0;
        for (int i = 0; i < fixed; ++i)
            total += pitch(i);
        return total;
    }

    // The largest first cell from which the cells up to index fit on screen.
    int firstShowing(int index) const
    {
        if (index < fixed || index >= count)
            return std::max(first, fixed);
        // The line after the last cell may fall off screen, hence the added line width. With
        // extent 259, one fixed cell and pitches of 65, the room is 259 - 65 + 1 = 195, just
        // enough for three cells, so index 9 gives 7.
        const int room = extent - fixedExtent() + lineWidth;
        // The cell itself counts even when it is larger than the room, so the result is never
        // beyond index.
        int result = index;
        int used = pitch(index);
        for (int i = index - 1; i >= fixed; --i) {
            if (used + pitch(i) > room)
                break;
            used += pitch(i);
            result = i;
        }
        return result;
    }

    int maxFirst() const { return count <= fixed ? fixed : firstShowing(count - 1); }

    // The first cell after scrolling the least that brings index wholly on screen.
    int firstToShow(int index) const
    {
        if (index < fixed || index >= count)
            return first;
        // A cell before the first becomes the first; one further on moves the first forward just
        // far enough. With first 3, index 2 gives 2, index 9 with firstShowing 7 gives 7, and
        // index 5 with firstShowing 3 stays at 3.
        return index < first ? index : std::max(first, firstShowing(index));
    }

    // The scrolling cells from the first that are wholly on screen.
    int wholeCount() const
    {
        int pos = fixedExtent();
        int result = 0;
        for (int i = std::max(first, fixed); i < count; ++i) {
            const int s = size(i);
            if (s <= 0)
                continue;
            // The test leaves out the trailing line, in step with firstShowing: a cell is whole
            // even if its line is cut off.
            if (pos + s > extent)
                break;
            pos += s + lineWidth;
            ++result;
        }
        return result;
    }
};

namespace {

// An empty vector means that the default size applies throughout, and it stays empty here. A
// filled one has exactly one entry per cell, which sizeAt relies on when it indexes.
std::vector<int> sizedTo(std::vector<int> sizes, int count, int fill)
{
    if (!sizes.empty())
        sizes.resize(static_cast<std::size_t>(count), fill);
    return sizes;
}

int sizeAt(const std::vector<int>& sizes, int index, int count, int fallback)
{
    // An index outside the counts yields 0, which the layout treats as a hidden cell.
    if (index < 0 || index >= count)
        return 0;
    return sizes.empty() ? fallback : sizes[static_cast<std::size_t>(index)];
}

// The result points into the caller's vector and is valid only as long as that vector lives
// unchanged.
const TDrawGrid::Span* findSpan(const std::vector<TDrawGrid::Span>& spans, int index)
{
    const auto found =
        std::find_if(spans.begin(), spans.end(), [index](const TDrawGrid::Span& s) { return s.index == index; });
    return found == spans.end() ? nullptr : &*found;
}

const TDrawGrid::Span* spanAt(const std::vector<TDrawGrid::Span>& spans, int pos)
{
    const auto found = std::find_if(spans.begin(), spans.end(), [pos](const TDrawGrid::Span& s) {
        // The interval excludes its end, so a position on a grid line belongs to no cell. A span
        // of start 65 and size 64 holds 65 to 128, and 129 is its line.
        return pos >= s.start && pos < s.start + s.size;
    });
    return found == spans.end() ? nullptr : &*found;
}

// The current cell may lie on either side of the anchor, so the corners are sorted here.
TGridRect spanning(const TGridCoord& a, const TGridCoord& b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

}  // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    color_ = palette().color(QPalette::Base);
    fixedColor_ = palette().color(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the viewport before a paint, so Paint has to fill the space beyond the
    // cells itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollBars();
}

TDrawGrid::~TDrawGrid() = default;

TDrawGrid::Axis TDrawGrid::columns() const
{
    return {this, true, colCount_, fixedCols_, topLeft_.X, horzLineWidth(), viewport()->width()};
}

TDrawGrid::Axis TDrawGrid::rows() const
{
    return {this, false, rowCount_, fixedRows_, topLeft_.Y, vertLineWidth(), viewport()->height()};
}

int TDrawGrid::horzLineWidth() const
{
    // This is the room a line takes horizontally, so the options for vertical lines decide it.
    // Either option reserves it for fixed and scrolling columns alike, which keeps one pitch rule
    // for the whole axis.
    return options_ & (goFixedVertLine | goVertLine) ? gridLineWidth_ : 0;
}

int TDrawGrid::vertLineWidth() const
{
    return options_ & (goFixedHorzLine | goHorzLine) ? gridLineWidth_ : 0;
}

// ---- counts ----

void TDrawGrid::SetColCount(int value)
{
    if (value == colCount_)
        return;
    value = std::max(value, 1);
    // One scrolling column has to remain: going from 5 columns with 3 fixed to 2 columns leaves 1
    // fixed, and a single column leaves none.
    if (value <= fixedCols_)
        fixedCols_ = value - 1;
    ChangeSize(value, rowCount_);
    // Row selection reaches to the last column, whose index is known only once ChangeSize has
    // stored the new count.
    if (options_ & goRowSelect)
        anchor_.X = colCount_ - 1;
}

void TDrawGrid::SetRowCount(int value)
{
    if (value == rowCount_)
        return;
    value = std::max(value, 1);
    if (value <= fixedRows_)
        fixedRows_ = value - 1;
    ChangeSize(colCount_, value);
}

void TDrawGrid::SetFixedCols(int value)
{
    if (value == fixedCols_)
        return;
    // Both checks come before the first assignment, so a refused value leaves the grid as it was.
    if (value < 0)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (value >= colCount_)
        throw EInvalidGridOperation(SFixedColTooBig);
    fixedCols_ = value;
    // A new fixed count also resets the current cell, the selection and the scroll position to the
    // first scrolling cell.
    InitializeGrid();
    InvalidateGrid();
}

void TDrawGrid::SetFixedRows(int value)
{
    if (value == fixedRows_)
        return;
    if (value < 0)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    if (value >= rowCount_)
        throw EInvalidGridOperation(SFixedRowTooBig);
    fixedRows_ = value;
    InitializeGrid();
    InvalidateGrid();
}

void TDrawGrid::StoreCounts(int colCount, int rowCount)
{
    // Cells added to a filled vector take the default size in force now; later changes of the
    // default clear the vector anyway.
    colWidths_ = sizedTo(std::move(colWidths_), colCount, defaultColWidth_);
    rowHeights_ = sizedTo(std::move(rowHeights_), rowCount, defaultRowHeight_);
    colCount_ = colCount;
    rowCount_ = rowCount;
}

void TDrawGrid::StoreFixed(int fixedCols, int fixedRows)
{
    fixedCols_ = fixedCols;
    fixedRows_ = fixedRows;
}

void TDrawGrid::ChangeSize(int newColCount, int newRowCount)
{
    // The counts have to be stored first, since the fixed counts, the clamped cells and the scroll
    // limits below are worked out from them.
    StoreCounts(newColCount, newRowCount);
    StoreFixed(std::min(fixedCols_, colCount_), std::min(fixedRows_, rowCount_));
    auto clamp = [this](TGridCoord cell) {
        // The inner maximum keeps a count of 0 from producing position -1.
        return TGridCoord{std::min(cell.X, std::max(colCount_ - 1, 0)), std::min(cell.Y, std::max(rowCount_ - 1, 0))};
    };
    current_ = clamp(current_);
    anchor_ = clamp(anchor_);
    MoveTopLeft(topLeft_.X, topLeft_.Y);
    // Needed even after MoveTopLeft, which returns early when the first cell stays put although
    // the scroll range has changed with the counts.
    UpdateScrollBars();
    InvalidateGrid();
}

void TDrawGrid::InitializeGrid()
{
    // The cell is set directly, not through MoveCurrent, so OnSelectCell is not asked and cannot
    // refuse the reset.
    current_ = anchor_ = {fixedCols_, fixedRows_};
    if (options_ & goRowSelect)
        anchor_.X = colCount_ - 1;
    MoveTopLeft(fixedCols_, fixedRows_);
    UpdateScrollBars();
}

// ---- sizes ----

void TDrawGrid::SetDefaultColWidth(int value)
{
    defaultColWidth_ = value;
    // Dropping the individual widths is what gives the columns the new default, as an empty vector
    // falls back to it.
    colWidths_.clear();
    UpdateScrollBars();
    InvalidateGrid();
    ColWidthsChanged();
}

void TDrawGrid::SetDefaultRowHeight(int value)
{
    defaultRowHeight_ = value;
    rowHeights_.clear();
    UpdateScrollBars();
    InvalidateGrid();
    RowHeightsChanged();
}

int TDrawGrid::GetColWidths(int index) const
{
    return sizeAt(colWidths_, index, colCount_, defaultColWidth_);
}

int TDrawGrid::GetRowHeights(int index) const
{
    return sizeAt(rowHeights_, index, rowCount_, defaultRowHeight_);
}

void TDrawGrid::SetColWidths(int index, int value)
{
    if (index < 0 || index >= colCount_)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    // The old width has to be read before the vector is written. ColWidthsChanged runs only on a
    // real change, while the repaint is requested either way.
    const bool changed = value != GetColWidths(index);
    // The first individual width turns the shared default into one stored entry per column.
    if (colWidths_.empty())
        colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
    colWidths_[static_cast<std::size_t>(index)] = value;
    UpdateScrollBars();
    InvalidateGrid();
    if (changed)
        ColWidthsChanged();
}

void TDrawGrid::SetRowHeights(int index, int value)
{
    if (index < 0 || index >= rowCount_)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    const bool changed = value != GetRowHeights(index);
    if (rowHeights_.empty())
        rowHeights_.assign(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
    rowHeights_[static_cast<std::size_t>(index)] = value;
    UpdateScrollBars();
    InvalidateGrid();
    if (changed)
        RowHeightsChanged();
}

void TDrawGrid::SetGridLineWidth(int value)
{
    gridLineWidth_ = std::max(value, 0);
    UpdateScrollBars();
    InvalidateGrid();
}

void TDrawGrid::SetOptions(TGridOptions value)
{
    options_ = value;
    if (options_ & goRowSelect)
        anchor_.X = colCount_ - 1;
    UpdateScrollBars();
    InvalidateGrid();
}

void TDrawGrid::SetDefaultDrawing(bool value)
{
    defaultDrawing_ = value;
    InvalidateGrid();
}

void TDrawGrid::SetColor(const QColor& value)
{
    color_ = value;
    InvalidateGrid();
}

void TDrawGrid::SetFixedColor(const QColor& value)
{
    fixedColor_ = value;
    InvalidateGrid();
}

// ---- scrolling ----

void TDrawGrid::SetTopRow(int value)
{
    MoveTopLeft(topLeft_.X, value);
}

void TDrawGrid::SetLeftCol(int value)
{
    MoveTopLeft(value, topLeft_.Y);
}

int TDrawGrid::MaxTopRow() const
{
    return rows().maxFirst();
}

int TDrawGrid::MaxLeftCol() const
{
    return columns().maxFirst();
}

void TDrawGrid::MoveTopLeft(int leftCol, int topRow)
{
    // std::clamp needs a lower bound no greater than the upper one, hence the inner maximum. With
    // one fixed row and a MaxTopRow of 7, asking for row 100 gives 7 and asking for row 0 gives 1.
    const TGridCoord wanted{std::clamp(leftCol, fixedCols_, std::max(MaxLeftCol(), fixedCols_)),
                            std::clamp(topRow, fixedRows_, std::max(MaxTopRow(), fixedRows_))};
    // Leaving here when nothing moves means that TopLeftChanged reports real changes only.
    if (wanted == topLeft_)
        return;
    topLeft_ = wanted;
    UpdateScrollBars();
    InvalidateGrid();
    TopLeftChanged();
}

void TDrawGrid::TopLeftChanged()
{
    // The handler is copied first, so one that replaces OnTopLeftChanged while running does not
    // destroy the function being executed.
    if (const auto handler = onTopLeftChanged_)
        handler(this);
}

void TDrawGrid::UpdateScrollBars()
{
    // Setting a range or value can make Qt call scrollContentsBy at once. Without the flag, that
    // call would read one bar already updated and the other still old, and scroll the grid to the
    // mixture.
    syncingScrollBars_ = true;
    const Axis cols = columns();
    const Axis rowAxis = rows();
    // The bars count in cell indexes, not pixels: their value is the first scrolling cell and
    // their page the number of cells wholly on screen, at least 1.
    horizontalScrollBar()->setRange(fixedCols_, std::max(cols.maxFirst(), fixedCols_));
    horizontalScrollBar()->setPageStep(std::max(cols.wholeCount(), 1));
    horizontalScrollBar()->setValue(topLeft_.X);
    verticalScrollBar()->setRange(fixedRows_, std::max(rowAxis.maxFirst(), fixedRows_));
    verticalScrollBar()->setPageStep(std::max(rowAxis.wholeCount(), 1));
    verticalScrollBar()->setValue(topLeft_.Y);
    syncingScrollBars_ = false;
}

void TDrawGrid::scrollContentsBy(int, int)
{
    // The pixel distances are ignored because the bars hold the target cell; MoveTopLeft then
    // repaints the viewport instead of shifting its content.
    if (!syncingScrollBars_)
        MoveTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TDrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A larger viewport lowers the largest first cell, so the old position is clamped again: if
    // MaxTopRow falls from 7 to 5, top row 7 becomes 5. The bars are refreshed afterwards in any
    // case, since the page size may differ although the first cell does not.
    MoveTopLeft(topLeft_.X, topLeft_.Y);
    UpdateScrollBars();
}

// ---- geometry ----

int TDrawGrid::VisibleRowCount() const
{
    return rows().wholeCount();
}

int TDrawGrid::VisibleColCount() const
{
    return columns().wholeCount();
}

QRect TDrawGrid::CellRect(int col, int row) const
{
    const auto colSpans = columns().visible();
    const auto rowSpans = rows().visible();
    const Span* c = findSpan(colSpans, col);
    const Span* r = findSpan(rowSpans, row);
    if (!c || !r)
        return {};
    // A cell cut off by the viewport's edge still gets its full rectangle, which is why
    // IsCellVisible also tests containment.
    return {c->start, r->start, c->size, r->size};
}

TGridCoord TDrawGrid::MouseToCell(int x, int y) const
{
    const auto colSpans = columns().visible();
    const auto rowSpans = rows().visible();
    const Span* c = spanAt(colSpans, x);
    const Span* r = spanAt(rowSpans, y);
    // Column and row are looked up separately, so a point below the last row can give (2, -1).
    // Callers have to check both parts.
    return {c ? c->index : -1, r ? r->index : -1};
}

bool TDrawGrid::IsCellVisible(const TGridCoord& cell) const
{
    const QRect rect = CellRect(cell.X, cell.Y);
    return !rect.isEmpty() && viewport()->rect().contains(rect);
}

// ---- current cell and selection ----

TGridRect TDrawGrid::GetSelection() const
{
    return spanning(current_, anchor_);
}

void TDrawGrid::SetCol(int value)
{
    MoveCurrent(value, current_.Y, true, true);
}

void TDrawGrid::SetRow(int value)
{
    MoveCurrent(current_.X, value, true, true);
}

bool TDrawGrid::SelectCell(int col, int row)
{
    // Without a handler the move is allowed; a handler refuses it by clearing the flag.
    bool canSelect = true;
    if (const auto handler = onSelectCell_)
        handler(this, col, row, canSelect);
    return canSelect;
}

void TDrawGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        throw EInvalidGridOperation(SGridIndexOutOfRange);
    // The handler is asked with the requested column, before row selection replaces it, and a
    // refusal leaves the current cell, anchor and scroll position unchanged.
    if (!SelectCell(col, row))
        return;
    current_ = {col, row};
    // Without goRangeSelect the anchor follows the current cell whatever the caller passed, so the
    // selection stays a single cell, or a single row with goRowSelect.
    if (moveAnchor || !(options_ & goRangeSelect))
        anchor_ = current_;
    // With 5 columns and 1 fixed, moving to column 3 of row 2 stores current (1, 2) and anchor
    // column 4, so the selection covers columns 1 to 4. The anchor's row is kept, which lets a
    // range of rows be selected.
    if (options_ & goRowSelect) {
        current_.X = fixedCols_;
        anchor_.X = colCount_ - 1;
    }
    if (show)
        ClampInView(current_);
    InvalidateGrid();
}

void TDrawGrid::ClampInView(const TGridCoord& cell)
{
    // A direction in which the cell is fixed or already whole keeps its first cell, so the grid
    // scrolls only where needed.
    if (!IsCellVisible(cell))
        MoveTopLeft(LeftColShowing(cell.X), TopRowShowing(cell.Y));
}

int TDrawGrid::TopRowShowing(int row) const
{
    return rows().firstToShow(row);
}

int TDrawGrid::LeftColShowing(int col) const
{
    return columns().firstToShow(col);
}

void TDrawGrid::InvalidateCell(int col, int row)
{
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void TDrawGrid::InvalidateGrid()
{
    viewport()->update();
}

// ---- painting ----

void TDrawGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    PaintTo(painter);
}

void TDrawGrid::PaintTo(QPainter& painter)
{
    // The previous painter is kept and put back by Restore, even when drawing throws. A PaintTo
    // call made during another paint therefore hands the outer painter back to Canvas().
    QPainter* const outer = std::exchange(canvas_, &painter);
    struct Restore {
        QPainter*& canvas;
        QPainter* outer;
        ~Restore() { canvas = outer; }
    } restore{canvas_, outer};
    Paint(painter);
}

void TDrawGrid::Paint(QPainter& painter)
{
    const auto colSpans = columns().visible();
    const auto rowSpans = rows().visible();
    const int right = colSpans.empty() ? 0 : colSpans.back().start + colSpans.back().size + horzLineWidth();
    const int bottom = rowSpans.empty() ? 0 : rowSpans.back().start + rowSpans.back().size + vertLineWidth();
    const QRect area = viewport()->rect();
    // The first strip takes the full height to the right of the cells, the second just the part
    // below them. With no spans both edges are 0 and the first strip covers the viewport.
    painter.fillRect(QRect(right, 0, area.width() - right, area.height()), color_);
    painter.fillRect(QRect(0, bottom, right, area.height() - bottom), color_);
    drawGridLines(painter, colSpans, rowSpans);
    drawCells(painter, colSpans, rowSpans);
}

QColor TDrawGrid::lineColor() const
{
    // The usual light grey would vanish on a background of the same grey, so a darker one is used
    // there.
    return color_ == QColor(192, 192, 192) ? QColor(128, 128, 128) : QColor(192, 192, 192);
}

void TDrawGrid::drawGridLines(QPainter& painter, const std::vector<Span>& colSpans,
                              const std::vector<Span>& rowSpans) const
{
    // The back() calls below need at least one span in each direction.
    if (colSpans.empty() || rowSpans.empty())
        return;
    const int hLine = horzLineWidth();
    const int vLine = vertLineWidth();
    const int right = colSpans.back().start + colSpans.back().size + hLine;
    const int bottom = rowSpans.back().start + rowSpans.back().size + vLine;
    const auto firstScrolling = [](const std::vector<Span>& spans, int fixed) {
        const auto it = std::find_if(spans.begin(), spans.end(), [fixed](const Span& s) { return s.index >= fixed; });
        // A start is never negative, so -1 can stand for no scrolling cell on screen; the fixed
        // band then reaches to the end of the cells.
        return it == spans.end() ? -1 : it->start;
    };
    const int fixedRight = [&] {
        const int x = firstScrolling(colSpans, fixedCols_);
        return x < 0 ? right : x;
    }();
    const int fixedBottom = [&] {
        const int y = firstScrolling(rowSpans, fixedRows_);
        return y < 0 ? bottom : y;
    }();
    const QColor fixedLine(Qt::black);
    const QColor line = lineColor();
    if (hLine > 0) {
        for (const Span& c : colSpans) {
            const int x = c.start + c.size;
            const bool fixedCol = c.index < fixedCols_;
            // Each vertical line is drawn in two parts: across the fixed rows it depends on
            // goFixedVertLine, and below them on the option for its own column. Horizontal lines
            // are drawn afterwards and so cover the crossings.
            if (options_ & goFixedVertLine)
                painter.fillRect(x, 0, hLine, fixedBottom, fixedLine);
            if (fixedCol ? bool(options_ & goFixedVertLine) : bool(options_ & goVertLine))
                painter.fillRect(x, fixedBottom, hLine, bottom - fixedBottom, fixedCol ? fixedLine : line);
        }
    }
    if (vLine > 0) {
        for (const Span& r : rowSpans) {
            const int y = r.start + r.size;
            const bool fixedRow = r.index < fixedRows_;
            if (options_ & goFixedHorzLine)
                painter.fillRect(0, y, fixedRight, vLine, fixedLine);
            if (fixedRow ? bool(options_ & goFixedHorzLine) : bool(options_ & goHorzLine))
                painter.fillRect(fixedRight, y, right - fixedRight, vLine, fixedRow ? fixedLine : line);
        }
    }
}

TGridDrawState TDrawGrid::stateOf(int col, int row, const TGridRect& selection) const
{
    // A fixed cell carries no other state, so it is not highlighted even if the selection were to
    // include it.
    if (col < fixedCols_ || row < fixedRows_)
        return gdFixed;
    TGridDrawState state;
    if (selection.Contains(col, row))
        state |= gdSelected;
    if (col == current_.X && row == current_.Y && hasFocus())
        state |= gdFocused;
    return state;
}

void TDrawGrid::drawCells(QPainter& painter, const std::vector<Span>& colSpans, const std::vector<Span>& rowSpans)
{
    const TGridRect selection = GetSelection();
    const bool highlightFocused = bool(options_ & (goDrawFocusSelected | goRowSelect));
    const QColor text = palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::HighlightedText);
    const bool fixedLines = bool(options_ & (goFixedVertLine | goFixedHorzLine));
    for (const Span& r : rowSpans) {
        for (const Span& c : colSpans) {
            const QRect rect(c.start, r.start, c.size, r.size);
            const TGridDrawState state = stateOf(c.index, r.index, selection);
            if (defaultDrawing_) {
                // The focused cell normally keeps the plain background, which sets it apart within
                // the selection. Of three selected cells two are highlighted while the grid has
                // focus, and all three once it loses it.
                const bool highlighted =
                    (state & gdSelected) && (!(state & gdFocused) || highlightFocused);
                painter.fillRect(rect, state & gdFixed ? fixedColor_ : highlighted ? highlight : color_);
                painter.setPen(highlighted ? highlightText : text);
            }
            // With default drawing off nothing has filled the cell yet, so the handler has to
            // paint its background too. Edges and focus frame come after this call to lie on top
            // of what it drew.
            DrawCell(c.index, r.index, rect, state);
            if (defaultDrawing_ && (state & gdFixed) && fixedLines)
                drawFixedEdges(painter, rect);
            if (defaultDrawing_ && (state & gdFocused) && !(options_ & goRowSelect)) {
                painter.setPen(QPen(text, 1, Qt::DotLine));
                // A brush left behind by the handler would otherwise fill the cell along with the
                // frame.
                painter.setBrush(Qt::NoBrush);
                // drawRect with a one pixel pen covers one pixel more than the given width and
                // height, so the rectangle is shrunk to stay within the cell.
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void TDrawGrid::drawFixedEdges(QPainter& painter, const QRect& rect) const
{
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, light);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), light);
    // QRect's bottom() and right() are the last pixels inside, so the edges stay within the cell.
    // The dark ones come last and take the two shared corners.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, dark);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), dark);
}

void TDrawGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    // The handler is used in place, not copied as for the other events, so it must not replace
    // OnDrawCell while it runs.
    if (const auto& handler = onDrawCell_)
        handler(this, col, row, rect, state);
}

// ---- input ----

void TDrawGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TGridCoord cell = MouseToCell(at.x(), at.y());
    // The -1 for no cell also fails this test, so clicks on fixed cells, grid lines and empty
    // space leave the current cell alone.
    if (cell.X >= fixedCols_ && cell.Y >= fixedRows_) {
        const bool extend = (event->modifiers() & Qt::ShiftModifier) && (options_ & goRangeSelect);
        MoveCurrent(cell.X, cell.Y, !extend, true);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TDrawGrid::moveBy(int dCol, int dRow)
{
    // Without a scrolling cell the clamps below would get a lower bound above the upper one.
    if (colCount_ <= fixedCols_ || rowCount_ <= fixedRows_)
        return;
    // Steps past an edge stop at the last cell instead of making MoveCurrent throw; OnSelectCell
    // is still asked about that cell again.
    const int col = std::clamp(current_.X + dCol, fixedCols_, colCount_ - 1);
    const int row = std::clamp(current_.Y + dRow, fixedRows_, rowCount_ - 1);
    MoveCurrent(col, row, true, true);
}

void TDrawGrid::keyPressEvent(QKeyEvent* event)
{
    // At least one row, so the page keys still move when no row fits wholly on screen.
    const int page = std::max(VisibleRowCount(), 1);
    switch (event->key()) {
    case Qt::Key_Up: moveBy(0, -1); break;
    case Qt::Key_Down: moveBy(0, 1); break;
    case Qt::Key_Left: moveBy(-1, 0); break;
    case Qt::Key_Right: moveBy(1, 0); break;
    case Qt::Key_PageUp: moveBy(0, -page); break;
    case Qt::Key_PageDown: moveBy(0, page); break;
    // Other keys are left to the base class, and the return keeps them from being accepted here.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace classlib
