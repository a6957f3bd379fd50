/*
 * Keeps the quote table's columns in display order, paints their titles and turns mouse actions
 * into resizes, moves and clicks. A press chooses between resizing and a possible click, mouse
 * moves may turn the click into a column move, and the release finishes the action and calls the
 * matching handler. The sort mark, the drag state and the handlers all refer to columns by index,
 * so whatever reorders or replaces columns_ has to adjust those indexes. The scroll offset is
 * limited by the column widths and is clamped again when they change.
 */
#include "SectorQuotes/header/QuoteHeader.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace SectorQuotes {

TQuoteHeader::TQuoteHeader(QWidget* parent) : classlib::TColumnHeader(parent)
{
    SetTransparent(false);
    // Without tracking, Qt sends moves only while a button is down, and the resize cursor would
    // not appear over an edge.
    setMouseTracking(true);
}

void TQuoteHeader::SetColumns(std::vector<TQuoteColumn> columns)
{
    columns_ = std::move(columns);
    // The sort mark and any drag in progress hold indexes into the old columns, so both are
    // dropped.
    sortedColumn_ = -1;
    sortState_ = TSortState::None;
    drag_ = TDrag::None;
    // The new columns may be narrower in total; setting the offset again pulls it back into range.
    SetLeftCoord(leftCoord_);
    update();
}

int TQuoteHeader::IndexOfName(const QString& name) const
{
    const auto found =
        std::find_if(columns_.begin(), columns_.end(), [&](const TQuoteColumn& c) { return c.Name == name; });
    return found == columns_.end() ? -1 : int(found - columns_.begin());
}

int TQuoteHeader::IndexOfCaption(const QString& caption) const
{
    // When two columns share a caption, the first one is returned.
    const auto found =
        std::find_if(columns_.begin(), columns_.end(), [&](const TQuoteColumn& c) { return c.Caption == caption; });
    return found == columns_.end() ? -1 : int(found - columns_.begin());
}

void TQuoteHeader::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // Guards against negative widths only. The column's MinWidth is applied by the mouse resize,
    // not here, so callers can go below it.
    columns_[std::size_t(column)].Width = std::max(width, 0);
    SetLeftCoord(leftCoord_);
    update();
}

void TQuoteHeader::ScaleWidths(long double factor)
{
    // Truncation loses fractions for good: 101 scaled by 0.5 gives 50, and 50 scaled by 2 gives
    // 100. MinWidth is not applied either.
    for (TQuoteColumn& column : columns_)
        column.Width = int(std::trunc(column.Width * factor));
    SetLeftCoord(leftCoord_);
    update();
}

int TQuoteHeader::VisibleCaptionedWidth() const
{
    int width = 0;
    for (const TQuoteColumn& column : columns_)
        if (column.Visible && !column.Caption.isEmpty())
            width += column.Width;
    return width;
}

int TQuoteHeader::FixedBandCount() const
{
    // Counts up to the first column outside the fixed band, so a fixed column placed after a
    // movable one would be treated as movable.
    const auto firstMovable = std::find_if(columns_.begin(), columns_.end(),
                                           [](const TQuoteColumn& c) { return c.Band != THeaderBand::Fixed; });
    return int(firstMovable - columns_.begin());
}

std::vector<THeaderColumn> TQuoteHeader::HeaderColumns() const
{
    std::vector<THeaderColumn> columns;
    columns.reserve(columns_.size());
    for (const TQuoteColumn& column : columns_)
        columns.push_back({column.Caption, column.Width, column.Band, column.Visible});
    return columns;
}

TQuoteHeader::TSortState TQuoteHeader::SortState(int column) const
{
    return column == sortedColumn_ ? sortState_ : TSortState::None;
}

