#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

// The rows of one local table held by key, and the least changes that turn
// the table's rows into the wanted ones: a registration that changes nothing
// writes nothing.
namespace ZorPlugInterface {

class ZORPLUGINTERFACE_EXPORT TTableRows {
public:
    // The key columns come first among the fields.
    TTableRows(QString table, QList<classlib::FieldDef> fields, int keyCount);

    // Adds the rows of "select <fields> from <table>", of those where the
    // condition holds when there is one, read in the running transaction of
    // db; throws when the database fails.
    void Load(IDatabaseStatements& db, const QString& condition = {});
    // A row of values in the order of the fields; it replaces a row of the same key.
    void Put(const QVariantList& values);
    bool Remove(const QVariantList& key);
    // The row of a key; nothing when there is none. Valid until the rows change.
    const QVariantList* Find(const QVariantList& key) const;
    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (auto row = rows_.cbegin(); row != rows_.cend(); ++row)
            visit(row.value());
    }

    // Writes the changes from before in the running transaction of db; throws
    // when the database refuses any of them. Answers the number of changes.
    int SaveOver(IDatabaseStatements& db, const TTableRows& before) const;
    // Deletions, then modifications, then insertions that make the rows of
    // `before` into these.
    classlib::DataSetDelta ChangesFrom(const TTableRows& before) const;
    const QString& Table() const { return table_; }

private:
    QVariantList Stored(const QVariantList& values) const;
    QString KeyOf(const QVariantList& stored) const;

    QString table_;
    QList<classlib::FieldDef> fields_;
    int keyCount_;
    QHash<QString, QVariantList> rows_;
};

// Writes delta to table in the running transaction of db; throws when the
// database refuses any change. Answers the number of changes.
ZORPLUGINTERFACE_EXPORT int SaveChanges(IDatabaseStatements& db, const QString& table,
                                  const classlib::DataSetDelta& delta);

}  // namespace ZorPlugInterface
