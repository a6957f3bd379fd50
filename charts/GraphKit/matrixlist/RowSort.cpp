/*
 * Turns the cells of a sort column into small keys, so that a sort compares numbers or bytes
 * without reading the row strings again. TRowSortKeys takes one Add per row in row order, and
 * QuickSortRows then compares through Before, which uses textLess for text columns.
 */
#include "GraphKit/matrixlist/RowSort.h"

#include "classlib/Gbk.h"

#include <array>
#include <charconv>

namespace GraphKit {

// Sorts read every cell of their column: short plain numbers are read
// straight from their characters, the rest as Qt reads them.
double StrToFloatDef(const QString& text, double fallback)
{
    const QStringView trimmed = QStringView(text).trimmed();
    std::array<char, 32> buffer{};
    // Text longer than the buffer is left to Qt; a blank cell fails there and gives the fallback.
    if (trimmed.isEmpty() || trimmed.size() > qsizetype(buffer.size())) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : fallback;
    }
    std::size_t length = 0;
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7F)
            return fallback;
        buffer[length++] = char(c.unicode());
    }
    const char* begin = buffer.data();
    const char* end = begin + length;
    // from_chars accepts no leading plus: "+1.5" is read from the 1, while "+-5" keeps its plus
    // and falls back.
    if (*begin == '+' && length > 1 && begin[1] != '-')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Leftover characters reject the whole cell, so "12abc" gives the fallback.
    return error == std::errc() && stop == end ? value : fallback;
}

TRowSortKeys::TRowSortKeys(bool up, bool numeric, std::size_t count) : up_(up), numeric_(numeric)
{
    keys_.reserve(count);
}

void TRowSortKeys::Add(const QString& cell)
{
    TRowSortKey key;
    key.empty = cell.isEmpty();
    if (numeric_) {
        key.value = StrToFloatDef(cell, 0);
    } else {
        const QByteArray bytes = classlib::toGbk(cell);
        // An offset stays valid when bytes_ reallocates: "ab" then "c" give 0/2 and 2/1.
        key.offset = std::uint32_t(bytes_.size());
        key.length = std::uint32_t(bytes.size());
        bytes_.append(bytes);
    }
    keys_.push_back(key);
}

bool TRowSortKeys::textLess(const TRowSortKey& a, const TRowSortKey& b) const
{
    const auto text = [this](const TRowSortKey& key) {
        return QByteArrayView(bytes_.constData() + key.offset, key.length);
    };
    return text(a) < text(b);
}

}  // namespace GraphKit