void TQuoteHeader::SetSortState(int column, TSortState state)
{
    if (column < 0 || column >= ColumnCount())
        return;
    if (state == TSortState::None) {
        // Clearing a column that does not carry the mark leaves the mark of another column alone.
        if (column == sortedColumn_)
            ClearSortState();
        return;
    }
    sortedColumn_ = column;
    sortState_ = state;
    update();
}

void TQuoteHeader::ClearSortState()
{
    sortedColumn_ = -1;
    sortState_ = TSortState::None;
    update();
}

void TQuoteHeader::SetDrawSorted(bool value)
{
    drawSorted_ = value;
    update();
}

int TQuoteHeader::ScrollableBandWidth() const
{
    int width = 0;
    for (int col = FixedBandCount(); col < ColumnCount(); ++col)
        width += HeaderColWidth(col);
    return width;
}

int TQuoteHeader::ScrollableVisibleWidth() const
{
    int fixedWidth = 0;
    for (int col = 0; col < FixedBandCount(); ++col)
        fixedWidth += HeaderColWidth(col);
    // Becomes 0, not negative, when the fixed band is wider than the widget.
    return std::max(width() - fixedWidth, 0);
}

void TQuoteHeader::SetLeftCoord(int value)
{
    // With a movable band of 900 pixels and 600 visible, 300 are hidden, so 350 is cut to 300; a
    // band of 500 fits and gives 0.
    const int hidden = std::max(ScrollableBandWidth() - ScrollableVisibleWidth(), 0);
    leftCoord_ = std::clamp(value, 0, hidden);
    update();
}

int TQuoteHeader::LeftCoordOfScroll(int position, int maximum, int pageSize, int bandWidth, int visibleWidth)
{
    const int hidden = bandWidth - visibleWidth;
    const int range = maximum - pageSize;
    if (hidden <= 0 || range <= 0)
        return 0;
    // For maximum 110, page size 10, position 25, band 900 and view 600, the share is 25 / 100 and
    // the result 0.25 * 300 = 75. Dividing by maximum minus page size lets the last reachable
    // position show the end of the band.
    const double share = double(position) / range;
    return std::clamp(int(std::trunc(share * hidden)), 0, hidden);
}

void TQuoteHeader::SetBarPicture(const QImage& picture)
{
    barPicture_ = picture;
    update();
}

void TQuoteHeader::SetHeaderFont(const QFont& font)
{
    font_ = font;
    update();
}

void TQuoteHeader::SetFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void TQuoteHeader::SetHighlightColor(const QColor& color)
{
    highlightColor_ = color;
    update();
}

void TQuoteHeader::SetBandColor(const QColor& color)
{
    bandColor_ = color;
    update();
}

void TQuoteHeader::SetTitleLineColors(const std::array<QColor, 2>& colors)
{
    titleLineColors_ = colors;
    update();
}

void TQuoteHeader::SetSortPictures(const QImage& up, const QImage& down)
{
    sortUp_ = up;
    sortDown_ = down;
    update();
}

int TQuoteHeader::HeaderColWidth(int col) const
{
    const TQuoteColumn& column = columns_[std::size_t(col)];
    // A hidden column keeps its index and stored width but takes no room.
    return column.Visible ? column.Width : 0;
}

void TQuoteHeader::PaintBackground(QPainter& painter)
{
    // The colour goes first, so it remains wherever the picture does not reach.
    painter.fillRect(rect(), bandColor_);
    painter.drawImage(QPoint(0, 0), barPicture_);
}

