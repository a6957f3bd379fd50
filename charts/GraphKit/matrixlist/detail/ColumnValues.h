#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Per-column settings of the list grids, kept in arrays that grow on demand.
namespace GraphKit {

// The value of col; unset columns read as unset.
template <typename Value>
Value ColumnValue(const std::vector<Value>& values, std::int32_t col, Value unset = Value{})
{
    return col >= 0 && static_cast<std::size_t>(col) < values.size() ? Value(values[static_cast<std::size_t>(col)])
                                                                       : unset;
}

// Stores value for col, growing the array with fill; a negative col is ignored.
template <typename Value>
void StoreColumnValue(std::vector<Value>& values, std::int32_t col, Value value, Value fill = Value{})
{
    if (col < 0)
        return;
    const auto index = static_cast<std::size_t>(col);
    if (values.size() <= index)
        values.resize(index + 1, fill);
    values[index] = value;
}

}  // namespace GraphKit
