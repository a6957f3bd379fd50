/*
 * Finds and writes the least changes that turn the stored membership table into the wanted one.
 * Load keeps the rows as read, Put collects the wanted boards by security, and SaveOver passes the
 * delta built by ChangesTo to SaveChanges. Load has to come first: without rows, each wanted
 * membership would look like an insertion. The wanted side is sorted by number within a security,
 * which BoardOf relies on for its binary search.
 */
#include "QuoteStore/handshake/detail/MembershipRows.h"

#include "ZorPlugInterface/database/TableRows.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace QuoteStore {

namespace {

using ZorPlugInterface::SaveChanges;

using classlib::FieldType;
using classlib::RowChange;

const QString MembershipTable = QStringLiteral("CODETYPEDETAILLIST");

// The order must match the select in Load and the positions used by MembershipKeyOf,
// MembershipRowOf and ChangesTo.
QList<classlib::FieldDef> MembershipFields()
{
    return {{QStringLiteral("XH"), FieldType::Integer},
            {QStringLiteral("CCODENUM"), FieldType::String},
            {QStringLiteral("SUBTYPEID"), FieldType::String}};
}

TMembershipKey MembershipKeyOf(const QVariantList& row)
{
    return {row[0].toInt(), row[1].toString()};
}

QVariantList MembershipRowOf(const TMembershipKey& key, const QString& board)
{
    return {key.xh, key.codeNum, board};
}

// A NULL board id is never the wanted one.
bool SameBoard(const QVariant& stored, const QString& wanted)
{
    return stored.isValid() && stored == QVariant(wanted);
}

}  // namespace

// Hashes the same two members that operator== compares, so equal keys get equal hashes.
std::size_t qHash(const TMembershipKey& key, std::size_t seed) noexcept
{
    return qHashMulti(seed, key.xh, key.codeNum);
}

// Replaces whatever the security held before. Boards 5/A, 3/B, 5/C are sorted to 3/B, 5/A, 5/C and
// stored as 3/B, 5/C.
void TWantedMemberships::Put(const QString& codeNum, std::vector<TWantedBoard> boards)
{
    const auto byNumber = [](const TWantedBoard& a, const TWantedBoard& b) { return a.xh < b.xh; };
    // The sort must be stable: only then is the last of a run also the one given last.
    std::stable_sort(boards.begin(), boards.end(), byNumber);
    // Of a run under one number the last one stays.
    std::vector<TWantedBoard> kept;
    kept.reserve(boards.size());
    for (TWantedBoard& wanted : boards) {
        if (!kept.empty() && kept.back().xh == wanted.xh)
            kept.back() = std::move(wanted);
        else
            kept.push_back(std::move(wanted));
    }
    std::vector<TWantedBoard>& stored = bySecurity_[codeNum];
    // A new security starts with an empty vector, so its whole count is added. Going from 3 boards
    // to 2 adds -1, which needs the signed casts.
    size_ += static_cast<qsizetype>(kept.size()) - static_cast<qsizetype>(stored.size());
    stored = std::move(kept);
}

// The pointer looks into the stored boards, so it must not be used after a further Put.
const QString* TWantedMemberships::BoardOf(const TMembershipKey& key) const
{
    const auto code = bySecurity_.constFind(key.codeNum);
    if (code == bySecurity_.cend())
        return nullptr;
    const std::vector<TWantedBoard>& boards = code.value();
    const auto wanted = std::lower_bound(boards.cbegin(), boards.cend(), key.xh,
                                         [](const TWantedBoard& board, int xh) { return board.xh < xh; });
    return wanted != boards.cend() && wanted->xh == key.xh ? &wanted->board : nullptr;
}

void TStoredMemberships::Load(ZorPlugInterface::IDatabaseStatements& db)
{
    classlib::DataPacket read =
        db.InGetSQLRows(QStringLiteral("select XH, CCODENUM, SUBTYPEID from %1").arg(MembershipTable));
    // Guards the fixed positions row[0] to row[2] used later.
    if (read.fields.size() != MembershipFields().size())
        throw std::runtime_error("unexpected columns read from " + MembershipTable.toStdString());
    rows_ = std::move(read.rows);
}

int TStoredMemberships::SaveOver(ZorPlugInterface::IDatabaseStatements& db, const TWantedMemberships& wanted) const
{
    return SaveChanges(db, MembershipTable, ChangesTo(wanted));
}

classlib::DataSetDelta TStoredMemberships::ChangesTo(const TWantedMemberships& wanted) const
{
    classlib::DataSetDelta delta;
    delta.fields = MembershipFields();
    // Held apart so that the deletions, pushed straight into the delta, all come before the
    // modifications.
    std::vector<RowChange> modified;
    // The rows read are unique by key, which is the table's primary key.
    qsizetype kept = 0;
    for (const QVariantList& row : rows_) {
        const TMembershipKey key = MembershipKeyOf(row);
        const QString* board = wanted.BoardOf(key);
        if (!board) {
            delta.changes.push_back({RowChange::Kind::Deleted, row, {}});
            continue;
        }
        // Counts the wanted keys already stored, whether or not their board differs.
        ++kept;
        if (!SameBoard(row[2], *board))
            modified.push_back({RowChange::Kind::Modified, row, MembershipRowOf(key, *board)});
    }
    delta.changes.insert(delta.changes.end(), std::make_move_iterator(modified.begin()),
                         std::make_move_iterator(modified.end()));
    // Keys are unique on both sides, so equal counts mean nothing is left to insert, and the key
    // set below need not be built. With keys 1, 2, 3 stored and 2, 3, 4 wanted, kept is 2 against
    // 3, and 4 is found to be missing.
    if (kept == wanted.Size())
        return delta;
    QSet<TMembershipKey> stored;
    stored.reserve(static_cast<qsizetype>(rows_.size()));
    for (const QVariantList& row : rows_)
        stored.insert(MembershipKeyOf(row));
    wanted.ForEach([&](const TMembershipKey& key, const QString& board) {
        if (!stored.contains(key))
            delta.changes.push_back({RowChange::Kind::Inserted, {}, MembershipRowOf(key, board)});
    });
    return delta;
}

}  // namespace QuoteStore
