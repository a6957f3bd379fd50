/*
 * Rebuilds the column list and both paint areas from the header. The order in InitColsWidth
 * matters: the two bands give the widths from which the rectangles are computed, and the finished
 * list gives the default column count.
 */
#include "SectorQuotes/table/TableColumns.h"

#include "SectorQuotes/table/HeaderColumns.h"

#include <algorithm>

namespace SectorQuotes {

void TTableColumns::InitColsWidth(const TColumnSource& header, const QRect& bound, int marginLeft, int marginRight,
                                 int screenWidth)
{
    FColsWidth.clear();
    const std::vector<THeaderColumn> columns = header.HeaderColumns();
    const auto takeBand = [&](THeaderBand band) {
        int width = 0;
        for (const THeaderColumn& column : columns) {
            if (column.Band != band || !column.Visible || column.Caption.trimmed().isEmpty())
                continue;
            // Count() is read before the push, so it is the new column's own index across both
            // bands.
            FColsWidth.push_back({Count(), column.Caption, column.Width});
            width += column.Width;
        }
        return width;
    };
    fixedWidth_ = takeBand(THeaderBand::Fixed);
    FNoFixTotalWidth = takeBand(THeaderBand::Movable);
    CalcRectWidth(bound, marginLeft, marginRight);
    UpdateDefColCount(screenWidth);
}

void TTableColumns::CalcRectWidth(const QRect& bound, int marginLeft, int marginRight)
{
    FDrawFixColRect = bound;
    // QRect's right edge is inclusive: with 100 fixed and a margin of 5 it is 104, and the movable
    // area starts at 105.
    FDrawFixColRect.setRight(fixedWidth_ + marginLeft - 1);
    FDrawColRect = bound;
    FDrawColRect.setLeft(fixedWidth_ + marginLeft);
    const int movableEnd = fixedWidth_ + marginRight + FNoFixTotalWidth + marginLeft;
    FDrawColRect.setRight(std::max(movableEnd, bound.x() + bound.width()) - 1);
}

void TTableColumns::UpdateDefColCount(int screenWidth)
{
    int sum = 0;
    for (int col = 0; col < Count(); ++col) {
        sum += FColsWidth[static_cast<std::size_t>(col)].ColWidth;
        // The column that crosses the edge is counted too: widths of 60 on a screen of 100 give 2.
        if (sum > screenWidth) {
            FDefColCount = col + 1;
            return;
        }
    }
}

}  // namespace SectorQuotes
