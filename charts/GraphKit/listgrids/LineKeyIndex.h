#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace GraphKit {

// Which lines of a list carry which key, so that merging thousands of lines
// finds each one's match without walking the list. Lines are kept in
// ascending order per key; First answers the lowest.
class TLineKeyIndex {
public:
    void Clear() { rows_.clear(); }
    // Registers a line; rows of one key must be added in ascending order or through Rekey.
    void Add(const QString& key, std::int32_t row) { rows_[key].push_back(row); }
    // The lowest line with key; -1 when none.
    std::int32_t First(const QString& key) const;
    // A line whose text was replaced: it moves from its old key to its new one.
    void Rekey(std::int32_t row, const QString& oldKey, const QString& newKey);

private:
    QHash<QString, std::vector<std::int32_t>> rows_;
};

}  // namespace GraphKit
