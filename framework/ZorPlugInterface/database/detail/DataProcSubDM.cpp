/*
 * Runs statements on a single connection, inside at most one transaction at a time. The In...
 * methods do the work in the transaction that is already running and throw when there is none.
 * Their plain counterparts wrap the same work in inOwnTransaction, which starts, commits or rolls
 * back and turns a failure into a preset answer. The busy flag follows the transaction: it is set
 * when the connection is handed out or started, and cleared when the transaction ends or cannot
 * start.
 */
#include "ZorPlugInterface/database/detail/DataProcSubDM.h"

#include "ZorPlugInterface/database/detail/DatabaseAccount.h"
#include "ZorPlugInterface/database/detail/DeltaApplier.h"
#include "ZorPlugInterface/database/detail/SqlValues.h"

namespace ZorPlugInterface {

void TDataProcSubDM::ConnectDataBase(const QString& fileName)
{
    // The transaction runs on the connection, so it has to go first.
    FTransaction.reset();
    FConnection.reset();
    try {
        FConnection.emplace(fileName, DatabaseUser, DatabasePassword());
    } catch (const firebird::Error& error) {
        const std::string message =
            (QStringLiteral("Cannot open the database ") + fileName + QStringLiteral(": ") + error.message()).toStdString();
        // Damage gets its own exception type, so a caller can tell it from other reasons for a
        // failed open.
        if (error.damagedDatabase())
            throw EDatabaseDamaged(message);
        throw EDatabaseProcError(message);
    }
}

std::shared_ptr<IBaseDatabaseProc> TDataProcSubDM::GetInterface()
{
    FBusy = true;
    return shared_from_this();
}

template <typename Result, typename Work>
Result TDataProcSubDM::inOwnTransaction(Result preset, Work&& work)
{
    // The start stands outside the try block, so its exception reaches the caller instead of
    // becoming the preset.
    StartTran();
    try {
        Result result = work();
        // A failed commit throws inside the try block and therefore also answers the preset.
        CommitTran();
        return result;
    } catch (const std::exception&) {
        RollbackTran();
        return preset;
    }
}

QByteArray TDataProcSubDM::GetSQLData(const QString& sql, const QVariantList& params)
{
    return inOwnTransaction(QByteArray(), [&] { return InGetSQLData(sql, params); });
}

QByteArray TDataProcSubDM::SaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount)
{
    return inOwnTransaction(QByteArray(), [&] { return InSaveSQLData(selectSql, delta, errorCount); });
}

QVariant TDataProcSubDM::GetSQLStringValue(const QString& sql, const QVariantList& params)
{
    return inOwnTransaction(QVariant(), [&] { return InGetSQLStringValue(sql, params); });
}

int TDataProcSubDM::ExecSQL(const QString& sql, const QVariantList& params)
{
    // The preset 0 means failure, since InExecSQL answers 1 for success.
    return inOwnTransaction(0, [&] { return InExecSQL(sql, params); });
}

int TDataProcSubDM::ExecNoTrSql(const QString& sql, const QVariantList& params)
{
    return ExecSQL(sql, params);
}

int TDataProcSubDM::GetSQLIntegerValue(const QString& sql, const QVariantList& params)
{
    return inOwnTransaction(-1, [&] { return InGetSQLIntegerValue(sql, params); });
}

QVariant TDataProcSubDM::GetSQLValue(const QString& sql, const QVariantList& params)
{
    return inOwnTransaction(QVariant(), [&] { return InGetSQLValue(sql, params); });
}

QByteArray TDataProcSubDM::SaveSQLDataUseUpdateObject(const TUpdateStatements& statements,
                                                      const classlib::DataSetDelta& delta, int& errorCount)
{
    return inOwnTransaction(QByteArray(), [&] {
        const TDeltaResult result = TDeltaApplier(transaction()).applyStatements(statements, delta);
        errorCount = result.errorCount;
        return result.rejected;
    });
}

