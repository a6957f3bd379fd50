#include "GraphKit/listgrids/LineKeyIndex.h"

#include <algorithm>

namespace GraphKit {

std::int32_t TLineKeyIndex::First(const QString& key) const
{
    const auto found = rows_.constFind(key);
    return found == rows_.cend() || found->empty() ? -1 : found->front();
}

void TLineKeyIndex::Rekey(std::int32_t row, const QString& oldKey, const QString& newKey)
{
    if (oldKey == newKey)
        return;
    if (const auto found = rows_.find(oldKey); found != rows_.end())
        std::erase(*found, row);
    std::vector<std::int32_t>& rows = rows_[newKey];
    rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
}

}  // namespace GraphKit
