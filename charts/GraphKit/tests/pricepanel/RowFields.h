#pragma once

#include <vector>

// One field of every row a list painter lays out, in row order.
namespace pricepaneltest {

template <typename Row, typename Field>
std::vector<Field> FieldOf(const std::vector<Row>& rows, Field Row::*field)
{
    std::vector<Field> values;
    values.reserve(rows.size());
    for (const Row& row : rows)
        values.push_back(row.*field);
    return values;
}

}  // namespace pricepaneltest