// The title shows the bar's picture under it, so the header and the bar look
// as one; without a picture it takes the header colour.
void TQuoteHeader::DrawCell(int col, const QRect& rect)
{
    if (rect.width() <= 0)
        return;
    QPainter& canvas = Canvas();
    if (barPicture_.isNull())
        canvas.fillRect(rect, GetColor());
    else
        canvas.drawImage(rect.topLeft(), barPicture_, rect.adjusted(0, 0, 1, 1));
    const TQuoteColumn& column = columns_[std::size_t(col)];
    canvas.setFont(font_);
    canvas.setPen(fontColor_);
    const QString caption = canvas.fontMetrics().elidedText(column.Caption, Qt::ElideRight, rect.width());
    canvas.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    // One past the cell's last pixel, which QRect::right() would not give. A cell at x 100 with
    // width 80 has its two lines at 178 and 179.
    const int right = rect.x() + rect.width();
    canvas.setPen(titleLineColors_[0]);
    canvas.drawLine(right - 2, rect.top(), right - 2, rect.bottom());
    canvas.setPen(titleLineColors_[1]);
    canvas.drawLine(right - 1, rect.top(), right - 1, rect.bottom());
    drawSortPicture(col, rect);
}

void TQuoteHeader::drawSortPicture(int col, const QRect& rect)
{
    // Painting changes state here: the mark is removed, not merely left undrawn, so it does not
    // return when the connection does. The fields are reset directly because ClearSortState would
    // request another repaint from inside painting.
    if (columns_[std::size_t(col)].Caption == u"序号" || !online()) {
        if (col == sortedColumn_) {
            sortedColumn_ = -1;
            sortState_ = TSortState::None;
        }
        return;
    }
    if (!drawSorted_ || col != sortedColumn_ || sortState_ == TSortState::None)
        return;
    const QImage& picture = sortState_ == TSortState::Descending ? sortDown_ : sortUp_;
    if (picture.isNull())
        return;
    const int right = rect.x() + rect.width();
    // Takes the picture's upper rows, five fewer than the cell is high: a 22-pixel cell uses 17.
    // The arrow ends two pixels before the cell's right side and so leaves the title lines free.
    const QRect source(0, 0, picture.width(), std::max(rect.height() - 5, 0));
    Canvas().drawImage(QPoint(right - picture.width() - 2, rect.top()), picture, source);
}

void TQuoteHeader::paintEvent(QPaintEvent* event)
{
    // The base class draws the titles first; the drop marker painted before them would be covered.
    classlib::TColumnHeader::paintEvent(event);
    if (drag_ != TDrag::Moving)
        return;
    QPainter painter(this);
    painter.fillRect(QRect(dropMarkerX() - 1, 0, 2, height()), highlightColor_);
}

int TQuoteHeader::edgeAt(int x) const
{
    int found = -1;
    int nearest = EdgeGrip;
    const int fixedRight = width() - ScrollableVisibleWidth();
    for (const Cell& cell : Cells()) {
        const int right = cell.rect.x() + cell.rect.width();
        // Zero-width columns share an edge with their left neighbour and would be grabbed in its
        // place. Movable columns whose right edge has scrolled under the fixed band are left out
        // too, as that edge is not visible.
        if (cell.rect.width() <= 0 || (cell.col >= FixedBandCount() && right <= fixedRight))
            continue;
        // On equal distance the later column wins: with edges at 100 and 104, x 102 grabs the one
        // at 104.
        if (const int distance = std::abs(x - right); distance <= nearest) {
            nearest = distance;
            found = cell.col;
        }
    }
    return found;
}

int TQuoteHeader::dropIndex(int from, int x) const
{
    const bool fixed = columns_[std::size_t(from)].Band == THeaderBand::Fixed;
    const int first = fixed ? 0 : FixedBandCount();
    const int last = fixed ? FixedBandCount() - 1 : ColumnCount() - 1;
    int target = ColumnAt(x);
    if (target < 0)
        target = x < 0 ? first : last;
    // Keeps the column in its band, so the fixed columns stay in front as FixedBandCount expects.
    // With 3 fixed columns of 10, column 5 dropped on column 1 goes to 3, and column 0 dropped on
    // column 6 goes to 2.
    return std::clamp(target, first, last);
}

