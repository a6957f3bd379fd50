/*
 * Reads an optional unsigned 64-bit reply field into a signed 32-bit integer, refusing a value
 * that would not fit.
 */
#include "QuoteStore/wire/detail/ReplyFields.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace QuoteStore {

std::int32_t GetuInt64Optional_DFS(const qpl::TDFieldSet& fields, const QString& name)
{
    if (!fields.IsHasField(name))
        return 0;
    const std::uint64_t value = fields.GetUInt64(name);
    // Compared as unsigned before narrowing: 2147483647 passes, 2147483648 throws.
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::range_error(name.toStdString() + " = " + std::to_string(value) + " does not fit 32 bits");
    return static_cast<std::int32_t>(value);
}

}  // namespace QuoteStore
