#include "GraphKit/matrixlist/MatrixList.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/Gbk.h"
#include "classlib/TextCase.h"

#include <QByteArray>
#include <QScopeGuard>

#include <array>
#include <charconv>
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
    if (end < 0)
        end = line.size();
    return TCellSpan{start, end - start};
}

// A per-column value; columns never set read as the enumeration's first member.
template <typename Value>
Value columnValue(const std::vector<Value>& values, std::int32_t col)
{
    return col >= 0 && static_cast<std::size_t>(col) < values.size() ? values[static_cast<std::size_t>(col)] : Value{};
}

template <typename Value>
void storeColumnValue(std::vector<Value>& values, std::int32_t col, Value value)
{
    if (col < 0)
        return;
    const auto index = static_cast<std::size_t>(col);
    if (values.size() <= index)
        values.resize(index + 1, Value{});
    values[index] = value;
}

// One quicksort of the matrix rows by one column. The sort keys are read once
// and travel with their rows, so a comparison never re-splits a line.
class TMatrixSorter {
public:
    TMatrixSorter(TMatrixList& list, std::int32_t col, bool up, bool numeric)
        : list_(list), col_(col), up_(up), numeric_(numeric)
    {
        keys_.reserve(static_cast<std::size_t>(list.Count()));
        for (std::int32_t row = 0; row < list.Count(); ++row)
            keys_.push_back(keyOf(list.GetCells(col, row)));
    }

    void Run()
    {
        if (list_.Count() > 0)
            step(0, list_.Count() - 1);
    }

private:
    struct TKey {
        QString cell;
        QByteArray bytes;  // text sort: the cell's GBK bytes
        double value = 0;  // numeric sort
    };

    TKey keyOf(const QString& cell) const
    {
        if (numeric_)
            return {cell, {}, StrToFloatDef(cell, 0)};
        return {cell, classlib::toGbk(cell), 0};
    }

    bool before(const TKey& a, const TKey& b) const
    {
        if (numeric_)
            return up_ ? a.value < b.value : a.value > b.value;
        return up_ ? a.bytes < b.bytes : a.bytes > b.bytes;
    }

    TKey& key(std::int32_t row) { return keys_[static_cast<std::size_t>(row)]; }

    // A numeric pass writes "0" into an empty sort cell where it begins.
    void fillEmpty(std::int32_t row)
    {
        if (!numeric_ || !key(row).cell.isEmpty())
            return;
        list_.SetCells(col_, row, QStringLiteral("0"));
        key(row).cell = list_.GetCells(col_, row);
    }

    void exchange(std::int32_t i, std::int32_t j)
    {
        if (key(i).cell.compare(key(j).cell, Qt::CaseInsensitive) == 0)
            return;
        list_.Exchange(i, j);
        std::swap(key(i), key(j));
    }

    void step(std::int32_t left, std::int32_t right)
    {
        const TKey pivot = key(left + (right - left) / 2);
        std::int32_t i = left;
        std::int32_t j = right;
        do {
            fillEmpty(i);
            fillEmpty(j);
            while (before(key(i), pivot))
                ++i;
            while (before(pivot, key(j)))
                --j;
            if (i <= j) {
                exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            step(left, j);
        if (i < right)
            step(i, right);
    }

    TMatrixList& list_;
    const std::int32_t col_;
    const bool up_;
    const bool numeric_;
    std::vector<TKey> keys_;
};

}  // namespace

QString TMatrixList::GetCells(std::int32_t ACol, std::int32_t ARow) const
{
    if (ARow < 0 || ARow >= Count())
        return {};
    const QString& line = Get(ARow);
    const std::optional<TCellSpan> span = cellSpan(line, ACol, delimiter());
    return span ? line.mid(span->start, span->length) : QString();
}

void TMatrixList::SetCells(std::int32_t ACol, std::int32_t ARow, const QString& Value)
{
    if (ARow < 0 || ARow >= Count())
        return;
    const QString& line = Get(ARow);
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
    return delimiters > 0 ? delimiters + 1 : 0;
}

std::int32_t TMatrixList::FindKey(const QString& AKey, std::int32_t ACol) const
{
    const QString key = classlib::asciiLower(AKey);
    for (std::int32_t row = 0; row < Count(); ++row) {
        if (classlib::asciiLower(GetCells(ACol, row)) == key)
            return row;
    }
    return -1;
}

TColProp TMatrixList::GetColProp(std::int32_t ACol) const
{
    return columnValue(FColProps, ACol);
}

void TMatrixList::SetColProp(std::int32_t ACol, TColProp Value)
{
    storeColumnValue(FColProps, ACol, Value);
}

TColDataProp TMatrixList::GetDataColProp(std::int32_t ACol) const
{
    return columnValue(FColDataProps, ACol);
}

void TMatrixList::SetDataColProp(std::int32_t ACol, TColDataProp Value)
{
    storeColumnValue(FColDataProps, ACol, Value);
}

void TMatrixList::SetSortCol(std::int32_t ACol)
{
    if (FSortCol != -1)
        FSortUp = !FSortUp;
    QSort(ACol, FSortUp, isNumeric(ACol));
    FSortCol = ACol;
}

void TMatrixList::RetSort(std::int32_t ACol)
{
    QSort(ACol, FSortUp, isNumeric(ACol));
}

void TMatrixList::RefreshSort()
{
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

namespace {

// A plain decimal ("-12.5", "0.0123") read without the locale machinery of
// QString::toDouble, which dominates sorting thousands of cells; anything else
// (spaces, exponents, "inf") is left to it.
std::optional<double> plainDecimal(QStringView text)
{
    constexpr qsizetype MaxPlain = 32;
    if (text.isEmpty() || text.size() > MaxPlain)
        return std::nullopt;
    std::array<char, MaxPlain> chars{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-'))
            return std::nullopt;
        chars[std::size_t(i)] = char(c);
    }
    double value = 0;
    const char* end = chars.data() + text.size();
    const auto [stop, error] = std::from_chars(chars.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

double StrToFloatDef(const QString& text, double fallback)
{
    if (const std::optional<double> plain = plainDecimal(text))
        return *plain;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : fallback;
}

}  // namespace GraphKit