void TQuoteHeader::moveColumn(int from, int to)
{
    TQuoteColumn column = std::move(columns_[std::size_t(from)]);
    columns_.erase(columns_.begin() + from);
    // The index `to` is the final position, counted after the removal, so it needs no correction.
    // Moving 2 to 5 shifts columns 3 to 5 down by one, and a mark on 4 follows to 3; moving 5 to 2
    // shifts 2 to 4 up, and a mark on 3 follows to 4.
    columns_.insert(columns_.begin() + to, std::move(column));
    if (sortedColumn_ == from)
        sortedColumn_ = to;
    else if (sortedColumn_ >= 0 && from < sortedColumn_ && sortedColumn_ <= to)
        --sortedColumn_;
    else if (sortedColumn_ >= 0 && to <= sortedColumn_ && sortedColumn_ < from)
        ++sortedColumn_;
}

// The edge of the cell the dragged column would take: its left edge when
// moving left, its right edge when moving right.
int TQuoteHeader::dropMarkerX() const
{
    // The same rule as on release, so the marker shows where the column will really land.
    const int to = dropIndex(dragColumn_, dragX_);
    for (const Cell& cell : Cells())
        if (cell.col == to)
            return to <= dragColumn_ ? cell.rect.x() : cell.rect.x() + cell.rect.width();
    return 0;
}

// The header keeps its mouse events: a press on a title never reaches the
// form or the table below it.
void TQuoteHeader::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->position().toPoint().x();
    pressX_ = dragX_ = x;
    // Edges are tested before titles, so a press within EdgeGrip of an edge resizes and does not
    // count as a click.
    if (const int edge = edgeAt(x); edge >= 0) {
        drag_ = TDrag::Resizing;
        dragColumn_ = edge;
        startWidth_ = columns_[std::size_t(edge)].Width;
        return;
    }
    dragColumn_ = ColumnAt(x);
    drag_ = dragColumn_ >= 0 ? TDrag::Pressed : TDrag::None;
}

void TQuoteHeader::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const int x = event->position().toPoint().x();
    dragX_ = x;
    switch (drag_) {
    case TDrag::None:
        setCursor(edgeAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    case TDrag::Resizing: {
        const TQuoteColumn& column = columns_[std::size_t(dragColumn_)];
        // Measured from the press, not from the previous move, so the edge stays with the mouse
        // after hitting the minimum. Start width 100 pressed at 250 gives 80 at x 230, and
        // MinWidth at x 150.
        SetColumnWidth(dragColumn_, std::max(startWidth_ + x - pressX_, column.MinWidth));
        return;
    }
    case TDrag::Pressed:
        // Below Qt's drag distance the press can still become a click; once Moving, it no longer
        // can, even if the mouse returns.
        if (std::abs(x - pressX_) < QApplication::startDragDistance())
            return;
        drag_ = TDrag::Moving;
        break;
    case TDrag::Moving:
        break;
    }
    update();
}

void TQuoteHeader::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // The state is reset before any handler runs, so a handler that replaces the columns or
    // repaints finds no drag in progress.
    const TDrag drag = std::exchange(drag_, TDrag::None);
    const int x = event->position().toPoint().x();
    switch (drag) {
    case TDrag::None:
        return;
    case TDrag::Resizing:
        // Reported once at the end, and not when the width is back at its starting value.
        if (columns_[std::size_t(dragColumn_)].Width != startWidth_ && onChangedColumnsWidth_)
            onChangedColumnsWidth_();
        return;
    case TDrag::Pressed:
        // A click needs the release inside the header and over the title that was pressed.
        if (rect().contains(event->position().toPoint()) && ColumnAt(x) == dragColumn_ && onColumnClick_)
            onColumnClick_(dragColumn_);
        return;
    case TDrag::Moving: {
        // Needed even when the column stays in place, since the drop marker has to disappear.
        update();
        const int to = dropIndex(dragColumn_, x);
        if (to == dragColumn_)
            return;
        moveColumn(dragColumn_, to);
        if (onHeaderMoved_)
            onHeaderMoved_();
        return;
    }
    }
}

}  // namespace SectorQuotes
