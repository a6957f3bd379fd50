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
// 100,000 memberships: the stored rows are compared as they were read, without
// a keyed copy, with the wanted ones held by security.
namespace QuoteStore {

// The key of a membership row.
struct TMembershipKey {
    int xh = 0;
    QString codeNum;
    bool operator==(const TMembershipKey&) const = default;
};
QUOTESTORE_EXPORT std::size_t qHash(const TMembershipKey& key, std::size_t seed = 0) noexcept;

// A wanted membership of a security: the number of its board's row and the board id.
struct TWantedBoard {
    int xh = 0;
    QString board;
};

// The wanted memberships by security, each security's by board number.
class QUOTESTORE_EXPORT TWantedMemberships {
public:
    // The memberships of a security, in order: of two under the same number the later one counts.
    void Put(const QString& codeNum, std::vector<TWantedBoard> boards);
    // The board id wanted under key, or nullptr.
    const QString* BoardOf(const TMembershipKey& key) const;
    // The number of memberships.
    qsizetype Size() const { return size_; }
    // visit(key, board) for every membership.
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (auto code = bySecurity_.cbegin(); code != bySecurity_.cend(); ++code) {
            for (const TWantedBoard& wanted : code.value())
                visit(TMembershipKey{wanted.xh, code.key()}, wanted.board);
        }
    }

private:
    QHash<QString, std::vector<TWantedBoard>> bySecurity_;  // each by number
    qsizetype size_ = 0;
};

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
