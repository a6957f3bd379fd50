#pragma once

#include "GraphKit_export.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace GraphKit {

// Which lines of a list carry which key, so that merging thousands of lines
// finds each one's match without walking the list. The lines of one key form
// an ascending chain through one vector, so adding a line allocates nothing
// beyond the key's hash entry; First answers the lowest line.
class GRAPHKIT_EXPORT TLineKeyIndex {
public:
    explicit TLineKeyIndex(qsizetype expectedLines = 0);

    void Add(const QString& key, std::int32_t row);
    // The lowest line with key; -1 when none.
    std::int32_t First(const QString& key) const;
    // A line whose text was replaced: it moves from its old key to its new one.
    void Rekey(std::int32_t row, const QString& oldKey, const QString& newKey);

private:
    struct TChain {
        std::int32_t first;
        std::int32_t last;
    };

    void unlink(const QString& key, std::int32_t row);
    std::int32_t& nextOf(std::int32_t row);

    QHash<QString, TChain> chains_;
    std::vector<std::int32_t> next_;  // per line: the next line of its key, -1 at a chain's end
};

}  // namespace GraphKit
