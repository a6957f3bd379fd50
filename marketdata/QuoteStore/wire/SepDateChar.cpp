/*
 * Copies leading characters into a caller's buffer, with all checks made before the first write.
 */
#include "QuoteStore/wire/detail/SepDateChar.h"

#include <algorithm>
#include <stdexcept>

namespace QuoteStore {

void SepDateChar(const QString& s, std::span<QChar> dest, int count)
{
    // Comes before the size check, so blank text never throws.
    if (s.trimmed().isEmpty() || count <= 0)
        return;
    if (count > s.size() || static_cast<size_t>(count) > dest.size())
        throw std::out_of_range("SepDateChar: " + std::to_string(count) + " characters do not fit");
    std::copy_n(s.cbegin(), count, dest.begin());
}

}  // namespace QuoteStore
