/*
 * Gives benchmarks a fresh user database on demand without running the schema scripts each time.
 * The constructor installs the global pool and makes one pristine file; OpenEmpty then copies that
 * file, opens the copy and publishes it as the global UserDataServices, where the measured code
 * finds it. One copy is open at a time. Both globals are replaced and later reset, so two of these
 * objects must not overlap.
 */
#pragma once

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

// User databases copied from one made with the schema, each opened as
// UserDataServices in turn.
class UserDatabases {
public:
    UserDatabases()
    {
        ZorPlugInterface::ZorDatabaseProcPools.set(std::make_shared<ZorPlugInterface::TZorDatabaseProcPools>());
        // Released again once the scripts have run, before the file is first copied.
        const auto made = pools().CreateDatabaseProc(pristine(), 3);
        ZorPlugInterface::ApplySchemaScripts(*made, ZorPlugInterface::UserDatabaseScripts());
        pools().UnRegisterDatabaseProc(made);
    }
    ~UserDatabases()
    {
        // Close still needs the pool, so it comes before the reset.
        Close();
        ZorPlugInterface::ZorDatabaseProcPools.reset();
    }

    // A new copy of the empty database as UserDataServices.
    void OpenEmpty()
    {
        Close();
        // A new number for each copy, as QFile::copy does not overwrite an existing file.
        const QString copy = folder_.filePath(QStringLiteral("User%1.Suc2").arg(++copies_));
        if (!QFile::copy(pristine(), copy))
            throw std::runtime_error("cannot copy the user database");
        open_ = pools().GetDatabaseProc(copy, 3);
        ZorPlugInterface::UserDataServices.set(open_);
    }
    void Close()
    {
        // Nothing open: OpenEmpty calls this before the first copy too.
        if (!open_)
            return;
        ZorPlugInterface::UserDataServices.reset();
        // Read while the database is still held; the file is deleted only after it is released.
        const QString file = open_->GetDatabaseName();
        pools().UnRegisterDatabaseProc(open_);
        open_.reset();
        QFile::remove(file);
    }
    // Needs an open database, so call OpenEmpty first.
    int IntegerValue(const QString& sql) const { return open_->GetSQLIntegerValue(sql); }
    int Count(const char* table) const
    {
        return IntegerValue(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table)));
    }

private:
    static ZorPlugInterface::TZorDatabaseProcPools& pools() { return *ZorPlugInterface::ZorDatabaseProcPools.get(); }
    QString pristine() const { return folder_.filePath(QStringLiteral("Pristine.Suc2")); }

    // Declared first and so destroyed last, taking the pristine file with it.
    QTemporaryDir folder_;
    int copies_ = 0;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> open_;
};
