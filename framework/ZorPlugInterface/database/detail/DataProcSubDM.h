#pragma once

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "firebird/Connection.h"
#include "firebird/Transaction.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace ZorPlugInterface {

// One connection of a pool to one database file. It serves one holder at a
// time, so its members are used by one thread at a time; the busy flag is the
// only state other threads read.
class TDataProcSubDM : public IBaseDatabaseProc, public std::enable_shared_from_this<TDataProcSubDM> {
public:
    TDataProcSubDM() = default;
    TDataProcSubDM(const TDataProcSubDM&) = delete;
    TDataProcSubDM& operator=(const TDataProcSubDM&) = delete;

    // Opens `fileName` embedded as the administrator; throws EDatabaseProcError with the reason.
    void ConnectDataBase(const QString& fileName);
    void SetDMID(int number) { FDMID = number; }
    int GetDMID() const override { return FDMID; }
    bool GetBusying() const { return FBusy.load(); }
    // Marks the connection busy and hands it out; the pool calls it under its lock.
    std::shared_ptr<IBaseDatabaseProc> GetInterface();

    QByteArray GetSQLData(const QString& sql, const QVariantList& params = {}) override;
    QByteArray SaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount) override;
    QVariant GetSQLStringValue(const QString& sql, const QVariantList& params = {}) override;
    int ExecSQL(const QString& sql, const QVariantList& params = {}) override;
    int ExecNoTrSql(const QString& sql, const QVariantList& params = {}) override;
    int GetSQLIntegerValue(const QString& sql, const QVariantList& params = {}) override;
    QVariant GetSQLValue(const QString& sql, const QVariantList& params = {}) override;
    QByteArray SaveSQLDataUseUpdateObject(const TUpdateStatements& statements, const classlib::DataSetDelta& delta,
                                          int& errorCount) override;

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

private:
    // Runs `work` in a transaction of its own; a failure of the work rolls
    // back and answers `preset`. Only a transaction that cannot start throws.
    template <typename Result, typename Work>
    Result inOwnTransaction(Result preset, Work&& work);
    // The running transaction; throws EDatabaseProcError when none runs.
    firebird::Transaction& transaction();
    // The first column of the first row (invalid for NULL); nullopt without a row.
    std::optional<QVariant> firstValue(const QString& sql, const QVariantList& params);

    std::optional<firebird::Connection> FConnection;
    std::optional<firebird::Transaction> FTransaction;  // ends before the connection
    std::atomic<bool> FBusy{false};
    int FDMID = 0;
};

}  // namespace ZorPlugInterface
