#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/InterfaceList.h"
#include "ZorPlugInterface/contract/ServiceVariable.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

// Local Firebird databases: every database file has one access object that
// owns a small pool of connections and hands each statement to a free one, so
// that several threads can read and write the same file at once.
//
// Statements always take their values as bound parameters: "?" placeholders in
// the SQL text, one entry of `params` per placeholder, in order. Data results
// are client-dataset data packets (classlib::writeDataPacket); an empty
// QByteArray stands for "no result".
namespace ZorPlugInterface {

// What an `In` operation throws when its statement fails or when there is no
// transaction to run it in. The database's own message goes to the debug log,
// never to the caller.
class ZORPLUGINTERFACE_EXPORT EDatabaseProcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A connection found its database file damaged (firebird::Error::damagedDatabase).
class ZORPLUGINTERFACE_EXPORT EDatabaseDamaged : public EDatabaseProcError {
public:
    using EDatabaseProcError::EDatabaseProcError;
};

// The update statements of SaveSQLDataUseUpdateObject. ":NAME" stands for the
// new value of field NAME, ":OLD_NAME" for its value before the change.
struct TUpdateStatements {
    QString selectSql;
    QString insertSql;
    QString modifySql;
    QString deleteSql;
};

// The packet of rejected changes holds, for every change the database refused,
// the record's values (the original ones for a deletion) followed by two
// fields of its own: the kind of change (classlib::RowChange::Kind as integer)
// and the database's message.
inline const QString RejectedKindField = QStringLiteral("ZorUpdateKind");
inline const QString RejectedMessageField = QStringLiteral("ZorUpdateError");

// The statement work that a connection and an access object both offer. The
// plain forms run in a transaction of their own; on failure they roll back and
// answer their preset result (empty, 0, or -1 for GetSQLIntegerValue).
class IDatabaseStatements {
public:
    virtual ~IDatabaseStatements() = default;

    virtual QByteArray GetSQLData(const QString& sql, const QVariantList& params = {}) = 0;
    // `selectSql` names the table; key fields come from its primary key.
    virtual QByteArray SaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount) = 0;
    // The first column of the first row as text; NULL or empty text answers the number 0.
    virtual QVariant GetSQLStringValue(const QString& sql, const QVariantList& params = {}) = 0;
    // 1 done, 0 not done.
    virtual int ExecSQL(const QString& sql, const QVariantList& params = {}) = 0;
    virtual int ExecNoTrSql(const QString& sql, const QVariantList& params = {}) = 0;
    // -1 when there is no row.
    virtual int GetSQLIntegerValue(const QString& sql, const QVariantList& params = {}) = 0;
    virtual QVariant GetSQLValue(const QString& sql, const QVariantList& params = {}) = 0;
    virtual QByteArray SaveSQLDataUseUpdateObject(const TUpdateStatements& statements,
                                                  const classlib::DataSetDelta& delta, int& errorCount) = 0;

    virtual void StartTran() = 0;
    virtual void CommitTran() = 0;
    virtual void RollbackTran() = 0;

    // Statement work inside the running transaction; throws EDatabaseProcError
    // on failure or when no transaction runs.
    virtual QByteArray InGetSQLData(const QString& sql, const QVariantList& params = {}) = 0;
    // What InGetSQLData answers, before it is encoded.
    virtual classlib::DataPacket InGetSQLRows(const QString& sql, const QVariantList& params = {}) = 0;
    virtual QByteArray InSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta, int& errorCount) = 0;
    virtual int InExecSQL(const QString& sql, const QVariantList& params = {}) = 0;
    virtual int InGetSQLIntegerValue(const QString& sql, const QVariantList& params = {}) = 0;
    virtual QVariant InGetSQLValue(const QString& sql, const QVariantList& params = {}) = 0;
    virtual QVariant InGetSQLStringValue(const QString& sql, const QVariantList& params = {}) = 0;
};

