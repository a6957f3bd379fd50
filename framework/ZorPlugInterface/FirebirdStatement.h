#pragma once

#include "ZorPlugInterface/FirebirdColumns.h"
#include "ZorPlugInterface/FirebirdDescriptor.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <vector>

namespace ZorPlugInterface {

class TFirebirdConnection;
class TFirebirdTransaction;

// One SQL statement (dialect 3) inside a transaction, with "?" for its
// parameters. Every failure throws EFirebirdError with the engine's message.
class TFirebirdStatement {
public:
    // Prepares `sql` and describes its parameters and result columns.
    TFirebirdStatement(TFirebirdTransaction& transaction, const QString& sql);
    TFirebirdStatement(const TFirebirdStatement&) = delete;
    TFirebirdStatement& operator=(const TFirebirdStatement&) = delete;

    // Runs the statement with `params` bound in order (see bindFirebirdParameters).
    // Afterwards fetch() walks a select's rows, or the one row of an executed
    // procedure or a RETURNING clause.
    void execute(const QVariantList& params);

    const QList<TFirebirdColumn>& columns() const { return FColumns; }
    // Moves to the next row; false when there is none.
    bool fetch();
    // Column `index` of the current row (see firebirdColumnValue).
    QVariant value(int index);
    // The rows the last execution inserted, updated or deleted.
    int rowsAffected();

private:
    // The engine's statement, dropped (with its open rows) at the end.
    class Handle {
    public:
        explicit Handle(TFirebirdConnection& connection);
        ~Handle();
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        isc_stmt_handle* get() { return &FValue; }

    private:
        isc_stmt_handle FValue = 0;
    };
    // Single: the one row an execution returned, not yet fetched.
    enum class Rows { None, Cursor, Single };

    int statementType();
    QByteArray info(char item);
    void closeRows();

    TFirebirdTransaction& FTransaction;
    Handle FHandle;
    TSqlDescriptor FParameters;
    std::vector<XSQLVAR> FParameterTypes;
    TSqlDescriptor FRow;
    QList<TFirebirdColumn> FColumns;
    bool FSelects = false;
    Rows FRows = Rows::None;
};

}  // namespace ZorPlugInterface
