#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The quicksort the list grids sort their rows with, shared by the row store
// (TMatrixList) and the information grid (InfoStrGrid::TStringGrid). They
// differ in when two rows are exchanged; that lives in their row adapters.
namespace GraphKit {

// One row's sort cell and what it compares by.
struct TRowSortKey {
    QString cell;
    QByteArray bytes;  // text order: the cell's GBK bytes
    double value = 0;  // numeric order: StrToFloatDef (cell, 0)
};

// Numbers by value, text byte-wise on its 8-bit form, case-sensitive.
class TRowSortOrder {
public:
    TRowSortOrder(bool up, bool numeric) : up_(up), numeric_(numeric) {}

    bool Numeric() const { return numeric_; }
    TRowSortKey KeyOf(const QString& cell) const;
    bool Before(const TRowSortKey& a, const TRowSortKey& b) const
    {
        if (numeric_)
            return up_ ? a.value < b.value : a.value > b.value;
        return up_ ? a.bytes < b.bytes : a.bytes > b.bytes;
    }

private:
    bool up_;
    bool numeric_;
};

// The recursive step over rows left..right. Rows gives Order(), Key(row),
// FillEmpty(row) (a numeric pass writes "0" into an empty sort cell where it
// begins) and Exchange(i, j), which may leave two rows as they are.
template <typename Rows>
void QuickSortRows(Rows& rows, std::int32_t left, std::int32_t right)
{
    const TRowSortOrder& order = rows.Order();
    const TRowSortKey pivot = rows.Key(left + (right - left) / 2);
    std::int32_t i = left;
    std::int32_t j = right;
    do {
        rows.FillEmpty(i);
        rows.FillEmpty(j);
        while (order.Before(rows.Key(i), pivot))
            ++i;
        while (order.Before(pivot, rows.Key(j)))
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