// One connection to one database file. A connection serves one holder at a
// time: from GetFreeDataProc (or StartTran) until its holder ends a
// transaction on it; StartTran marks it busy, CommitTran and RollbackTran free it.
class IBaseDatabaseProc : public IDatabaseStatements {
public:
    virtual int GetDMID() const = 0;
};

// Reports a background write that failed: the number of rejected records and
// their packet, or (0, empty) when the statement did not run. Called on the
// writer's thread.
using TOnSyncDBErrorEvent = std::function<void(int errorCount, const QByteArray& rejected)>;

// The access object of one database file. The plain forms take a free
// connection for one transaction; grouped transactions run on the pool's last
// connection (StartTran waits until it is free).
class IZORDatabaseProc : public IDatabaseStatements {
public:
    // Background writes: return at once.
    virtual void SyncSaveSQLData(const QString& selectSql, const classlib::DataSetDelta& delta,
                                 TOnSyncDBErrorEvent onError) = 0;
    virtual void SyncExecSQL(const QString& sql, const QVariantList& params, TOnSyncDBErrorEvent onError) = 0;
    virtual void SyncExecNoTrSql(const QString& sql, const QVariantList& params, TOnSyncDBErrorEvent onError) = 0;

    // A free connection, marked busy; the holder frees it by ending a transaction on it.
    virtual std::shared_ptr<IBaseDatabaseProc> GetFreeDataProc() = 0;
    // Sets the file that new connections open.
    virtual void ConnectDataBase(const QString& fileName) = 0;
    // Creates the database file (throws EDatabaseProcError) and sets it as ConnectDataBase does.
    virtual void CreateDataBase(const QString& fileName) = 0;
    virtual QString GetDatabaseName() const = 0;
    virtual int GetSessionCount() const = 0;
    // Grows the pool to `count` connections (opening them; a failure throws); never shrinks it.
    virtual void SetSessionCount(int count) = 0;
};

// The registry: one access object per database file (names compared ignoring case).
class ZORPLUGINTERFACE_EXPORT TZorDatabaseProcPools {
public:
    // The registered object of `fileName`, or a new one with `sessionCount`
    // connections; an error opening it throws and registers nothing.
    std::shared_ptr<IZORDatabaseProc> GetDatabaseProc(const QString& fileName, int sessionCount);
    // A new database file at `fileName`, registered with `sessionCount` connections.
    std::shared_ptr<IZORDatabaseProc> CreateDatabaseProc(const QString& fileName, int sessionCount);
    void UnRegisterDatabaseProc(const std::shared_ptr<IZORDatabaseProc>& proc);

private:
    TInterfaceList<IZORDatabaseProc> FProcs;
};

// A new access object, registered nowhere, with no file and no connections.
ZORPLUGINTERFACE_EXPORT std::shared_ptr<IZORDatabaseProc> NewDatabaseProc();

extern ZORPLUGINTERFACE_EXPORT ServiceVariable<TZorDatabaseProcPools> ZorDatabaseProcPools;
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<IZORDatabaseProc> UserDataServices;
// The user database's file name inside the system data folder.
extern ZORPLUGINTERFACE_EXPORT QString UserDataFile2;

// Creates the registry and opens the user database with three connections as
// UserDataServices, making it (or, when damaged, making it anew) as
// OpenOrCreateDatabase does; the host calls it once after it has assigned
// SysWorkDataPath.
ZORPLUGINTERFACE_EXPORT void DataProcDmInit();
// Frees the registry and releases UserDataServices; the package's finalisation calls it.
ZORPLUGINTERFACE_EXPORT void DataProcDmFinal();

// How DataProcDmInit tells the user that the user database cannot be opened.
// Replaceable (tests); nullptr restores the message box.
using TDataProcMessageBox = std::function<void(const QString& text, const QString& caption)>;
ZORPLUGINTERFACE_EXPORT void SetDataProcMessageBox(TDataProcMessageBox show);

}  // namespace ZorPlugInterface
