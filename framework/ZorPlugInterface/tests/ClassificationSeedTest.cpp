// The fixed classification in a new user database, and a user's rows kept.
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"

#include "ZorCommandKey/QuoteClassification.h"
#include "ZorCommandKey/QuoteClassificationText.h"

#include "classlib/DataPacket.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ZorPlugInterface {
namespace {

namespace fixed = ZorCommandKey::classification;

// Each test gets a database of its own: a copy of the empty template in a temporary folder,
// brought up by the user scripts, so it may edit and delete rows freely. The expected rows are
// built from the arrays in ZorCommandKey.
class ClassificationSeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        database_ = testsupport::openTemplateCopy(pools_, testsupport::TemplateDatabase::Empty,
                                                  folder_.filePath(QStringLiteral("UserData.Suc2")), 1);
        ApplySchemaScripts(*database_, UserDatabaseScripts());
    }

    // Cells compare as QVariants, so an expected row must hold the type the column gives: text for
    // the ids, hence the QString::number calls in the tests, and an int for XH.
    std::vector<QVariantList> rows(const QString& sql) const
    {
        return classlib::readDataPacket(database_->GetSQLData(sql)).rows;
    }

    // The classification's script applied again, as after a run its number was
    // not recorded by.
    void applyAgain()
    {
        // The classification is taken to be the last script in the list. With its number removed
        // the database looks one script behind, so that script runs again. If another script is
        // put after it, this helper repeats that one instead.
        const int version = UserDatabaseScripts().back().version;
        ASSERT_EQ(database_->ExecSQL(QStringLiteral("delete from ZORSCHEMAVERSION where VERSION = ?"), {version}), 1);
        ApplySchemaScripts(*database_, UserDatabaseScripts());
        EXPECT_EQ(SchemaVersion(*database_), version);
    }

    // Members are destroyed from the last to the first, so the test lets go of the database and
    // the pools before the temporary folder is removed.
    QTemporaryDir folder_;
    TZorDatabaseProcPools pools_;
    std::shared_ptr<IZORDatabaseProc> database_;
};

TEST_F(ClassificationSeedTest, ANewDatabaseHasTheKindsInOrderAndEachKindsGroups)
{
    std::vector<QVariantList> kinds;
    // Rows of main type 0 are the kinds themselves, and a group's row carries its kind's id as
    // main type. The order of the array is the order expected by XH.
    for (const fixed::TQuoteKind& kind : fixed::QuoteKinds)
        kinds.push_back({QString::number(kind.id), fixed::captionText(kind.caption)});
    EXPECT_EQ(rows(QStringLiteral("select SUBTYPEID, TYPENAME from MainCodeType where MainTypeid = '0' order by XH")),
              kinds);
    for (const fixed::TQuoteKind& kind : fixed::QuoteKinds) {
        SCOPED_TRACE(kind.id);
        std::vector<QVariantList> groups;
        for (const fixed::TQuoteGroup& group : fixed::QuoteGroups)
            if (group.kind == kind.id)
                groups.push_back({QString::number(group.id), fixed::captionText(group.caption)});
        EXPECT_EQ(rows(QStringLiteral("select SUBTYPEID, TYPENAME from MainCodeType where MainTypeid = '%1' order by XH")
                           .arg(kind.id)),
                  groups);
    }
    // A row under a main type that is neither 0 nor a kind would slip past the selects above, but
    // it makes this count too high.
    EXPECT_EQ(database_->GetSQLIntegerValue(QStringLiteral("select count(*) from MAINCODETYPE")),
              int(fixed::QuoteKinds.size() + fixed::QuoteGroups.size()));
}

TEST_F(ClassificationSeedTest, ANewDatabaseHasTheFixedBoardRowsWithoutMembers)
{
    std::vector<QVariantList> expected;
    for (const fixed::TQuoteBoardRow& row : fixed::FixedBoardRows)
        expected.push_back({QString::number(row.mainTypeId), QString::number(row.subTypeId),
                            QString::number(row.subTypeId), fixed::captionText(row.caption)});
    EXPECT_EQ(rows(QStringLiteral("select MAINTYPEID, SUBTYPEID, OLDSUBID, TYPENAME from MAINCODETYPELIST order by XH")),
              expected);
    EXPECT_EQ(database_->GetSQLIntegerValue(QStringLiteral("select count(*) from CODETYPEDETAILLIST")), 0);
    // The related-security panel reads the bond lists Shanghai first.
    const std::vector<QVariantList> bonds = rows(QStringLiteral(
        "select TYPENAME from MAINCODETYPELIST where MAINTYPEID = '600' order by SUBTYPEID"));
    ASSERT_GE(bonds.size(), 2u);
    EXPECT_EQ(bonds[0][0].toString(), QStringLiteral("上证债券"));
    EXPECT_EQ(bonds[1][0].toString(), QStringLiteral("深证债券"));
}

// The data centre replaces the tables at login with its own numbering; a
// script that runs again adds only the rows that are missing.
TEST_F(ClassificationSeedTest, ApplyingTheScriptsAgainChangesNoRowThereAndAddsOnlyMissingOnes)
{
    const QString kinds = QStringLiteral("select XH, MAINTYPEID, SUBTYPEID, TYPENAME from MAINCODETYPE order by XH");
    const QString boards =
        QStringLiteral("select XH, MAINTYPEID, SUBTYPEID, OLDSUBID, TYPENAME from MAINCODETYPELIST order by XH");
    // The edit changes the name and XH and leaves the two ids alone. The script must know a row by
    // its ids: if it looked at the name or the number, it would add 200 a second time.
    ASSERT_EQ(database_->ExecSQL(QStringLiteral("update MAINCODETYPE set TYPENAME = '我的A股', XH = 100 "
                                                "where MAINTYPEID = '0' and SUBTYPEID = '200'")),
              1);
    ASSERT_EQ(database_->ExecSQL(QStringLiteral("update MAINCODETYPELIST set TYPENAME = '上海B', OLDSUBID = 'x' "
                                                "where MAINTYPEID = '300' and SUBTYPEID = '301'")),
              1);
    const std::vector<QVariantList> editedKinds = rows(kinds);
    const std::vector<QVariantList> editedBoards = rows(boards);
    applyAgain();
    EXPECT_EQ(rows(kinds), editedKinds);
    EXPECT_EQ(rows(boards), editedBoards);

    ASSERT_EQ(database_->ExecSQL(QStringLiteral("delete from MAINCODETYPE where SUBTYPEID = '905'")), 1);
    applyAgain();
    // The row comes back with its fixed name and a number after the highest one in use: the edit
    // above set an XH of 100, so 905 gets 101.
    EXPECT_EQ(rows(QStringLiteral("select XH, TYPENAME from MAINCODETYPE where SUBTYPEID = '905'")),
              (std::vector<QVariantList>{{101, QStringLiteral("新财富行业")}}));
    EXPECT_EQ(database_->GetSQLIntegerValue(QStringLiteral("select count(*) from MAINCODETYPE")),
              int(fixed::QuoteKinds.size() + fixed::QuoteGroups.size()));
}

}  // namespace
}  // namespace ZorPlugInterface
