#pragma once

#include "firebird_export.h"

#include "firebird/Column.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace firebird {

class Transaction;

// One SQL statement (dialect 3) inside a transaction, with "?" for its
// parameters. Every failure throws Error with the engine's message.
class FIREBIRD_EXPORT Statement {
public:
    // Prepares `sql` and describes its parameters and result columns.
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs the statement with `params` bound in order: null or an invalid date
    // -> NULL; integers; double; text as UTF-8; QByteArray as bytes; QDate,
    // QTime, QDateTime; bool. The engine converts each value to its parameter's
    // type, failing where that is impossible or would cut text; a blob
    // parameter gets a new blob of the value's bytes. Afterwards fetch() walks
    // a select's rows, or the one row of an executed procedure or a RETURNING
    // clause.
    void execute(const QVariantList& params);

    const QList<Column>& columns() const;
    // Moves to the next row; false when there is none.
    bool fetch();
    // Column `index` of the current row: an invalid QVariant for NULL; QString
    // for text (CHAR without its padding) and text blobs; int, qlonglong, or
    // double when the column has digits after the point; double; QDateTime,
    // QDate, QTime; QByteArray for other blobs; bool.
    QVariant value(int index);
    // The rows the last execution inserted, updated or deleted.
    int rowsAffected();

private:
    class Prepared;
    std::unique_ptr<Prepared> FPrepared;
};

}  // namespace firebird
