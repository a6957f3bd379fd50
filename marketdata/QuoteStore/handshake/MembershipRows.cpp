#include "QuoteStore/handshake/detail/MembershipRows.h"

#include "QuoteStore/handshake/detail/TableRows.h"

#include <QSet>

#include <iterator>
#include <stdexcept>

namespace QuoteStore {

namespace {

using classlib::FieldType;
using classlib::RowChange;

const QString MembershipTable = QStringLiteral("CODETYPEDETAILLIST");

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

std::size_t qHash(const TMembershipKey& key, std::size_t seed) noexcept
{
    return qHashMulti(seed, key.xh, key.codeNum);
}

void TStoredMemberships::Load(ZorPlugInterface::IDatabaseStatements& db)
{
    classlib::DataPacket read =
        db.InGetSQLRows(QStringLiteral("select XH, CCODENUM, SUBTYPEID from %1").arg(MembershipTable));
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
    std::vector<RowChange> modified;
    // The rows read are unique by key, which is the table's primary key.
    qsizetype kept = 0;
    for (const QVariantList& row : rows_) {
        const auto want = wanted.constFind(MembershipKeyOf(row));
        if (want == wanted.cend()) {
            delta.changes.push_back({RowChange::Kind::Deleted, row, {}});
            continue;
        }
        ++kept;
        if (!SameBoard(row[2], want.value()))
            modified.push_back({RowChange::Kind::Modified, row, MembershipRowOf(want.key(), want.value())});
    }
    delta.changes.insert(delta.changes.end(), std::make_move_iterator(modified.begin()),
                         std::make_move_iterator(modified.end()));
    if (kept == wanted.size())
        return delta;
    QSet<TMembershipKey> stored;
    stored.reserve(static_cast<qsizetype>(rows_.size()));
    for (const QVariantList& row : rows_)
        stored.insert(MembershipKeyOf(row));
    for (auto want = wanted.cbegin(); want != wanted.cend(); ++want) {
        if (!stored.contains(want.key()))
            delta.changes.push_back({RowChange::Kind::Inserted, {}, MembershipRowOf(want.key(), want.value())});
    }
    return delta;
}

}  // namespace QuoteStore
