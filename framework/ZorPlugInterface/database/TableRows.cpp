/*
 * Keeps a table's rows in a hash under a text key and works out the difference between two such
 * sets as a delta to save. The usual path is to Load one object, copy it, change the copy with Put
 * and Remove, and then call ChangesFrom or SaveOver with the untouched one as the base. Both
 * objects need the same fields and key count. Transactions are left to the caller throughout.
 */
#include "ZorPlugInterface/database/TableRows.h"

#include "classlib/DataPacket.h"

#include <QStringList>

#include <iterator>
#include <stdexcept>
#include <vector>

namespace ZorPlugInterface {

namespace {

using classlib::RowChange;

// Two nulls are equal, but a null differs from empty text or 0, so a change between them is still
// saved.
bool SameValue(const QVariant& a, const QVariant& b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

bool SameRow(const QVariantList& a, const QVariantList& b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!SameValue(a[i], b[i]))
            return false;
    }
    return true;
}

}  // namespace

TTableRows::TTableRows(QString table, QList<classlib::FieldDef> fields, int keyCount)
    : table_(std::move(table)), fields_(std::move(fields)), keyCount_(keyCount)
{
}

void TTableRows::Load(IDatabaseStatements& db, const QString& condition)
{
    QStringList columns;
    for (const classlib::FieldDef& field : fields_)
        columns.append(field.name);
    QString sql = QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), table_);
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    classlib::DataPacket read = db.InGetSQLRows(sql, {});
    // Values are matched to fields by position alone, so a different column count would shift
    // them. The check comes before rows_ is touched.
    if (read.fields.size() != fields_.size())
        throw std::runtime_error("unexpected columns read from " + table_.toStdString());
    rows_.reserve(rows_.size() + static_cast<qsizetype>(read.rows.size()));
    // A data packet holds its values in their stored forms already.
    for (QVariantList& row : read.rows) {
        QString key = KeyOf(row);
        rows_.insert(std::move(key), std::move(row));
    }
}

void TTableRows::Put(const QVariantList& values)
{
    if (values.size() != fields_.size())
        throw std::invalid_argument("a row of " + table_.toStdString() + " with the wrong number of values");
    QVariantList stored = Stored(values);
    rows_.insert(KeyOf(stored), std::move(stored));
}

bool TTableRows::Remove(const QVariantList& key)
{
    // The key goes through Stored as the rows in Put do, so that both produce the same key text;
    // Find does likewise.
    return rows_.remove(KeyOf(Stored(key))) > 0;
}

const QVariantList* TTableRows::Find(const QVariantList& key) const
{
    const auto row = rows_.constFind(KeyOf(Stored(key)));
    return row == rows_.cend() ? nullptr : &row.value();
}

classlib::DataSetDelta TTableRows::ChangesFrom(const TTableRows& before) const
{
    classlib::DataSetDelta delta;
    delta.fields = fields_;
    for (auto old = before.rows_.cbegin(); old != before.rows_.cend(); ++old) {
        if (!rows_.contains(old.key()))
            delta.changes.push_back({RowChange::Kind::Deleted, old.value(), {}});
    }
    // One pass finds both modified and new rows, so the new ones wait here to come last. From rows
    // A and B to a changed B and C, the delta is: delete A, modify B, insert C. A row whose key
    // changed appears as a deletion and an insertion.
    std::vector<RowChange> inserted;
    for (auto row = rows_.cbegin(); row != rows_.cend(); ++row) {
        const auto old = before.rows_.constFind(row.key());
        if (old == before.rows_.cend())
            inserted.push_back({RowChange::Kind::Inserted, {}, row.value()});
        else if (!SameRow(old.value(), row.value()))
            delta.changes.push_back({RowChange::Kind::Modified, old.value(), row.value()});
    }
    delta.changes.insert(delta.changes.end(), std::make_move_iterator(inserted.begin()),
                         std::make_move_iterator(inserted.end()));
    return delta;
}

int TTableRows::SaveOver(IDatabaseStatements& db, const TTableRows& before) const
{
    return SaveChanges(db, table_, ChangesFrom(before));
}

QVariantList TTableRows::Stored(const QVariantList& values) const
{
    QVariantList stored;
    stored.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        stored.append(classlib::storedValue(fields_.at(i), values[i]));
    return stored;
}

QString TTableRows::KeyOf(const QVariantList& stored) const
{
    QString key;
    for (int i = 0; i < keyCount_; ++i) {
        const QVariant value = stored.value(i);
        // The text of a whole number without the variant's general conversion.
        key += value.typeId() == QMetaType::Int ? QString::number(value.toInt()) : value.toString();
        // The separator keeps composite keys apart: "1", "23" and "12", "3" would otherwise both
        // read "123". A null key value gives the same text as an empty one.
        key += QChar(0x1f);
    }
    return key;
}

int SaveChanges(IDatabaseStatements& db, const QString& table, const classlib::DataSetDelta& delta)
{
    if (delta.changes.empty())
        return 0;
    int refused = 0;
    // The condition is never true, so the query names the table and its columns without matching a
    // row.
    db.InSaveSQLData(QStringLiteral("select * from %1 where 1 = 0").arg(table), delta, refused);
    // One refused change fails the whole call, but nothing is rolled back here; the caller must
    // end the transaction.
    if (refused != 0)
        throw std::runtime_error(QStringLiteral("%1 of %2 changes refused by %3")
                                     .arg(refused)
                                     .arg(delta.changes.size())
                                     .arg(table)
                                     .toStdString());
    return static_cast<int>(delta.changes.size());
}

}  // namespace ZorPlugInterface
