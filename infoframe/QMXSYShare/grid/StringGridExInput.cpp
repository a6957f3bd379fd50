#include "QMXSYShare/grid/StringGridEx.h"

#include "GraphKit/gridbase/WheelNotches.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Pictures.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace QMXSYShare {

using namespace ZorControl;

namespace {

// The more link answers the pointer over a wider area: 100 pixels to its left and 40 above it.
constexpr int MoreHoverLeft = 100;
constexpr int MoreHoverUp = 40;
// A hot cell's text lies this far inside its cell's left and right edges.
constexpr int HotCellInset = 8;

}  // namespace

bool TStringGrid::isHotCandidate(int col, int row) const
{
    if (IsTitleRow(row))
        return false;
    const bool linkColumn = ((col == FColHotIndex && FColHotIndex >= 0) || (col == FColHotIndex2 && FColHotIndex2 >= 0))
                            && !FFirstCellHotOnly;
    if ((linkColumn || FColHotIndex == AllColumnsHot) && (!hasTitle() || row > 0))
        return true;
    return FFirstCellHotOnly && col == 0 && row == (hasTitle() ? 1 : 0);
}

// The font's height in pixels, as the desktop gives a font of a point size.
int TStringGrid::fontPixelHeight() const
{
    const QFont& font = FFont.font;
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return int(font.pointSizeF() * viewport()->logicalDpiY() / 72 + 0.5);
}

// The band of a cell that holds its line of text: the cell, at least a row
// high, less (row height - font height) div 2 above and below.
QRect TStringGrid::textBand(int col, int row) const
{
    QRect cell = CellRect(col, row);
    const int rowHeight = GetRowHeights(row);
    cell.setHeight(std::max(cell.height(), rowHeight));
    const int margin = (rowHeight - fontPixelHeight()) / 2;
    return EdgeRect(cell.left(), cell.top() + margin, RightEdge(cell), BottomEdge(cell) - margin);
}

// Where the pointer finds a hot cell's text: inside the cell's edges, as wide
// as the text (at most the column) where its alignment puts it.
QRect TStringGrid::hotTextRect(int col, int row) const
{
    const QRect band = textBand(col, row);
    const int left = band.left() + HotCellInset;
    const int right = RightEdge(band) - HotCellInset;
    const int width = std::min(textWidth(FCellFont, GetCells(col, row), viewport()), GetColWidths(col));
    int textLeft = left;
    if (GetColAlignment(col) == taRightJustify)
        textLeft = right - width;
    else if (GetColAlignment(col) == taCenter)
        textLeft = (left + right) / 2 - width / 2;
    return EdgeRect(textLeft, band.top(), textLeft + width, BottomEdge(band));
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    classlib::TStringGrid::mouseMoveEvent(event);
    viewport()->setToolTip(QString());
    trackHotCell(event->position().toPoint());
}

void TStringGrid::trackHotCell(QPoint at)
{
    if (FShowMore) {
        const bool overMore = FMoreRect.adjusted(-MoreHoverLeft, -MoreHoverUp, 0, 0).contains(at);
        if (overMore != std::exchange(FMoreHot, overMore))
            InvalidateGrid();
    }
    if (!FActiveEffect)
        return;
    const classlib::TGridCoord cell = MouseToCell(at.x(), at.y());
    if (cell.X < 0 || cell.Y < 0)
        return;
    const classlib::TGridCoord wasHot{FHotCol, FHotRow};
    if (isHotCandidate(cell.X, cell.Y)) {
        const bool overText = hotTextRect(cell.X, cell.Y).contains(at);
        if (overText)
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
        FHotCol = overText ? cell.X : -1;
        FHotRow = overText ? cell.Y : -1;
        InvalidateGrid();
    } else {
        FHotCol = FHotRow = -1;
        if (FRowTriger) {
            if (IsTitleRow(cell.Y))
                viewport()->unsetCursor();
            else
                viewport()->setCursor(Qt::PointingHandCursor);
        }
        if (wasHot != classlib::TGridCoord{FHotCol, FHotRow})
            InvalidateGrid();
    }
    showHint(at, cell.X, cell.Y);
}

// The full text of a shortened cell, while the pointer is over its line.
void TStringGrid::showHint(QPoint at, int col, int row)
{
    QRect band = textBand(col, row);
    band.setLeft(band.left() + (hasPicture(FRowIcon) ? 16 : 5));
    const QString text = GetCells(col, row);
    if (band.contains(at) && textWidth(FCellFont, text, viewport()) > band.width())
        viewport()->setToolTip(text);
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    classlib::TStringGrid::mousePressEvent(event);
    const QPointer<QWidget> alive(this);
    if (FShowMore && FMoreRect.contains(event->position().toPoint()))
        fireEvent(FOnMoreClick, this);
    if (!alive || FHotCol < 0 || FHotRow < 0)
        return;
    bool canSelect = true;
    fireEvent(FOnHotClick, this, FHotCol, FHotRow, canSelect);
}

// With NotChangeRow a notch scrolls one line and the selection stays; with
// ChangeRow it moves the selected row, as the class library's grid does.
void TStringGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int notches = FWheel->Take(event->angleDelta().y());
    if (FMouseWhellStyle == TMouseWhellStyle::NotChangeRow) {
        SetTopRow(GetTopRow() - notches);
        return;
    }
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        if (notches > 0 && GetRow() > GetFixedRows())
            SetRow(GetRow() - 1);
        else if (notches < 0 && GetRow() < GetRowCount() - 1)
            SetRow(GetRow() + 1);
    }
}

}  // namespace QMXSYShare
