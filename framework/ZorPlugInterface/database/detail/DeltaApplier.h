#pragma once

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QStringList>

namespace firebird {
class Transaction;
}

namespace ZorPlugInterface {

struct TDeltaResult {
    QByteArray rejected;  // packet of the rejected changes, see RejectedKindField
    int errorCount = 0;
};

// Writes the changes of a client dataset to the database, change by change in
// their order, inside the caller's transaction. A change the database refuses
// is rejected and the rest still go in (no limit on errors).
class TDeltaApplier {
public:
    explicit TDeltaApplier(firebird::Transaction& transaction) : FTransaction(transaction) {}

    // The table is the first one after FROM in `selectSql`; only the delta's
    // fields that are columns of it are written. Updates and deletions locate
    // the record by its primary key and, for updates, the changed fields'
    // original values; a change that meets no record is rejected.
    TDeltaResult applyWhereChanged(const QString& selectSql, const classlib::DataSetDelta& delta);
    // The caller's statements, with :NAME bound to the new and :OLD_NAME to the
    // original value of field NAME.
    TDeltaResult applyStatements(const TUpdateStatements& statements, const classlib::DataSetDelta& delta);

private:
    struct TableInfo {
        QString name;
        QStringList columns;     // as the database spells them
        QStringList keyColumns;  // the primary key; empty without one
    };
    TableInfo tableOf(const QString& selectSql) const;
    QStringList metadataNames(const QString& sql, const QString& table) const;

    firebird::Transaction& FTransaction;
};

}  // namespace ZorPlugInterface
