/*
 * Runs one SQL statement through the client library's dynamic SQL calls, behind a public class
 * that forwards to its Prepared part. Construction allocates the engine's handle, prepares the
 * text, describes columns and parameters and finds out whether the statement is a select.
 * execute() binds the values and sets FRows, which tells fetch() whether rows come from a cursor,
 * from the single row already in FRow, or not at all; value() then decodes FRow. The transaction
 * is held by reference, so it must outlive the statement.
 */
#include "firebird/Statement.h"

#include "firebird/Connection.h"
#include "firebird/Transaction.h"
#include "firebird/detail/ColumnValues.h"
#include "firebird/detail/Parameters.h"
#include "firebird/detail/SqlDescriptor.h"
#include "firebird/detail/Status.h"

#include <vector>

namespace firebird {

namespace {

// isc_dsql_fetch returns this, which is no error, once the cursor has passed its last row.
constexpr long NoMoreRows = 100;

// A number of an information buffer, `length` bytes from `at` on.
int infoNumber(const QByteArray& buffer, qsizetype at, qsizetype length)
{
    // Checked before reading, so that a truncated answer throws instead of being read past its
    // end.
    if (at < 0 || at + length > buffer.size())
        throw Error(QStringLiteral("The engine's statement information is incomplete"));
    return static_cast<int>(isc_vax_integer(buffer.constData() + at, static_cast<short>(length)));
}

// The clusters of an information item: (code, value) pairs behind its header.
template <typename Visit>
void forEachCluster(const QByteArray& buffer, Visit&& visit)
{
    // The header is one item byte and a two-byte length, so clusters start at 3; a length of 29
    // puts the end at 32.
    const qsizetype end = 3 + infoNumber(buffer, 1, 2);
    for (qsizetype at = 3; at < end && static_cast<uchar>(buffer[at]) != isc_info_end;) {
        const int length = infoNumber(buffer, at + 1, 2);
        visit(static_cast<uchar>(buffer[at]), infoNumber(buffer, at + 3, length));
        // A cluster is a code byte, two length bytes and the value: with a four-byte value the
        // next one starts 7 bytes on.
        at += 3 + length;
    }
}

// The engine's statement, dropped (with its open rows) at the end.
class StatementHandle {
public:
    explicit StatementHandle(Connection& connection);
    ~StatementHandle();
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    isc_stmt_handle* get() { return &FValue; }

private:
    isc_stmt_handle FValue = 0;
};

}  // namespace

class Statement::Prepared {
public:
    Prepared(Transaction& transaction, const QString& sql);

    void execute(const QVariantList& params);
    const QList<Column>& columns() const { return FColumns; }
    bool fetch();
    QVariant value(int index);
    int rowsAffected();

private:
    // Single: the one row an execution returned, not yet fetched.
    enum class Rows { None, Cursor, Single };

    int statementType();
    QByteArray info(char item);
    void closeRows();

    Transaction& FTransaction;
    StatementHandle FHandle;
    SqlDescriptor FParameters;
    // The types as the engine first described them. Binding overwrites the entries of FParameters
    // with each value's own type, so the next execution needs this copy.
    std::vector<XSQLVAR> FParameterTypes;
    // Filled by a fetch or by an execution that returns one row; the next row overwrites it.
    SqlDescriptor FRow;
    QList<Column> FColumns;
    bool FSelects = false;
    Rows FRows = Rows::None;
};

StatementHandle::StatementHandle(Connection& connection)
{
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_allocate_statement(status, connection.handle(), &FValue))
        throw statusError(status);
}

StatementHandle::~StatementHandle()
{
    if (FValue) {
        ISC_STATUS_ARRAY status{};
        // The status is not looked at, since a destructor must not throw.
        isc_dsql_free_statement(status, &FValue, DSQL_drop);
    }
}

Statement::Prepared::Prepared(Transaction& transaction, const QString& sql)
    : FTransaction(transaction), FHandle(transaction.connection())
{
    ISC_STATUS_ARRAY status{};
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_prepare(status, transaction.handle(), FHandle.get(), 0, text.constData(), SQL_DIALECT_V6, nullptr))
        throw statusError(status);
    // The lambda may run twice: describedBy() asks with room for one variable, then again with the
    // right size if there are more.
    FRow = describedBy([&](XSQLDA* area) {
        if (isc_dsql_describe(status, FHandle.get(), SQL_DIALECT_V6, area))
            throw statusError(status);
    });
    FParameters = describedBy([&](XSQLDA* area) {
        if (isc_dsql_describe_bind(status, FHandle.get(), SQL_DIALECT_V6, area))
            throw statusError(status);
    });
    for (int i = 0; i < FParameters.count(); ++i)
        FParameterTypes.push_back(FParameters[i]);
    // Needs the description above for the sizes, and must come before a row is fetched, which
    // writes into this storage.
    allocateRow(FRow);
    for (int i = 0; i < FRow.count(); ++i)
        FColumns.append(describeColumn(FRow[i]));
    const int type = statementType();
    FSelects = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

