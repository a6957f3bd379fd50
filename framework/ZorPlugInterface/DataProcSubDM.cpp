/*
 * Runs SQL on a Firebird connection that each object owns under a name of its own. The methods
 * with the In prefix do the work and let exceptions through; their counterparts without it go
 * through inOwnTransaction, which commits, or rolls back and answers a preset value. To put
 * several statements into one transaction, call StartTran, then In methods, then CommitTran or
 * RollbackTran. FInTransaction tells whether a transaction is open, FBusy whether the object is
 * taken.
 */
#include "ZorPlugInterface/DataProcSubDM.h"

#include "ZorPlugInterface/DeltaApplier.h"
#include "ZorPlugInterface/FirebirdCreate.h"
#include "ZorPlugInterface/SqlValues.h"

#include <QSqlError>

namespace ZorPlugInterface {

namespace {

QString newConnectionName()
{
    // Atomic, so that objects built on different threads get different names; addDatabase would
    // replace a connection that already has the name.
    static std::atomic<int> counter{0};
    return QStringLiteral("ZorDatabaseProc%1").arg(++counter);
}

}  // namespace

TDataProcSubDM::TDataProcSubDM()
    : FConnectionName(newConnectionName()),
      FDatabase(QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FConnectionName))
{
}

TDataProcSubDM::~TDataProcSubDM()
{
    FDatabase.close();
    // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is emptied
    // first.
    FDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnectionName);
}

void TDataProcSubDM::ConnectDataBase(const QString& fileName)
{
    // An object can be pointed at another file: the old connection is closed first, since the
    // settings below take effect only on the next open.
    FDatabase.close();
    FDatabase.setDatabaseName(fileName);
    FDatabase.setUserName(DatabaseUser);
    FDatabase.setPassword(DatabasePassword());
    FDatabase.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    FDatabase.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!FDatabase.open()) {
        throw EDatabaseProcError((QStringLiteral("Cannot open the database ") + fileName + QStringLiteral(": ")
                                  + FDatabase.lastError().text())
                                     .toStdString());
    }
}

std::shared_ptr<IBaseDatabaseProc> TDataProcSubDM::GetInterface()
{
    // Stays set until a transaction ends or fails to start. The object must already be owned by a
    // shared_ptr, or shared_from_this throws.
    FBusy = true;
    return shared_from_this();
}

template <typename Result, typename Work>
Result TDataProcSubDM::inOwnTransaction(Result preset, Work&& work)
{
    // Outside the try block, so a transaction that cannot start throws to the caller instead of
    // giving the preset. If one is already open, StartTran joins it and the commit or rollback
    // below ends it; code inside an explicit transaction therefore uses the In methods.
    StartTran();
    try {
        Result result = work();
        CommitTran();
        return result;
    } catch (const std::exception&) {
        // After a failed commit FInTransaction is already false, so this only clears FBusy.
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
    // Only an exception rolls back: a result that carries rejected rows is still committed.
    return inOwnTransaction(QByteArray(), [&] { return InSaveSQLData(selectSql, delta, errorCount); });
}

QVariant TDataProcSubDM::GetSQLStringValue(const QString& sql, const QVariantList& params)
{
    return inOwnTransaction(QVariant(), [&] { return InGetSQLStringValue(sql, params); });
}

int TDataProcSubDM::ExecSQL(const QString& sql, const QVariantList& params)
{
    return inOwnTransaction(0, [&] { return InExecSQL(sql, params); });
}

int TDataProcSubDM::ExecNoTrSql(const QString& sql, const QVariantList& params)
{
    // Despite the name, this runs in a transaction just as ExecSQL does.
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
        const TDeltaResult result = TDeltaApplier(FDatabase).applyStatements(statements, delta);
        errorCount = result.errorCount;
        return result.rejected;
    });
}

void TDataProcSubDM::StartTran()
{
    FBusy = true;
    // Starts do not nest and are not counted: after two StartTran calls the first CommitTran ends
    // the transaction.
    if (FInTransaction)
        return;
    if (!FDatabase.transaction()) {
        const QString message = FDatabase.lastError().text();
        FBusy = false;  // nobody holds a connection whose transaction never started
        logStatementError(QStringLiteral("start transaction"), message);
        throw EDatabaseProcError(("Cannot start a transaction: " + message).toStdString());
    }
    FInTransaction = true;
}

void TDataProcSubDM::CommitTran()
{
    if (FInTransaction) {
        // Cleared before the commit is tried, so that a later RollbackTran does not roll back a
        // second time.
        FInTransaction = false;
        if (!FDatabase.commit()) {
            // Read before the rollback, which may replace the connection's last error.
            const QString message = FDatabase.lastError().text();
            FDatabase.rollback();
            FBusy = false;
            logStatementError(QStringLiteral("commit"), message);
            throw EDatabaseProcError("commit failed");
        }
    }
    FBusy = false;
}

// A failed rollback is logged, not thrown, so that inOwnTransaction can still return its preset
// from the catch block.
void TDataProcSubDM::RollbackTran()
{
    if (FInTransaction) {
        FInTransaction = false;
        if (!FDatabase.rollback())
            logStatementError(QStringLiteral("rollback"), FDatabase.lastError().text());
    }
    FBusy = false;
}

QByteArray TDataProcSubDM::InGetSQLData(const QString& sql, const QVariantList& params)
{
    QSqlQuery query = runStatement(FDatabase, sql, params);
    return queryToPacket(query);
}

QByteArray TDataProcSubDM::InSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta,
                                         int& errorCount)
{
    const TDeltaResult result = TDeltaApplier(FDatabase).applyWhereChanged(selectSql, delta);
    // Written only once the applier has returned; if it throws, the caller's count keeps its old
    // value.
    errorCount = result.errorCount;
    return result.rejected;
}

int TDataProcSubDM::InExecSQL(const QString& sql, const QVariantList& params)
{
    runStatement(FDatabase, sql, params);
    // Means success, not a row count; ExecSQL answers 0 on failure.
    return 1;
}

QVariant TDataProcSubDM::firstValue(const QString& sql, const QVariantList& params)
{
    QSqlQuery query = runStatement(FDatabase, sql, params);
    if (!query.next())
        return {};
    // Qt returns a typed null for a NULL column; this makes it an invalid QVariant, the same
    // answer as for no row.
    return query.isNull(0) ? QVariant() : query.value(0);
}

// No row gives -1 and NULL gives 0. A text such as "abc" throws here, which GetSQLIntegerValue
// turns into -1, so its callers cannot tell failure from an absent row.
int TDataProcSubDM::InGetSQLIntegerValue(const QString& sql, const QVariantList& params)
{
    QSqlQuery query = runStatement(FDatabase, sql, params);
    if (!query.next())
        return -1;
    if (query.isNull(0))
        return 0;
    bool converted = false;
    const int value = query.value(0).toInt(&converted);
    if (!converted) {
        logStatementError(sql, QStringLiteral("the first column is no 32-bit integer"));
        throw EDatabaseProcError("not an integer");
    }
    return value;
}

QVariant TDataProcSubDM::InGetSQLValue(const QString& sql, const QVariantList& params)
{
    return firstValue(sql, params);
}

QVariant TDataProcSubDM::InGetSQLStringValue(const QString& sql, const QVariantList& params)
{
    // NULL, an absent row and empty text all answer the number 0.
    const QString text = firstValue(sql, params).toString();
    // The type varies: "7" stays a string, while the 0 is an int. GetSQLStringValue answers an
    // invalid QVariant on failure, which differs from both.
    return text.isEmpty() ? QVariant(0) : QVariant(text);
}

}  // namespace ZorPlugInterface
