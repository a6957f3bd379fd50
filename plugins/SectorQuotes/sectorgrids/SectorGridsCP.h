#pragma once

#include "GraphKit/listgrids/SGridBlockStock.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/matrixlist/MatrixList.h"

namespace SectorQuotes {

// What a grid's line list asks of the grid that owns it: how two of its lines
// compare in a sub-column (-1, 0 or 1; 0 for a sub-column the grid lacks).
class ITSGrid {
public:
    virtual int Sort(int ASortCol, int AIndex1, int AIndex2) const = 0;

protected:
    ~ITSGrid() = default;
};

// The lines of a sub-column grid: sorted by their grid's comparer, ascending
// while SortUp is set. The grid is not owned.
class TMatrixListCP : public GraphKit::TMatrixList {
public:
    explicit TMatrixListCP(const ITSGrid& parentGrid) : FParentGrid(&parentGrid) {}

    const ITSGrid* ParentGrid() const { return FParentGrid; }

    // The direction is the list's SortUp, the comparison the grid's; the two
    // arguments after the column are not read.
    void QSort(std::int32_t ACol, bool AOrder, bool AIsNum) override;

private:
    const ITSGrid* FParentGrid;
};

// The industry index table below the quote table: every figure is a
// fixed-width sub-column of the one wide table column, each sorting by its own
// comparer; the advancers/decliners sub-column does not sort.
class TSGridIndustIdxCP : public GraphKit::TSGridIndustIdx, public ITSGrid {
public:
    explicit TSGridIndustIdxCP(QWidget* parent = nullptr);

    int Sort(int ASortCol, int AIndex1, int AIndex2) const override;

protected:
    // The name is one sub-column wide, as in the member-stock table.
    int NameWidthFor(int) const override { return GetDefaultColWidth(); }
    bool TitleColumnSorts(int subColumn) const override;
    // An industry's key is its whole code.
    QString LineKey(const QString& line) const override;
    void PaintCell(int col, int row, const QRect& rect) override;
};

// The member stocks of the selected industry, drawn in sub-columns like the
// industry table. A text that is no number sorts before every number.
class TSGridBlockStockCP : public GraphKit::TSGridBlockStock, public ITSGrid {
public:
    explicit TSGridBlockStockCP(QWidget* parent = nullptr);

    int Sort(int ASortCol, int AIndex1, int AIndex2) const override;

protected:
    // A member's key is its whole code number.
    QString LineKey(const QString& line) const override;
    void PaintCell(int col, int row, const QRect& rect) override;
};

}  // namespace SectorQuotes
