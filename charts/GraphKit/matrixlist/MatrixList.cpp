/*
 * Treats each line of a list as a row of delimited cells and sorts the rows by one column. Cells
 * are not stored apart: reads cut them out of the line and writes rebuild the line. Sorting goes
 * through QSort, which runs TMatrixSorter under the shared quicksort, while FSortCol and FSortUp
 * remember column and direction between calls and FSorting blocks nested sorts.
 */
#include "GraphKit/matrixlist/MatrixList.h"

#include "GraphKit/matrixlist/detail/ColumnValues.h"
#include "GraphKit/matrixlist/RowSort.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/TextCase.h"

#include <QScopeGuard>

#include <algorithm>
#include <optional>

namespace GraphKit {
namespace {

struct TCellSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where cell col of a line lies; none when the line has fewer delimiters.
std::optional<TCellSpan> cellSpan(QStringView line, std::int32_t col, QChar delimiter)
{
    if (col < 0)
        return std::nullopt;
    qsizetype start = 0;
    for (std::int32_t i = 0; i < col; ++i) {
        const qsizetype next = line.indexOf(delimiter, start);
        if (next < 0)
            return std::nullopt;
        start = next + 1;
    }
    qsizetype end = line.indexOf(delimiter, start);
    // The last cell has no closing delimiter and runs to the end of the line. With commas, column
    // 1 of "600000,AB,12" starts at 7 with length 2; two adjacent delimiters give a cell of length
    // 0, which still counts as present.
    if (end < 0)
        end = line.size();
    return TCellSpan{start, end - start};
}

// The matrix rows under the shared quicksort. The sort keys and cells are
// read once and travel with their rows, so a comparison never re-splits a
// line; rows whose sort cells differ only in letter case stay where they are.
class TMatrixSorter {
public:
    TMatrixSorter(TMatrixList& list, std::int32_t col, bool up, bool numeric)
        : list_(list), col_(col), keys_(up, numeric, std::size_t(std::max(list.Count(), 0)))
    {
        cells_.reserve(std::size_t(std::max(list.Count(), 0)));
        // Index i of cells_ and of keys_ describes list row i; each later change of a row has to
        // keep the three in step.
        for (std::int32_t row = 0; row < list.Count(); ++row) {
            cells_.push_back(list.GetCells(col, row));
            keys_.Add(cells_.back());
        }
    }

    void Run()
    {
        if (list_.Count() > 0)
            QuickSortRows(*this, 0, list_.Count() - 1);
    }

    TRowSortKeys& Keys() { return keys_; }

    void FillEmpty(std::int32_t row)
    {
        if (!keys_.Numeric() || !cell(row).isEmpty())
            return;
        // Sorting a numeric column writes this "0" into the list itself. The cell is read back
        // because SetCells ignores a line too short to have the column, and the copy must match
        // what the list holds.
        list_.SetCells(col_, row, QStringLiteral("0"));
        cell(row) = list_.GetCells(col_, row);
    }

    void Exchange(std::int32_t i, std::int32_t j)
    {
        if (cell(i).compare(cell(j), Qt::CaseInsensitive) == 0)
            return;
        list_.Exchange(i, j);
        std::swap(keys_[i], keys_[j]);
        std::swap(cell(i), cell(j));
    }

private:
    QString& cell(std::int32_t row) { return cells_[std::size_t(row)]; }

    TMatrixList& list_;
    const std::int32_t col_;
    TRowSortKeys keys_;
    std::vector<QString> cells_;
};

}  // namespace

QString TMatrixList::GetCells(std::int32_t ACol, std::int32_t ARow) const
{
    if (ARow < 0 || ARow >= Count())
        return {};
    const QString& line = Get(ARow);
    const std::optional<TCellSpan> span = cellSpan(line, ACol, delimiter());
    // A missing row, a missing cell and an empty cell all read as an empty string.
    return span ? line.mid(span->start, span->length) : QString();
}

void TMatrixList::SetCells(std::int32_t ACol, std::int32_t ARow, const QString& Value)
{
    if (ARow < 0 || ARow >= Count())
        return;
    const QString& line = Get(ARow);
    // This check also guarantees that cellSpan finds the cell, so span can be dereferenced below.
    // A line without delimiters counts 0 columns, so not even its cell 0 can be replaced.
    if (ACol < 0 || ACol >= GetColCount(line))
        return;
    const std::optional<TCellSpan> span = cellSpan(line, ACol, delimiter());
    if (QStringView(line).mid(span->start, span->length) == Value)
        return;
    Put(ARow, line.left(span->start) + Value + line.mid(span->start + span->length));
}

std::int32_t TMatrixList::GetColCount(QStringView S) const
{
    const auto delimiters = static_cast<std::int32_t>(S.count(delimiter()));
    // Two delimiters make 3 columns, but none makes 0, although GetCells still returns such a line
    // whole as column 0.
    return delimiters > 0 ? delimiters + 1 : 0;
}

std::int32_t TMatrixList::FindKey(const QString& AKey, std::int32_t ACol) const
{
    const QString key = classlib::asciiLower(AKey);
    for (std::int32_t row = 0; row < Count(); ++row) {
        // Rows lacking the column compare as empty, so an empty key finds the first of them.
        if (classlib::asciiLower(GetCells(ACol, row)) == key)
            return row;
    }
    return -1;
}

TColProp TMatrixList::GetColProp(std::int32_t ACol) const
{
    return ColumnValue(FColProps, ACol);
}

void TMatrixList::SetColProp(std::int32_t ACol, TColProp Value)
{
    StoreColumnValue(FColProps, ACol, Value);
}

TColDataProp TMatrixList::GetDataColProp(std::int32_t ACol) const
{
    return ColumnValue(FColDataProps, ACol);
}

void TMatrixList::SetDataColProp(std::int32_t ACol, TColDataProp Value)
{
    StoreColumnValue(FColDataProps, ACol, Value);
}

void TMatrixList::SetSortCol(std::int32_t ACol)
{
    // The direction flips whenever a sort column is already set, even a different one. After
    // ResetSort, sorting column 2 runs descending and then column 3 ascending.
    if (FSortCol != -1)
        FSortUp = !FSortUp;
    QSort(ACol, FSortUp, isNumeric(ACol));
    FSortCol = ACol;
}

void TMatrixList::RetSort(std::int32_t ACol)
{
    // Neither the direction nor FSortCol changes, which suits sorting again after a reload.
    QSort(ACol, FSortUp, isNumeric(ACol));
}

void TMatrixList::RefreshSort()
{
    // With FSortCol at -1 all cells read as empty, and Exchange leaves equal cells in place, so
    // the order stays as it is.
    QSort(FSortCol, FSortUp, isNumeric(FSortCol));
}

void TMatrixList::ResetSort()
{
    FSortCol = -1;
    FSortUp = false;
    FSorting = false;
}

void TMatrixList::QSort(std::int32_t ACol, bool ASortUp, bool ANumeric)
{
    // A nested sort would move rows behind the running sorter, whose cached cells and keys would
    // then belong to other rows.
    if (FSorting)
        return;
    FSorting = true;
    // Cleared on every way out: a sort that failed once must not block all later ones.
    const auto clearBusy = qScopeGuard([this] { FSorting = false; });
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTMatrixList"), QStringLiteral("QSort"),
                                 [&] { TMatrixSorter(*this, ACol, ASortUp, ANumeric).Run(); });
}

bool TMatrixList::isNumeric(std::int32_t ACol) const
{
    const TColDataProp type = GetDataColProp(ACol);
    return type == TColDataProp::cdpNumber || type == TColDataProp::cdpPercent;
}

}  // namespace GraphKit
