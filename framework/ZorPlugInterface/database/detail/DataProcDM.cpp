/*
 * Sends each database call to a connection of one pool, chosen by how long the caller needs it. A
 * plain call borrows a free connection, which runs it in a transaction of its own and is free
 * again when the call returns. StartTran instead keeps the pool's last connection in
 * FTranConnection, and the In... calls run there until CommitTran or RollbackTran. The Sync...
 * calls pass their work and a shared pointer to this object to TSyncDatabaseProc.
 */
#include "ZorPlugInterface/database/detail/DataProcDM.h"

#include "ZorPlugInterface/database/detail/DatabaseAccount.h"
#include "ZorPlugInterface/database/detail/SyncDatabaseProc.h"

namespace ZorPlugInterface {

QByteArray TDataProcDM::GetSQLData(const QString& sql, const QVariantList& params)
{
    // The connection arrives marked busy, and the end of its own transaction clears the mark, so
    // nothing is released here.
    return GetFreeDataProc()->GetSQLData(sql, params);
}

QByteArray TDataProcDM::SaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount)
{
    return GetFreeDataProc()->SaveSQLData(selectSql, delta, errorCount);
}

QVariant TDataProcDM::GetSQLStringValue(const QString& sql, const QVariantList& params)
{
    return GetFreeDataProc()->GetSQLStringValue(sql, params);
}

int TDataProcDM::ExecSQL(const QString& sql, const QVariantList& params)
{
    return GetFreeDataProc()->ExecSQL(sql, params);
}

int TDataProcDM::ExecNoTrSql(const QString& sql, const QVariantList& params)
{
    return GetFreeDataProc()->ExecNoTrSql(sql, params);
}

int TDataProcDM::GetSQLIntegerValue(const QString& sql, const QVariantList& params)
{
    return GetFreeDataProc()->GetSQLIntegerValue(sql, params);
}

QVariant TDataProcDM::GetSQLValue(const QString& sql, const QVariantList& params)
{
    return GetFreeDataProc()->GetSQLValue(sql, params);
}

QByteArray TDataProcDM::SaveSQLDataUseUpdateObject(const TUpdateStatements& statements,
                                                   const classlib::DataSetDelta& delta, int& errorCount)
{
    return GetFreeDataProc()->SaveSQLDataUseUpdateObject(statements, delta, errorCount);
}

void TDataProcDM::SyncSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta,
                                  TOnSyncDBErrorEvent onError)
{
    // shared_from_this needs this object to be owned by a std::shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    TSyncDatabaseProc::StartSave(shared_from_this(), selectSql, delta, std::move(onError));
}

void TDataProcDM::SyncExecSQL(const QString& sql, const QVariantList& params, TOnSyncDBErrorEvent onError)
{
    TSyncDatabaseProc::StartExec(shared_from_this(), TSyncDatabaseProc::TFunctionID::FIDExecSQL, sql, params,
                                 std::move(onError));
}

void TDataProcDM::SyncExecNoTrSql(const QString& sql, const QVariantList& params, TOnSyncDBErrorEvent onError)
{
    // The same writer as SyncExecSQL.
    TSyncDatabaseProc::StartExec(shared_from_this(), TSyncDatabaseProc::TFunctionID::FIDExecSQL, sql, params,
                                 std::move(onError));
}

// With four sessions the index is 3; with none it is -1, for which GetItem throws. GetItem waits
// while that connection is busy, so a second group starts only after the first has ended.
void TDataProcDM::StartTran()
{
    // Grouped transactions all use the last connection and so follow one another.
    auto connection = FPool.GetItem(GetSessionCount() - 1);
    {
        // The lock covers just the pointer, which transactionConnection reads from other threads.
        std::lock_guard lock(FTranLock);
        FTranConnection = connection;
    }
    // A failed start clears the busy mark and throws, so the caller has nothing to roll back.
    connection->StartTran();
}

void TDataProcDM::CommitTran()
{
    transactionConnection()->CommitTran();
}

void TDataProcDM::RollbackTran()
{
    transactionConnection()->RollbackTran();
}

std::shared_ptr<IBaseDatabaseProc> TDataProcDM::transactionConnection() const
{
    // The pointer is copied under the lock, and the caller's copy keeps the connection alive
    // afterwards.
    std::lock_guard lock(FTranLock);
    // FTranConnection keeps its value after a commit or rollback, so this check catches calls made
    // before the first StartTran.
    if (!FTranConnection)
        throw EDatabaseProcError("no transaction has been started");
    return FTranConnection;
}

QByteArray TDataProcDM::InGetSQLData(const QString& sql, const QVariantList& params)
{
    return transactionConnection()->InGetSQLData(sql, params);
}

classlib::DataPacket TDataProcDM::InGetSQLRows(const QString& sql, const QVariantList& params)
{
    return transactionConnection()->InGetSQLRows(sql, params);
}

QByteArray TDataProcDM::InSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount)
{
    return transactionConnection()->InSaveSQLData(selectSql, delta, errorCount);
}

int TDataProcDM::InExecSQL(const QString& sql, const QVariantList& params)
{
    return transactionConnection()->InExecSQL(sql, params);
}

int TDataProcDM::InGetSQLIntegerValue(const QString& sql, const QVariantList& params)
{
    return transactionConnection()->InGetSQLIntegerValue(sql, params);
}

QVariant TDataProcDM::InGetSQLValue(const QString& sql, const QVariantList& params)
{
    return transactionConnection()->InGetSQLValue(sql, params);
}

QVariant TDataProcDM::InGetSQLStringValue(const QString& sql, const QVariantList& params)
{
    return transactionConnection()->InGetSQLStringValue(sql, params);
}

std::shared_ptr<IBaseDatabaseProc> TDataProcDM::GetFreeDataProc()
{
    return FPool.GetFreeDataProc();
}

void TDataProcDM::ConnectDataBase(const QString& fileName)
{
    // Only the path is stored; SetSessionCount opens the connections.
    FPool.SetCurDBPath(fileName);
}

void TDataProcDM::CreateDataBase(const QString& fileName)
{
    // Creation comes first: if it throws, the pool keeps its former path.
    CreateLocalDatabase(fileName);
    FPool.SetCurDBPath(fileName);
}

QString TDataProcDM::GetDatabaseName() const
{
    return FPool.GetCurDBPath();
}

int TDataProcDM::GetSessionCount() const
{
    return FPool.GetPoolSize();
}

void TDataProcDM::SetSessionCount(int count)
{
    FPool.SetPoolSize(count);
}

}  // namespace ZorPlugInterface