void TDataProcSubDM::StartTran()
{
    FBusy = true;
    // A transaction that is still running is kept, and the new work joins it.
    if (FTransaction)
        return;
    try {
        // Throwing the engine's error type here sends a missing connection through the same
        // clean-up and log as a failed start.
        if (!FConnection)
            throw firebird::Error(QStringLiteral("the connection has no database"));
        FTransaction.emplace(*FConnection);
    } catch (const firebird::Error& error) {
        FBusy = false;  // nobody holds a connection whose transaction never started
        logStatementError(QStringLiteral("start transaction"), error.message());
        throw EDatabaseProcError(("Cannot start a transaction: " + error.message()).toStdString());
    }
}

void TDataProcSubDM::CommitTran()
{
    if (FTransaction) {
        try {
            FTransaction->commit();
            FTransaction.reset();
        } catch (const firebird::Error& error) {
            FTransaction.reset();  // rolls back
            FBusy = false;
            logStatementError(QStringLiteral("commit"), error.message());
            throw EDatabaseProcError("commit failed");
        }
    }
    FBusy = false;
}

// An error of the rollback is logged and not thrown, so this can be called while another failure
// is being handled. The transaction is dropped and the connection freed in either case.
void TDataProcSubDM::RollbackTran()
{
    if (FTransaction) {
        try {
            FTransaction->rollback();
        } catch (const firebird::Error& error) {
            logStatementError(QStringLiteral("rollback"), error.message());
        }
        FTransaction.reset();
    }
    FBusy = false;
}

firebird::Transaction& TDataProcSubDM::transaction()
{
    if (!FTransaction)
        throw EDatabaseProcError("no transaction runs on this connection");
    return *FTransaction;
}

QByteArray TDataProcSubDM::InGetSQLData(const QString& sql, const QVariantList& params)
{
    return classlib::writeDataPacket(InGetSQLRows(sql, params));
}

classlib::DataPacket TDataProcSubDM::InGetSQLRows(const QString& sql, const QVariantList& params)
{
    return runStatement(transaction(), sql, params, [](firebird::Statement& statement) {
        return queryRows(statement);
    });
}

QByteArray TDataProcSubDM::InSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta,
                                         int& errorCount)
{
    // Refused changes come back as rows, not as an exception, so SaveSQLData still commits the
    // others. With five changes and one refused, errorCount is 1 and the other four stay.
    const TDeltaResult result = TDeltaApplier(transaction()).applyWhereChanged(selectSql, delta);
    errorCount = result.errorCount;
    return result.rejected;
}

int TDataProcSubDM::InExecSQL(const QString& sql, const QVariantList& params)
{
    // Answers 1 however many rows the statement met, even none.
    return runStatement(transaction(), sql, params, [](firebird::Statement&) { return 1; });
}

// The two levels keep two cases apart: nullopt means no row, and an invalid QVariant inside means
// a row holding NULL.
std::optional<QVariant> TDataProcSubDM::firstValue(const QString& sql, const QVariantList& params)
{
    return runStatement(transaction(), sql, params, [](firebird::Statement& statement) -> std::optional<QVariant> {
        if (!statement.fetch())
            return std::nullopt;
        return statement.value(0);
    });
}

// No row gives -1, NULL gives 0, the text "12" gives 12, and the text "abc" is logged and throws.
// A stored -1 looks the same as an absent row.
int TDataProcSubDM::InGetSQLIntegerValue(const QString& sql, const QVariantList& params)
{
    const std::optional<QVariant> value = firstValue(sql, params);
    if (!value)
        return -1;
    if (!value->isValid())
        return 0;
    bool converted = false;
    const int number = value->toInt(&converted);
    if (!converted) {
        logStatementError(sql, QStringLiteral("the first column is no 32-bit integer"));
        throw EDatabaseProcError("not an integer");
    }
    return number;
}

QVariant TDataProcSubDM::InGetSQLValue(const QString& sql, const QVariantList& params)
{
    // An absent row and NULL both become an invalid QVariant here.
    return firstValue(sql, params).value_or(QVariant());
}

QVariant TDataProcSubDM::InGetSQLStringValue(const QString& sql, const QVariantList& params)
{
    // NULL, an absent row and empty text all answer the number 0.
    const QString text = firstValue(sql, params).value_or(QVariant()).toString();
    // The text "0" stays a string, so the type of the answer tells it from the number 0.
    return text.isEmpty() ? QVariant(0) : QVariant(text);
}

}  // namespace ZorPlugInterface
