#pragma once

#include "SectorQuotes/table/DrawCells.h"

#include <QRect>

namespace SectorQuotes {

class TColumnSource;

// The quote table's columns: the header's visible, captioned columns, those
// of the fixed band first, then those of the movable band, each in header
// order; and the two areas they are painted in.
class TTableColumns {
public:
    // Rebuilds the columns from the header and the areas from the bound
    // rectangle and the margins; the count worth painting while not scrolled
    // is taken from screenWidth.
    void InitColsWidth(const TColumnSource& header, const QRect& bound, int marginLeft, int marginRight,
                       int screenWidth);

    const TColsWidth& Columns() const { return FColsWidth; }
    int Count() const { return static_cast<int>(FColsWidth.size()); }
    int FixedWidth() const { return fixedWidth_; }
    // FNoFixTotalWidth: the movable columns' width.
    int NoFixTotalWidth() const { return FNoFixTotalWidth; }
    const QRect& DrawFixColRect() const { return FDrawFixColRect; }
    // As wide as all movable columns, at least up to the bound's right edge.
    const QRect& DrawColRect() const { return FDrawColRect; }

    // The columns, counted from the first, whose widths first exceed the
    // screen width; unchanged while they all fit.
    int DefColCount() const { return FDefColCount; }
    void SetDefColCount(int value) { FDefColCount = value; }

private:
    void CalcRectWidth(const QRect& bound, int marginLeft, int marginRight);
    void UpdateDefColCount(int screenWidth);

    TColsWidth FColsWidth;
    int fixedWidth_ = 0;
    int FNoFixTotalWidth = 0;
    QRect FDrawFixColRect;
    QRect FDrawColRect;
    int FDefColCount = 10;
};

}  // namespace SectorQuotes
