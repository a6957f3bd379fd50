/*
 * Writes a set of row changes to the database, one statement per change, and collects the changes
 * that were refused. applyWhereChanged finds the table in a select text, reads its columns and
 * primary key from the system tables and builds the statements itself; applyStatements fills in
 * the caller's texts. Both go through applyEach, where a Refusal ends one change and the loop goes
 * on. Everything runs in the caller's transaction, which is neither committed nor rolled back
 * here.
 */
#include "ZorPlugInterface/database/detail/DeltaApplier.h"

#include "ZorPlugInterface/database/detail/SqlValues.h"

#include "classlib/DataPacket.h"

#include <QRegularExpression>

#include <map>
#include <memory>
#include <optional>

namespace ZorPlugInterface {

namespace {

using classlib::FieldDef;
using classlib::FieldType;
using classlib::RowChange;

// The values in params must stand in the order of the "?" marks in sql, so the code appends them
// in the order it writes the text.
struct Statement {
    QString sql;
    QVariantList params;
};

// A change the database refused; the message is the database's own.
struct Refusal {
    QString message;
};

// Doubles the quotes inside the name: a"b becomes "a""b". Quoted names are case-sensitive in
// Firebird, so callers pass names spelled as the system tables hold them.
QString quotedName(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A deleted row is described by its original values, other changes by their current ones.
const QVariantList& rowValues(const RowChange& change)
{
    return change.kind == RowChange::Kind::Deleted ? change.original : change.current;
}

// Two NULLs count as equal, and NULL differs from 0 or empty text, so setting a field to NULL is
// seen as a change.
bool sameValue(const QVariant& a, const QVariant& b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

// Blob and memo fields are kept out of the WHERE conditions; they can still be assigned.
bool comparable(FieldType type)
{
    return type != FieldType::Blob && type != FieldType::Memo;
}

// Collects refused changes as a data packet with the delta's fields plus the kind and the message.
// Without a refusal the packet has its fields and no rows, and the count is 0.
class RejectedChanges {
public:
    explicit RejectedChanges(const QList<FieldDef>& fields)
    {
        FPacket.fields = fields;
        // The order of these two fields must match the order in which add appends their values.
        FPacket.fields.append({RejectedKindField, FieldType::Integer});
        FPacket.fields.append({RejectedMessageField, FieldType::String});
    }

    void add(const RowChange& change, const QString& message)
    {
        QVariantList row = rowValues(change);
        // Brings the row to the delta's width so that the extra values land in their own columns.
        // With four delta fields the packet has six, the row is cut or filled to four, and kind
        // and message take positions 4 and 5.
        row.resize(FPacket.fields.size() - 2);
        row.append(static_cast<int>(change.kind));
        row.append(message);
        FPacket.rows.push_back(std::move(row));
    }

    TDeltaResult result() const
    {
        return {classlib::writeDataPacket(FPacket), static_cast<int>(FPacket.rows.size())};
    }

private:
    classlib::DataPacket FPacket;
};

// The position in `fields` of every table column, matched ignoring case.
struct ColumnMap {
    // The two lists run in parallel: fieldIndexes[i] is the delta field for columns[i].
    QList<int> fieldIndexes;
    QStringList columns;

    // Compares exactly, so the column must be spelled as in the table; -1 means the delta has no
    // such field.
    int fieldOf(const QString& column) const
    {
        const int at = columns.indexOf(column);
        return at < 0 ? -1 : fieldIndexes[at];
    }
};

// Keeps the order of the delta's fields and leaves out those the table lacks, so a computed field
// is not written. For table columns ID, NAME and fields name, Total, id, the result is indexes 0,
// 2 with columns NAME, ID.
ColumnMap mapColumns(const QStringList& tableColumns, const QList<FieldDef>& fields)
{
    ColumnMap map;
    for (int i = 0; i < fields.size(); ++i) {
        for (const QString& column : tableColumns) {
            if (column.compare(fields[i].name, Qt::CaseInsensitive) == 0) {
                map.fieldIndexes.append(i);
                map.columns.append(column);
                break;
            }
        }
    }
    return map;
}

void addCondition(Statement& statement, QStringList& conditions, const QString& column, const FieldDef& def,
                  const QVariant& original)
{
    // IS NOT DISTINCT FROM lets NULL match NULL; with "=" a record holding NULL in such a column
    // would not be found.
    conditions.append(quotedName(column) + QStringLiteral(" IS NOT DISTINCT FROM ?"));
    statement.params.append(parameterValue(def, original));
}

// WHERE over the key columns, plus `extraColumns` (the changed ones).
QString locateClause(Statement& statement, const QStringList& keyColumns, const QStringList& extraColumns,
                     const ColumnMap& map, const QList<FieldDef>& fields, const RowChange& change)
{
    QStringList conditions;
    for (const QString& column : keyColumns) {
        const int field = map.fieldOf(column);
        // A record cannot be located without its whole key, so the change is refused rather than
        // run with a wider condition.
        if (field < 0)
            throw Refusal{QStringLiteral("Key field %1 is missing").arg(column)};
        addCondition(statement, conditions, column, fields[field], change.original[field]);
    }
    for (const QString& column : extraColumns) {
        const int field = map.fieldOf(column);
        // Key columns already have their condition. For key ID 7 and NAME changed from "a" to "b",
        // the clause asks for ID 7 and NAME "a", so it meets no record if someone else has changed
        // NAME meanwhile.
        if (!keyColumns.contains(column) && comparable(fields[field].type))
            addCondition(statement, conditions, column, fields[field], change.original[field]);
    }
    return QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

Statement insertStatement(const QString& table, const ColumnMap& map, const QList<FieldDef>& fields,
                          const RowChange& change)
{
    Statement statement;
    QStringList columns;
    for (int i = 0; i < map.columns.size(); ++i) {
        const int field = map.fieldIndexes[i];
        if (!change.current[field].isValid())
            continue;  // the column's default applies
        columns.append(quotedName(map.columns[i]));
        statement.params.append(parameterValue(fields[field], change.current[field]));
    }
    // Three columns give "?,?,?".
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(u',');
    // One arg call fills all three places together, so a "%1" inside a name is not replaced again.
    statement.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(quotedName(table), columns.join(u','), marks);
    return statement;
}

std::optional<Statement> updateStatement(const QString& table, const QStringList& keyColumns, const ColumnMap& map,
                                         const QList<FieldDef>& fields, const RowChange& change)
{
    Statement statement;
    QStringList assignments;
    QStringList changedColumns;
    for (int i = 0; i < map.columns.size(); ++i) {
        const int field = map.fieldIndexes[i];
        // Unchanged fields are left out, so another user's change to them is not overwritten.
        if (sameValue(change.original[field], change.current[field]))
            continue;
        changedColumns.append(map.columns[i]);
        assignments.append(quotedName(map.columns[i]) + QStringLiteral(" = ?"));
        statement.params.append(parameterValue(fields[field], change.current[field]));
    }
    // With nothing to assign there is no statement, and the change is not counted as refused.
    if (assignments.isEmpty())
        return std::nullopt;
    // locateClause appends its values after those of SET, matching the order of the marks.
    statement.sql = QStringLiteral("UPDATE ") + quotedName(table) + QStringLiteral(" SET ")
                    + assignments.join(u',') + locateClause(statement, keyColumns, changedColumns, map, fields, change);
    return statement;
}

// Passes no extra columns, so a record with a primary key is deleted by key alone, even when its
// other columns have changed meanwhile.
Statement deleteStatement(const QString& table, const QStringList& keyColumns, const ColumnMap& map,
                          const QList<FieldDef>& fields, const RowChange& change)
{
    Statement statement;
    statement.sql = QStringLiteral("DELETE FROM ") + quotedName(table)
                    + locateClause(statement, keyColumns, {}, map, fields, change);
    return statement;
}

int fieldNamed(const QList<FieldDef>& fields, QStringView name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (name.compare(fields[i].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A field with exactly this name wins; only then does the prefix count, so OLD_ID gives the
// original value of ID unless a field is itself called OLD_ID.
QVariant namedValue(const QList<FieldDef>& fields, const RowChange& change, QStringView name)
{
    static const QString oldPrefix = QStringLiteral("OLD_");
    int field = fieldNamed(fields, name);
    if (field >= 0)
        return parameterValue(fields[field], rowValues(change)[field]);
    if (name.startsWith(oldPrefix, Qt::CaseInsensitive)) {
        field = fieldNamed(fields, name.mid(oldPrefix.size()));
        // An empty original list has no old value to give, so the change is refused below.
        if (field >= 0 && !change.original.isEmpty())
            return parameterValue(fields[field], change.original[field]);
    }
    throw Refusal{QStringLiteral("No value for parameter ") + name.toString()};
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Turns the :NAME parameters outside quotes into bound "?" parameters.
Statement namedStatement(const QString& sql, const QList<FieldDef>& fields, const RowChange& change)
{
    Statement statement;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside quotes everything is copied, colons included. A doubled quote closes and reopens
        // the quoted text, which leaves the state right.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u':' && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            // In "x=:ID)" the colon is at 2 and end stops at 5, so the name is the two characters
            // from 3; i becomes 4 and the loop goes on at 5.
            qsizetype end = i + 1;
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
            statement.params.append(namedValue(fields, change, QStringView(sql).sliced(i + 1, end - i - 1)));
            statement.sql += u'?';
            i = end - 1;
            continue;
        }
        statement.sql += c;
    }
    return statement;
}

// The statements of one batch of changes, each text prepared once: changes
// of the same kind and columns share theirs.
class PreparedStatements {
public:
    // Holds a reference, so this object must not outlive the transaction.
    explicit PreparedStatements(firebird::Transaction& transaction) : FTransaction(transaction) {}

    // Throws firebird::Error when `sql` cannot be prepared.
    firebird::Statement& of(const QString& sql)
    {
        // A new text gets a null entry first. If preparing throws, the entry stays null and the
        // next change with this text tries again.
        std::unique_ptr<firebird::Statement>& statement = FStatements[sql];
        if (!statement)
            statement = std::make_unique<firebird::Statement>(FTransaction, sql);
        return *statement;
    }

private:
    firebird::Transaction& FTransaction;
    std::map<QString, std::unique_ptr<firebird::Statement>> FStatements;
};

// Runs one change's statement; a refusal carries the database's message.
void run(PreparedStatements& prepared, const Statement& statement, bool mustMeetRecord)
{
    int rowsAffected = 0;
    try {
        // Preparing is inside the try block too, so a text the database cannot prepare refuses the
        // change and does not end the batch.
        firebird::Statement& query = prepared.of(statement.sql);
        query.execute(statement.params);
        rowsAffected = query.rowsAffected();
    } catch (const firebird::Error& error) {
        logStatementError(statement.sql, error.message());
        throw Refusal{error.message()};
    }
    // An update or delete that meets no record is no error to the database, so it is turned into a
    // refusal here.
    if (mustMeetRecord && rowsAffected == 0)
        throw Refusal{QStringLiteral("Record not found or changed by another user")};
}

template <typename StatementOf>
TDeltaResult applyEach(firebird::Transaction& transaction, const classlib::DataSetDelta& delta, bool locatesRecords,
                       StatementOf&& statementOf)
{
    RejectedChanges rejected(delta.fields);
    PreparedStatements prepared(transaction);
    for (const RowChange& change : delta.changes) {
        try {
            // An empty result means there is nothing to write. Inserts are exempt from the check
            // that a record was met, as they locate none.
            if (const std::optional<Statement> statement = statementOf(change))
                run(prepared, *statement, locatesRecords && change.kind != RowChange::Kind::Inserted);
        } catch (const Refusal& refusal) {
            rejected.add(change, refusal.message);
        }
    }
    return rejected.result();
}

}  // namespace

QStringList TDeltaApplier::metadataNames(const QString& sql, const QString& table) const
{
    // The table name is bound as a value, so it needs no quoting here but must match the stored
    // spelling.
    return runStatement(FTransaction, sql, {table}, [](firebird::Statement& statement) {
        QStringList names;
        while (statement.fetch())
            names.append(statement.value(0).toString());  // CHAR comes back unpadded
        return names;
    });
}

TDeltaApplier::TableInfo TDeltaApplier::tableOf(const QString& selectSql) const
{
    // Takes the first name after the word "from", in any case, either quoted or plain; a join's
    // other tables are ignored.
    static const QRegularExpression fromClause(QStringLiteral(R"(\bfrom\s+("(?:[^"]|"")+"|[\w$]+))"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = fromClause.match(selectSql);
    if (!match.hasMatch()) {
        logStatementError(selectSql, QStringLiteral("no table to write to"));
        throw EDatabaseProcError("no table to write to");
    }
    // Brings the name to its stored form: orders becomes ORDERS, since Firebird stores unquoted
    // names in capitals, and "My ""T""" becomes My "T" with its case kept.
    const QString written = match.captured(1);
    TableInfo table;
    table.name = written.startsWith(u'"') ? written.mid(1, written.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""))
                                          : written.toUpper();
    table.columns = metadataNames(
        QStringLiteral("select rdb$field_name from rdb$relation_fields where rdb$relation_name = ? "
                       "order by rdb$field_position"),
        table.name);
    // No columns means that no table of this name exists.
    if (table.columns.isEmpty()) {
        logStatementError(selectSql, QStringLiteral("no table ") + table.name);
        throw EDatabaseProcError("no table to write to");
    }
    // Gives the key columns in index order, or an empty list for a table without a primary key.
    table.keyColumns = metadataNames(
        QStringLiteral("select s.rdb$field_name from rdb$relation_constraints c "
                       "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                       "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                       "order by s.rdb$field_position"),
        table.name);
    return table;
}

TDeltaResult TDeltaApplier::applyWhereChanged(const QString& selectSql, const classlib::DataSetDelta& delta)
{
    const TableInfo table = tableOf(selectSql);
    const ColumnMap map = mapColumns(table.columns, delta.fields);
    QStringList keyColumns = table.keyColumns;
    if (keyColumns.isEmpty()) {
        // Without a primary key every comparable column locates the record.
        for (int i = 0; i < map.columns.size(); ++i) {
            if (comparable(delta.fields[map.fieldIndexes[i]].type))
                keyColumns.append(map.columns[i]);
        }
    }
    // Passes true, so updates and deletes must meet a record.
    return applyEach(FTransaction, delta, true, [&](const RowChange& change) -> std::optional<Statement> {
        switch (change.kind) {
        case RowChange::Kind::Inserted:
            return insertStatement(table.name, map, delta.fields, change);
        case RowChange::Kind::Modified:
            return updateStatement(table.name, keyColumns, map, delta.fields, change);
        case RowChange::Kind::Deleted:
            return deleteStatement(table.name, keyColumns, map, delta.fields, change);
        }
        return std::nullopt;
    });
}

TDeltaResult TDeltaApplier::applyStatements(const TUpdateStatements& statements, const classlib::DataSetDelta& delta)
{
    // Passes false: a caller's own statement may meet no record without being refused.
    return applyEach(FTransaction, delta, false, [&](const RowChange& change) -> std::optional<Statement> {
        const QString& sql = change.kind == RowChange::Kind::Inserted  ? statements.insertSql
                             : change.kind == RowChange::Kind::Modified ? statements.modifySql
                                                                        : statements.deleteSql;
        // A kind of change without a text is refused and reported, not silently skipped.
        if (sql.trimmed().isEmpty())
            throw Refusal{QStringLiteral("No statement for this kind of change")};
        return namedStatement(sql, delta.fields, change);
    });
}

}  // namespace ZorPlugInterface
