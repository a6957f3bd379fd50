/*
 * Test fixture that gives each test a private copy of the user database in a temporary folder and
 * publishes it through process-wide globals. SetUp fills the debug, pool and user database globals
 * in that order, and TearDown clears them in reverse. The helpers then work on the same connection
 * the code under test finds in UserDataServices.
 */
#pragma once

// A copy of the user database with its schema, published as
// UserDataServices, with debug lines recorded.
#include "TemplateDatabases.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/DataPacket.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace QuoteStore::storetest {

class UserDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ZorPlugInterface::DebugServers.set(debug);
        ZorPlugInterface::ZorDatabaseProcPools.set(std::make_shared<ZorPlugInterface::TZorDatabaseProcPools>());
        users = testsupport::openTemplateCopy(*ZorPlugInterface::ZorDatabaseProcPools.get(),
                                              testsupport::TemplateDatabase::UserData,
                                              folder.filePath(QStringLiteral("UserData.Suc2")), 3);
        ZorPlugInterface::UserDataServices.set(users);
    }
    void TearDown() override
    {
        ZorPlugInterface::UserDataServices.reset();
        ZorPlugInterface::ZorDatabaseProcPools.reset();
        ZorPlugInterface::DebugServers.reset();
    }

    void Execute(const QString& sql, const QVariantList& values = {})
    {
        // ExecSQL has to return 1 here. A failed ASSERT leaves only this helper, so the calling
        // test carries on.
        ASSERT_EQ(users->ExecSQL(sql, values), 1) << sql.toStdString();
    }
    int Integer(const QString& sql, const QVariantList& values = {}) const
    {
        return users->GetSQLIntegerValue(sql, values);
    }
    // The rows of a select, each as its values.
    std::vector<QVariantList> Rows(const QString& sql, const QVariantList& values = {}) const
    {
        return classlib::readDataPacket(users->GetSQLData(sql, values)).rows;
    }
    bool Logged(const QString& text) const
    {
        // Matches a case-sensitive part of a line, so callers need not give the whole text.
        for (const QString& line : debug->lines()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    // Declared first and so destroyed last: the directory is removed after this fixture has let go
    // of the database.
    QTemporaryDir folder;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> users;
};

}  // namespace QuoteStore::storetest
