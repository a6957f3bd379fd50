#pragma once

#include "QuoteStore_export.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <cstddef>
#include <vector>

// The membership table (CODETYPEDETAILLIST: the number XH of a board's row,
// the code number CCODENUM of a security and the board id SUBTYPEID) and the
// least changes that make its rows the wanted ones. A whole market holds some
// 100,000 memberships: the stored rows are compared with the wanted ones as
// they were read, without a keyed copy of either.
namespace QuoteStore {

// The key of a membership row.
struct TMembershipKey {
    int xh = 0;
    QString codeNum;
    bool operator==(const TMembershipKey&) const = default;
};
QUOTESTORE_EXPORT std::size_t qHash(const TMembershipKey& key, std::size_t seed = 0) noexcept;

// The board id of every wanted membership; putting a key again replaces its board.
using TWantedMemberships = QHash<TMembershipKey, QString>;

class QUOTESTORE_EXPORT TStoredMemberships {
public:
    // Reads the rows in the running transaction of db; throws when the database fails.
    void Load(ZorPlugInterface::IDatabaseStatements& db);
    // visit(row) for every row read: XH, CCODENUM and SUBTYPEID in their stored forms.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (const QVariantList& row : rows_)
            visit(row);
    }

    // Writes the changes that make the rows read the wanted ones in the
    // running transaction of db; throws when the database refuses any of
    // them. Answers the number of changes.
    int SaveOver(ZorPlugInterface::IDatabaseStatements& db, const TWantedMemberships& wanted) const;

private:
    // Deletions, then modifications, then insertions.
    classlib::DataSetDelta ChangesTo(const TWantedMemberships& wanted) const;

    std::vector<QVariantList> rows_;
};

}  // namespace QuoteStore
