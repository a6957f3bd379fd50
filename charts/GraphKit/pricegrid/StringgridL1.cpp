/*
 * Maps the numbered parts of the level-1 panel onto the rows of a single grid column, so a part
 * number is also a row number. The tab area is the second row from the bottom, and the view checks
 * combine that position with the selected tab. Drawing, hit testing and heights pass straight
 * between row and part.
 */
#include "GraphKit/pricegrid/StringgridL1.h"

namespace GraphKit::GridPanels {

TStringgridL1::TStringgridL1(QWidget* parent) : TL1PanelOf(parent, "unTStringgridL1")
{
    SetColCount(1);
    SetRowCount(L1PartCount);
    SetFixedCols(0);
    SetFixedRows(0);
    SetDefaultColWidth(L1PanelWidth);
    SetGridLineWidth(0);
    resize(L1PanelWidth, height());
    // Virtual calls made from here already reach this class's overrides, which they would not from
    // a base constructor.
    Relayout();
}

TStringgridL1::~TStringgridL1() = default;

bool TStringgridL1::ShowsView(TTabView view, int col, int row, QRect& rect) const
{
    // The tab is tested first, so rect is written just when the tab shows the view and the cell is
    // the tab area.
    return L1TabShows(view, TabIndex(), IsAbbrTabCap()) && CheckTabClientArean(col, row, rect);
}

bool TStringgridL1::CheckDrawDeal(int col, int row, QRect& rect) const
{
    return ShowsView(TTabView::Deal, col, row, rect);
}

bool TStringgridL1::CheckDrawGraphStock(int col, int row, QRect& rect) const
{
    return ShowsView(TTabView::StockGraph, col, row, rect);
}

bool TStringgridL1::CheckDrawGraphIndex(int col, int row, QRect& rect) const
{
    return ShowsView(TTabView::IndexGraph, col, row, rect);
}

bool TStringgridL1::CheckDrawFina(int col, int row, QRect& rect) const
{
    return ShowsView(TTabView::Finance, col, row, rect);
}

bool TStringgridL1::CheckDrawInfo(int col, int row, QRect& rect) const
{
    return ShowsView(TTabView::Notice, col, row, rect);
}

bool TStringgridL1::CheckTabClientArean(int col, int row, QRect& rect) const
{
    // With seven rows this is row 5, above the strip in row 6. A false answer leaves rect
    // untouched.
    if (col != 0 || row != GetRowCount() - 2)
        return false;
    rect = CellRect(col, row);
    return true;
}

bool TStringgridL1::IsBotDataRow(int row, int) const { return row == GetRowCount() - 2; }

void TStringgridL1::DrawPanelCell(int col, int row, const QRect& rect)
{
    if (col == 0)
        DrawPart(Canvas(), row, rect);
}

int TStringgridL1::PartAt(QPoint point) const
{
    const classlib::TGridCoord cell = MouseToCell(point.x(), point.y());
    // A point outside column 0 gives -1, meaning no part.
    return cell.X == 0 ? cell.Y : -1;
}

void TStringgridL1::ApplyPartHeights(const TL1PartHeights& heights)
{
    for (int part = 0; part < L1PartCount; ++part)
        SetRowHeights(part, heights[part]);
}

}  // namespace GraphKit::GridPanels