QByteArray Statement::Prepared::info(char item)
{
    ISC_STATUS_ARRAY status{};
    QByteArray buffer(128, '\0');
    if (isc_dsql_sql_info(status, FHandle.get(), 1, &item, static_cast<short>(buffer.size()), buffer.data()))
        throw statusError(status);
    // The answer starts with the code of the item asked for; another code there means the engine
    // did not answer it.
    if (buffer[0] != item)
        throw Error(QStringLiteral("The engine gave no statement information %1").arg(int(item)));
    return buffer;
}

int Statement::Prepared::statementType()
{
    const QByteArray buffer = info(isc_info_sql_stmt_type);
    // The value follows the three header bytes and is as long as the header says: a length of 4
    // reads bytes 3 to 6.
    return infoNumber(buffer, 3, infoNumber(buffer, 1, 2));
}

void Statement::Prepared::closeRows()
{
    // DSQL_close ends the cursor but keeps the statement prepared, so it can be executed again.
    if (FRows == Rows::Cursor) {
        ISC_STATUS_ARRAY status{};
        if (isc_dsql_free_statement(status, FHandle.get(), DSQL_close))
            throw statusError(status);
    }
    FRows = Rows::None;
}

void Statement::Prepared::execute(const QVariantList& params)
{
    // The engine refuses to execute a select whose cursor is still open.
    closeRows();
    bindParameters(FParameters, FParameterTypes, params, FTransaction);
    XSQLDA* parameters = FParameterTypes.empty() ? nullptr : FParameters.get();
    ISC_STATUS_ARRAY status{};
    // A select opens a cursor and a statement without columns returns nothing, so both take the
    // plain call. Anything else with columns, such as INSERT with RETURNING, delivers its row
    // during the execution, straight into FRow.
    if (FSelects || FColumns.isEmpty()) {
        if (isc_dsql_execute(status, FTransaction.handle(), FHandle.get(), SQL_DIALECT_V6, parameters))
            throw statusError(status);
        FRows = FSelects ? Rows::Cursor : Rows::None;
    } else {
        if (isc_dsql_execute2(status, FTransaction.handle(), FHandle.get(), SQL_DIALECT_V6, parameters, FRow.get()))
            throw statusError(status);
        FRows = Rows::Single;
    }
}

bool Statement::Prepared::fetch()
{
    switch (FRows) {
    case Rows::None:
        return false;
    case Rows::Single:
        // The row is already in FRow, so the first call just announces it and the second returns
        // false.
        FRows = Rows::None;
        return true;
    case Rows::Cursor:
        break;
    }
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = isc_dsql_fetch(status, FHandle.get(), SQL_DIALECT_V6, FRow.get());
    if (result == 0)
        return true;
    if (result != NoMoreRows)
        throw statusError(status);
    // Sets FRows to None too, so a further fetch() returns false without asking the engine.
    closeRows();
    return false;
}

QVariant Statement::Prepared::value(int index)
{
    if (index < 0 || index >= FColumns.size())
        throw Error(QStringLiteral("The statement has no column %1").arg(index));
    return columnValue(FRow[index], FTransaction);
}

int Statement::Prepared::rowsAffected()
{
    int count = 0;
    // Other counts in the answer, such as selected rows, are left out: 2 updated and 1 deleted
    // rows give 3.
    forEachCluster(info(isc_info_sql_records), [&count](uchar code, int value) {
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count
            || code == isc_info_req_delete_count)
            count += value;
    });
    return count;
}

Statement::Statement(Transaction& transaction, const QString& sql)
    : FPrepared(std::make_unique<Prepared>(transaction, sql))
{
}

Statement::~Statement() = default;

void Statement::execute(const QVariantList& params)
{
    FPrepared->execute(params);
}

const QList<Column>& Statement::columns() const
{
    return FPrepared->columns();
}

bool Statement::fetch()
{
    return FPrepared->fetch();
}

QVariant Statement::value(int index)
{
    return FPrepared->value(index);
}

int Statement::rowsAffected()
{
    return FPrepared->rowsAffected();
}

}  // namespace firebird
