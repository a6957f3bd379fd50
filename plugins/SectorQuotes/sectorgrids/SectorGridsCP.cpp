/*
 * Sorts the lines of two grids and paints their cells. Each constructor installs a TMatrixListCP
 * as the grid's data; its QSort asks the grid's Sort to compare two rows, and Sort reads the cells
 * back from that data. Sort and PaintCell of a grid use the same cell table, so both see the same
 * sub-columns.
 */
#include "SectorQuotes/sectorgrids/SectorGridsCP.h"

#include "SectorQuotes/sectorgrids/detail/SubColumns.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace SectorQuotes {

void TMatrixListCP::QSort(std::int32_t ACol, bool, bool)
{
    if (Count() < 2)
        return;
    // The sign reverses the comparison and not the finished list, so equal rows keep their order
    // in both directions.
    const int direction = SortUp() ? 1 : -1;
    std::vector<std::int32_t> order(static_cast<std::size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return direction * FParentGrid->Sort(ACol, a, b) < 0;
    });
    // Sort reads the live lines, so they stay untouched until the order is known. They are then
    // copied with their objects, since writing back in place would overwrite lines still to be
    // moved.
    std::vector<std::pair<QString, std::intptr_t>> lines;
    lines.reserve(order.size());
    for (const std::int32_t row : order)
        lines.emplace_back(Get(row), Objects(row));
    for (std::int32_t row = 0; row < Count(); ++row) {
        Put(row, lines[std::size_t(row)].first);
        PutObject(row, lines[std::size_t(row)].second);
    }
}

TSGridIndustIdxCP::TSGridIndustIdxCP(QWidget* parent) : GraphKit::TSGridIndustIdx(parent)
{
    ReplaceData(std::make_unique<TMatrixListCP>(*this));
}

int TSGridIndustIdxCP::Sort(int ASortCol, int AIndex1, int AIndex2) const
{
    return CompareSubColumn(IndustIdxCells(), TNonNumberOrder::AsZero, *GetData(), ASortCol, AIndex1, AIndex2);
}

bool TSGridIndustIdxCP::TitleColumnSorts(int subColumn) const
{
    return SubColumnSorts(IndustIdxCells(), subColumn);
}

QString TSGridIndustIdxCP::LineKey(const QString& line) const
{
    return SubColumnsLineKey(line);
}

void TSGridIndustIdxCP::PaintCell(int col, int row, const QRect& rect)
{
    DoDrawCell(*this, SortArrows(), IndustIdxCells(), col, row, rect);
}

TSGridBlockStockCP::TSGridBlockStockCP(QWidget* parent) : GraphKit::TSGridBlockStock(parent)
{
    ReplaceData(std::make_unique<TMatrixListCP>(*this));
}

int TSGridBlockStockCP::Sort(int ASortCol, int AIndex1, int AIndex2) const
{
    // This grid orders cells that are not numbers by BeforeNumbers, where the other one passes
    // AsZero.
    return CompareSubColumn(BlockStockCells(), TNonNumberOrder::BeforeNumbers, *GetData(), ASortCol, AIndex1,
                            AIndex2);
}

QString TSGridBlockStockCP::LineKey(const QString& line) const
{
    return SubColumnsLineKey(line);
}

void TSGridBlockStockCP::PaintCell(int col, int row, const QRect& rect)
{
    DoDrawCell(*this, SortArrows(), BlockStockCells(), col, row, rect);
}

}  // namespace SectorQuotes
