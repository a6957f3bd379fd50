#pragma once

#include "GraphKit_export.h"
#include "GraphKit/matrixlist/MatrixList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The quicksort the list grids sort their rows with, shared by the row store
// (TMatrixList), the information grid (InfoStrGrid::TStringGrid) and the
// information pages' extended grid (QMXSYShare::TStringGrid). They differ in
// when two rows are exchanged; that lives in their row adapters.
namespace GraphKit {

// One row's sort cell as it compares: small and plain, so that a sort moves
// keys cheaply and a long table's keys fit in little memory.
struct TRowSortKey {
    double value = 0;         // numeric order: StrToFloatDef (cell, 0)
    std::uint32_t offset = 0;  // text order: the cell's GBK bytes in the key set's buffer
    std::uint32_t length = 0;
    bool empty = false;
};

// The keys of a run of rows, read once: numbers by value, text byte-wise on
// its 8-bit form, case-sensitive.
class GRAPHKIT_EXPORT TRowSortKeys {
public:
    TRowSortKeys(bool up, bool numeric, std::size_t count);

    bool Numeric() const { return numeric_; }
    // Appends the key of the next row.
    void Add(const QString& cell);
    TRowSortKey& operator[](std::int32_t index) { return keys_[std::size_t(index)]; }
    std::int32_t Count() const { return std::int32_t(keys_.size()); }
    bool Before(const TRowSortKey& a, const TRowSortKey& b) const
    {
        if (numeric_)
            return up_ ? a.value < b.value : a.value > b.value;
        return up_ ? textLess(a, b) : textLess(b, a);
    }

private:
    bool textLess(const TRowSortKey& a, const TRowSortKey& b) const;

    bool up_;
    bool numeric_;
    std::vector<TRowSortKey> keys_;
    QByteArray bytes_;
};

// The recursive step over rows left..right. Rows gives Keys() (a
// TRowSortKeys), FillEmpty(row) (a numeric pass writes "0" into an empty sort
// cell where it begins) and Exchange(i, j), which may leave two rows as they are.
template <typename Rows>
void QuickSortRows(Rows& rows, std::int32_t left, std::int32_t right)
{
    TRowSortKeys& keys = rows.Keys();
    const TRowSortKey pivot = keys[left + (right - left) / 2];
    std::int32_t i = left;
    std::int32_t j = right;
    do {
        rows.FillEmpty(i);
        rows.FillEmpty(j);
        while (keys.Before(keys[i], pivot))
            ++i;
        while (keys.Before(pivot, keys[j]))
            --j;
        if (i <= j) {
            rows.Exchange(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    if (left < j)
        QuickSortRows(rows, left, j);
    if (i < right)
        QuickSortRows(rows, i, right);
}

}  // namespace GraphKit
