#pragma once

// A fresh copy of the user database with its schema for each test, published
// as UserDataServices (with the database pool it comes from).
//
//   class CodeTablesTest : public QuoteStore::storetest::UserDatabaseTest {};
//
// Include it as "../support/UserDatabase.h" from tests/<area>/. A fixture that
// sets more services extends SetUp and TearDown, calling these first and last.
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace QuoteStore::storetest {

class UserDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ZorPlugInterface::ZorDatabaseProcPools.set(std::make_shared<ZorPlugInterface::TZorDatabaseProcPools>());
        users = testsupport::openTemplateCopy(*ZorPlugInterface::ZorDatabaseProcPools.get(),
                                              testsupport::TemplateDatabase::UserData,
                                              folder.filePath(QStringLiteral("UserData.Suc2")), 2);
        ZorPlugInterface::UserDataServices.set(users);
    }
    void TearDown() override
    {
        ZorPlugInterface::UserDataServices.reset();
        ZorPlugInterface::ZorDatabaseProcPools.reset();
    }

    // Runs a statement that must change exactly one row.
    void Execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_EQ(users->ExecSQL(sql, values), 1) << sql.toStdString();
    }

    QTemporaryDir folder;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> users;
};

}  // namespace QuoteStore::storetest
