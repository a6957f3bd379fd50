/*
 * Gives callers one object for a database file and hides which connection runs a statement.
 * ConnectDataBase or CreateDataBase must come first, then SetSessionCount, because new connections
 * open the path stored at that moment. Plain calls answer a fixed value when their statement
 * fails, whereas the In... calls let the exception through so that the caller can roll the group
 * back.
 */
#pragma once

#include "ZorPlugInterface/database/detail/DataProcPooling.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <memory>
#include <mutex>

namespace ZorPlugInterface {

// The access object of one database file: plain calls go to any free
// connection, grouped transactions to the pool's last one.
class TDataProcDM : public IZORDatabaseProc, public std::enable_shared_from_this<TDataProcDM> {
public:
    QByteArray GetSQLData(const QString& sql, const QVariantList& params = {}) override;
    // errorCount is written once the changes have been tried; an earlier failure leaves it as the
    // caller set it.
    QByteArray SaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount) override;
    QVariant GetSQLStringValue(const QString& sql, const QVariantList& params = {}) override;
    // Answers 1 for success and 0 for failure, not a number of rows.
    int ExecSQL(const QString& sql, const QVariantList& params = {}) override;
    int ExecNoTrSql(const QString& sql, const QVariantList& params = {}) override;
    // Answers 0 for NULL, and -1 both for an absent row and for a failed statement.
    int GetSQLIntegerValue(const QString& sql, const QVariantList& params = {}) override;
    QVariant GetSQLValue(const QString& sql, const QVariantList& params = {}) override;
    QByteArray SaveSQLDataUseUpdateObject(const TUpdateStatements& statements, const classlib::DataSetDelta& delta,
                                          int& errorCount) override;

    void SyncSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta,
                         TOnSyncDBErrorEvent onError) override;
    void SyncExecSQL(const QString& sql, const QVariantList& params, TOnSyncDBErrorEvent onError) override;
    void SyncExecNoTrSql(const QString& sql, const QVariantList& params, TOnSyncDBErrorEvent onError) override;

    // A StartTran that returns must be followed by CommitTran or RollbackTran, or the last
    // connection stays busy.
    void StartTran() override;
    void CommitTran() override;
    void RollbackTran() override;
    QByteArray InGetSQLData(const QString& sql, const QVariantList& params = {}) override;
    classlib::DataPacket InGetSQLRows(const QString& sql, const QVariantList& params = {}) override;
    QByteArray InSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount) override;
    int InExecSQL(const QString& sql, const QVariantList& params = {}) override;
    int InGetSQLIntegerValue(const QString& sql, const QVariantList& params = {}) override;
    QVariant InGetSQLValue(const QString& sql, const QVariantList& params = {}) override;
    QVariant InGetSQLStringValue(const QString& sql, const QVariantList& params = {}) override;

    std::shared_ptr<IBaseDatabaseProc> GetFreeDataProc() override;
    void ConnectDataBase(const QString& fileName) override;
    void CreateDataBase(const QString& fileName) override;
    QString GetDatabaseName() const override;
    int GetSessionCount() const override;
    void SetSessionCount(int count) override;

private:
    // The connection of the grouped transaction; throws before the first StartTran.
    std::shared_ptr<IBaseDatabaseProc> transactionConnection() const;

    TDataProcPooling FPool;
    // Guards FTranConnection; mutable so that the const transactionConnection can lock it.
    mutable std::mutex FTranLock;
    // Null until the first StartTran.
    std::shared_ptr<IBaseDatabaseProc> FTranConnection;
};

}  // namespace ZorPlugInterface
