/*
 * Prepares one statement, runs it as often as needed and reads its rows through the Firebird
 * client library. The constructor prepares and describes it; execute() binds parameters and sets
 * FRows, which tells fetch() where the next row comes from; value() then reads the row held in
 * FRow. A later fetch or execution may overwrite that row, so take the values first.
 */
#include "ZorPlugInterface/FirebirdStatement.h"

#include "ZorPlugInterface/FirebirdConnection.h"
#include "ZorPlugInterface/FirebirdError.h"
#include "ZorPlugInterface/FirebirdParameters.h"
#include "ZorPlugInterface/FirebirdTransaction.h"

namespace ZorPlugInterface {

namespace {

constexpr long NoMoreRows = 100;

// A number of an information buffer, `length` bytes from `at` on.
int infoNumber(const QByteArray& buffer, qsizetype at, qsizetype length)
{
    if (at < 0 || at + length > buffer.size())
        throw EFirebirdError(QStringLiteral("The engine's statement information is incomplete"));
    return static_cast<int>(isc_vax_integer(buffer.constData() + at, static_cast<short>(length)));
}

// The clusters of an information item: (code, value) pairs behind its header.
template <typename Visit>
void forEachCluster(const QByteArray& buffer, Visit&& visit)
{
    // Byte 0 is the item code, bytes 1 and 2 the total length, and clusters start at byte 3. Each
    // has a code byte, a two-byte length and the value: a four-byte value takes 1 + 2 + 4 = 7
    // bytes, so the next cluster is at 10.
    const qsizetype end = 3 + infoNumber(buffer, 1, 2);
    for (qsizetype at = 3; at < end && static_cast<uchar>(buffer[at]) != isc_info_end;) {
        const int length = infoNumber(buffer, at + 1, 2);
        visit(static_cast<uchar>(buffer[at]), infoNumber(buffer, at + 3, length));
        at += 3 + length;
    }
}

}  // namespace

TFirebirdStatement::Handle::Handle(TFirebirdConnection& connection)
{
    ISC_STATUS_ARRAY status{};
    if (isc_dsql_allocate_statement(status, connection.handle(), &FValue))
        throw EFirebirdError(status);
}

// Being a member's destructor, it also runs when the TFirebirdStatement constructor throws after
// the allocation, so a failed prepare leaks no statement.
TFirebirdStatement::Handle::~Handle()
{
    if (FValue) {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &FValue, DSQL_drop);
    }
}

TFirebirdStatement::TFirebirdStatement(TFirebirdTransaction& transaction, const QString& sql)
    : FTransaction(transaction), FHandle(transaction.connection())
{
    ISC_STATUS_ARRAY status{};
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_prepare(status, transaction.handle(), FHandle.get(), 0, text.constData(), SQL_DIALECT_V6, nullptr))
        throw EFirebirdError(status);
    FRow = describedBy([&](XSQLDA* area) {
        if (isc_dsql_describe(status, FHandle.get(), SQL_DIALECT_V6, area))
            throw EFirebirdError(status);
    });
    FParameters = describedBy([&](XSQLDA* area) {
        if (isc_dsql_describe_bind(status, FHandle.get(), SQL_DIALECT_V6, area))
            throw EFirebirdError(status);
    });
    // Keeps the parameter descriptions as the engine gave them; each execute() passes them to the
    // binder beside the descriptor it fills.
    for (int i = 0; i < FParameters.count(); ++i)
        FParameterTypes.push_back(FParameters[i]);
    // The row needs its storage before the first fetch or isc_dsql_execute2 writes into it.
    allocateFirebirdRow(FRow);
    for (int i = 0; i < FRow.count(); ++i)
        FColumns.append(describeFirebirdColumn(FRow[i]));
    const int type = statementType();
    FSelects = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

QByteArray TFirebirdStatement::info(char item)
{
    ISC_STATUS_ARRAY status{};
    QByteArray buffer(128, '\0');
    if (isc_dsql_sql_info(status, FHandle.get(), 1, &item, static_cast<short>(buffer.size()), buffer.data()))
        throw EFirebirdError(status);
    // An answer starts with the requested item code; another byte there means the engine did not
    // deliver the item.
    if (buffer[0] != item)
        throw EFirebirdError(QStringLiteral("The engine gave no statement information %1").arg(int(item)));
    return buffer;
}

int TFirebirdStatement::statementType()
{
    const QByteArray buffer = info(isc_info_sql_stmt_type);
    // The inner call reads the two-byte length, the outer one the number of that length behind it.
    return infoNumber(buffer, 3, infoNumber(buffer, 1, 2));
}

void TFirebirdStatement::closeRows()
{
    // Only a select leaves a cursor open. DSQL_close ends the cursor but keeps the prepared
    // statement, so it can be executed again.
    if (FRows == Rows::Cursor) {
        ISC_STATUS_ARRAY status{};
        if (isc_dsql_free_statement(status, FHandle.get(), DSQL_close))
            throw EFirebirdError(status);
    }
    FRows = Rows::None;
}

void TFirebirdStatement::execute(const QVariantList& params)
{
    // The engine refuses to execute a select whose cursor is still open.
    closeRows();
    bindFirebirdParameters(FParameters, FParameterTypes, params, FTransaction);
    XSQLDA* parameters = FParameterTypes.empty() ? nullptr : FParameters.get();
    ISC_STATUS_ARRAY status{};
    // A select opens a cursor, and a statement without columns yields no rows. Columns without a
    // select mean a procedure or a RETURNING clause, whose single row isc_dsql_execute2 writes
    // straight into FRow.
    if (FSelects || FColumns.isEmpty()) {
        if (isc_dsql_execute(status, FTransaction.handle(), FHandle.get(), SQL_DIALECT_V6, parameters))
            throw EFirebirdError(status);
        FRows = FSelects ? Rows::Cursor : Rows::None;
    } else {
        if (isc_dsql_execute2(status, FTransaction.handle(), FHandle.get(), SQL_DIALECT_V6, parameters, FRow.get()))
            throw EFirebirdError(status);
        FRows = Rows::Single;
    }
}

bool TFirebirdStatement::fetch()
{
    switch (FRows) {
    case Rows::None:
        return false;
    case Rows::Single:
        // The row is already in FRow, so the first fetch only reports it and the second answers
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
        throw EFirebirdError(status);
    // Resets FRows as well, so that further calls answer false without asking the engine.
    closeRows();
    return false;
}

QVariant TFirebirdStatement::value(int index)
{
    if (index < 0 || index >= FColumns.size())
        throw EFirebirdError(QStringLiteral("The statement has no column %1").arg(index));
    return firebirdColumnValue(FRow[index], FTransaction);
}

int TFirebirdStatement::rowsAffected()
{
    int count = 0;
    forEachCluster(info(isc_info_sql_records), [&count](uchar code, int value) {
        // The engine also reports a select count, which must stay out: with 3 rows selected and 3
        // updated the result is 3, not 6.
        if (code == isc_info_req_insert_count || code == isc_info_req_update_count
            || code == isc_info_req_delete_count)
            count += value;
    });
    return count;
}

}  // namespace ZorPlugInterface
