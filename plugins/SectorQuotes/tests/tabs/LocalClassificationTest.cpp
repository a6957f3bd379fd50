/*
 * Checks the classification queries against a temporary copy of a user-data database rather than a
 * fake. The fixture publishes that copy through UserDataServices, the only link between it and the
 * default-constructed query object, and empties both tables so that just the rows a test inserts
 * can appear in a result. One test follows the levels down from kinds to groups to boards; the
 * other withdraws the database and expects a failure value instead of an empty list.
 */
#include "SectorQuotes/tabs/Classification.h"

#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

// Flattens each row to "SubTypeId=TypeName/OldSubId", so a row with no old id ends in a bare
// slash. value() throws when the query failed, which fails the test instead of passing as an empty
// list.
QStringList Names(const TClassificationRows& rows)
{
    QStringList names;
    for (const TClassificationRow& row : rows.value())
        names << row.SubTypeId + u'=' + row.TypeName + u'/' + row.OldSubId;
    return names;
}

class LocalClassificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::UserData,
                                                 folder.filePath(QStringLiteral("UserData.Suc2")), 1);
        ASSERT_TRUE(database);
        ZorPlugInterface::UserDataServices.set(database);
        // The template comes with the classification's seed rows.
        database->ExecSQL(QStringLiteral("delete from MAINCODETYPE"));
        database->ExecSQL(QStringLiteral("delete from MAINCODETYPELIST"));
    }
    void TearDown() override { ZorPlugInterface::UserDataServices.reset(); }

    // ExecSQL returns the number of affected rows, so anything but 1 means the row was not stored.
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    void Kind(int xh, const char* main, const char* sub, const char* name)
    {
        ASSERT_EQ(database->ExecSQL(QStringLiteral("insert into MAINCODETYPE (XH, MAINTYPEID, SUBTYPEID, TYPENAME) "
                                                   "values (?, ?, ?, ?)"),
                                    {xh, QString::fromUtf8(main), QString::fromUtf8(sub), QString::fromUtf8(name)}),
                  1);
    }

    // Declared first so that it is destroyed last: the database and its pools are released before
    // the folder and the file in it are removed.
    QTemporaryDir folder;
    ZorPlugInterface::TZorDatabaseProcPools pools;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database;
    TLocalClassification tables;
};

TEST_F(LocalClassificationTest, KindsInOrderWithoutWarrantsThenGroupsAndBoards)
{
    Kind(3, "0", "1100", "我的股票");
    Kind(1, "0", "100", "指数");
    Kind(2, "0", "700", "权证");
    Kind(4, "100", "101", "上证指数");
    ASSERT_EQ(database->ExecSQL(QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME, "
                                               "OLDSUBID) values (1, '101', 'B1', ?, '10')"),
                                {QStringLiteral("上证180")}),
              1);

    // The rows went in as 1100, 100, 700, so the expected order is not the insertion order but
    // agrees with XH 1 and 3. Row 700 is dropped, and "101" is absent because its MAINTYPEID is
    // 100, not 0.
    EXPECT_EQ(Names(tables.KindRows()), (QStringList{"100=指数/", "1100=我的股票/"}));
    EXPECT_EQ(Names(tables.GroupRows(QStringLiteral("100"))), QStringList{"101=上证指数/"});
    EXPECT_EQ(Names(tables.BoardRows(101)), QStringList{"B1=上证180/10"});
    // A group without boards gives an empty list, not nullopt; value() would throw on the latter.
    EXPECT_TRUE(tables.BoardRows(102).value().empty());
}

TEST(LocalClassificationWithoutDatabaseTest, EveryQueryFails)
{
    // Clears the service explicitly, so the result does not depend on which tests ran before.
    ZorPlugInterface::UserDataServices.reset();
    TLocalClassification tables;
    EXPECT_EQ(tables.KindRows(), std::nullopt);
    EXPECT_EQ(tables.BoardRows(101), std::nullopt);
}

}  // namespace
