/*
 * Exercises the indicator parameter store against a real copy of the user database, along with the
 * chart conversion, the calculation engine, the reload thread and the binary file that take their
 * data from it. The database holds two sets of rows told apart by MARKTYPE, the system defaults
 * and the user's own. A store reads its rows when it is constructed, so tests prepare the tables
 * first and build a second store to see what a save really wrote. Edits through SetParamData stay
 * in the store's memory until SaveParamSetToDB is called.
 */
#include "GraphKit/techparam/ChartParamSet.h"
#include "GraphKit/techengine/StaticTechCalcEngine.h"
#include "GraphKit/techengine/TechDispatch.h"
#include "GraphKit/techparam/TechGetPara.h"
#include "GraphKit/techparam/TechParam.h"
#include "GraphKit/techparam/detail/TechParamFile.h"
#include "ServiceFakes.h"
#include "TemplateDatabases.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

using ZorPlugInterface::EDatabaseProcError;

// These are the MARKTYPE values of the rows; SaveParamSetToDB takes the same 0 and 1 to choose the
// set it saves.
constexpr int System = 0;
constexpr int User = 1;

// A fresh copy of the user database with its factory parameter rows.
class TechParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::UserData,
                                                 folder.filePath(QStringLiteral("UserData.Suc2")), 2);
        ASSERT_TRUE(database);
    }

    // A failed ASSERT returns from this helper alone, and the calling test runs on, so the message
    // carries the SQL text to make the first failure easy to find.
    void Execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_EQ(database->ExecSQL(sql, values), 1) << sql.toStdString();
    }
    // Removes the rows of both sets. The table name is put into the text because SQL placeholders
    // can stand for values but not for identifiers.
    void ClearTables()
    {
        for (const char* table : {"TECHPARAMSET", "TECHDATA", "TECHLABELS"})
            Execute(QStringLiteral("delete from %1").arg(QLatin1StringView(table)));
    }
    // TECHNO counts from 1 and fixes the entry's place in the set: number 1 becomes the first name
    // in the list. An empty full name falls back to the short one.
    void AddEntry(int techNo, const QString& name, int mark = User, const QString& fullName = {})
    {
        Execute(QStringLiteral("insert into TECHPARAMSET (TECHNO, TECHNAME, FULLNAME, COORATTR, MARKTYPE) "
                               "values (?, ?, ?, ?, ?)"),
                {techNo, name, fullName.isEmpty() ? name : fullName, QStringLiteral("f"), mark});
    }
    // DATANO is the value's place within its entry, also counted from 1.
    void AddValue(int techNo, int dataNo, const QString& title, int value, int mark = User)
    {
        Execute(QStringLiteral("insert into TECHDATA (TECHNO, TITLE, DATAVALUE, MARKTYPE, DATANO) "
                               "values (?, ?, ?, ?, ?)"),
                {techNo, title, value, mark, dataNo});
    }
    // TECHSUBNO places the label in the same way as DATANO places a value.
    void AddLabel(int techNo, int subNo, const QString& title, int mark = User)
    {
        Execute(QStringLiteral("insert into TECHLABELS (TECHNO, TITLE, SHOWATTR, MARKTYPE, TECHSUBNO) "
                               "values (?, ?, ?, ?, ?)"),
                {techNo, title, QStringLiteral("line"), mark, subNo});
    }
    // User entries "T0" .. "T<count - 1>", entry i with the one value i.
    void AddUserEntries(int count)
    {
        ClearTables();
        for (int i = 0; i < count; ++i) {
            AddEntry(i + 1, QStringLiteral("T%1").arg(i));
            AddValue(i + 1, 1, QStringLiteral("N"), i);
        }
    }
    int RowCount(const char* table, int mark)
    {
        return database->GetSQLIntegerValue(
            QStringLiteral("select count(*) from %1 where MARKTYPE = ?").arg(QLatin1StringView(table)), {mark});
    }

    // Members are destroyed in reverse order: the database handle goes first, then the pools, and
    // the folder with the database file last, so the file is not removed while the fixture still
    // holds it open.
    QTemporaryDir folder;
    ZorPlugInterface::TZorDatabaseProcPools pools;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database;
};

// Reduces an entry to its numbers, for tests in which the titles do not matter.
std::vector<std::int32_t> Values(const TTechParamData& entry)
{
    std::vector<std::int32_t> values;
    for (const TTechParamValueItem& item : entry.ValueItems)
        values.push_back(item.DataValue);
    return values;
}

TEST_F(TechParamTest, FactoryRowsGiveAveragesThenEveryIndicatorInBothSets)
{
    const TTechParam store(database);
    const QStringList names = store.GetParamList();
    // The check is for at least this many names, so further entries in the factory rows do not
    // break the test. It also guards the positions read next.
    ASSERT_GE(names.size(), 6 + static_cast<qsizetype>(TechIndicatorNames.size()));
    EXPECT_EQ(names.mid(0, 6), (QStringList{"MA1", "MA2", "MA3", "MA4", "MA5", "VOLMA"}));
    for (const char16_t* name : TechIndicatorNames) {
        const QString indicator = QString::fromUtf16(name);
        EXPECT_TRUE(names.contains(indicator)) << indicator.toStdString();
        // A fresh database has the same rows in both sets, so the user's entry must equal the
        // default one.
        EXPECT_EQ(store.GetParamData(indicator), store.GetDefaultParamData(indicator)) << indicator.toStdString();
    }
    EXPECT_EQ(Values(store.GetParamData("MA1")), (std::vector<std::int32_t>{5, 10, 20, 30, 60}));
    EXPECT_EQ(Values(store.GetParamData("KDJ")), (std::vector<std::int32_t>{9, 3, 3}));
    EXPECT_EQ(store.GetParamData("MACD").FullName, QStringLiteral("MACD指数平滑异同平均线"));
    EXPECT_EQ(store.GetParamData("RSI").CoorAttr, QStringLiteral("p"));
}

// Changes the first entry in memory, without saving, and expects the conversion to carry the
// change. The integers become doubles, 5 replaced by 7 among them, and of each label only the
// title remains: "MA7" without its attribute "l".
TEST_F(TechParamTest, TheChartsTakeTheWholeUserSetInItsOrder)
{
    TTechParam store(database);
    TTechParamData mine = store.GetParamData("MA1");
    mine.ValueItems[0].DataValue = 7;
    mine.ShowLabels = {{QStringLiteral("MA7"), QStringLiteral("l")}};
    store.SetParamData("MA1", mine);

    const ZorControl::TTechParamSet chart = ChartParamSet(store.GetParamSet());
    ASSERT_EQ(static_cast<qsizetype>(chart.size()), store.GetParamList().size());
    EXPECT_EQ(chart[0].Name, QStringLiteral("MA1"));
    EXPECT_EQ(chart[0].Values, (std::vector<double>{7, 10, 20, 30, 60}));
    EXPECT_EQ(chart[0].Labels, (std::vector<QString>{QStringLiteral("MA7")}));
    const TTechParamData macd = store.GetParamData("MACD");
    // The entry is looked up by name because its place after the averages depends on the factory
    // rows.
    const auto converted = std::ranges::find(chart, QStringLiteral("MACD"), &ZorControl::TTechParamData::Name);
    ASSERT_NE(converted, chart.end());
    EXPECT_EQ(converted->FullName, macd.FullName);
    EXPECT_EQ(converted->Attribute, macd.CoorAttr);
    EXPECT_EQ(converted->Values.size(), macd.ValueItems.size());
}

TEST_F(TechParamTest, FactoryRowsLeaveTheSetsOfADatabaseAlone)
{
    // Leaves two user entries and one system entry without values or labels, so a factory row that
    // slipped into either set would show.
    AddUserEntries(2);
    AddEntry(1, "MINE", System);
    const auto& scripts = ZorPlugInterface::UserDatabaseScripts();
    // Finds the script by the table it creates, which keeps the test independent of the order of
    // the scripts.
    const auto script = std::ranges::find_if(scripts, [](const ZorPlugInterface::TSchemaScript& candidate) {
        return std::ranges::any_of(candidate.statements, [](const ZorPlugInterface::TSchemaStatement& statement) {
            return statement.createsTable == QStringLiteral("TECHPARAMSET");
        });
    });
    ASSERT_NE(script, scripts.end());
    // Runs the factory rows a second time, now on a database that already has sets; Execute still
    // demands a result of 1 for each statement.
    for (const QString& rows : script->rows)
        Execute(rows);

    const TTechParam store(database);
    EXPECT_EQ(store.GetParamList(), (QStringList{"T0", "T1"}));
    // MINE has the number 1, which the factory rows use too, so values or labels inserted without
    // regard to the existing set would have attached themselves to it.
    const TTechParamData mine = store.GetDefaultParamData("MINE");
    EXPECT_TRUE(mine.ValueItems.empty());
    EXPECT_TRUE(mine.ShowLabels.empty());
    EXPECT_TRUE(store.GetDefaultParamData("MACD").TechName.isEmpty());
}

TEST_F(TechParamTest, EngineComputesFromTheFactoryParameters)
{
    const TTechParam store(database);
    THisData bars;
    // The closes run through 10 to 16 and start again. They must vary, because constant prices
    // would make the difference of the two averages zero and the last check would fail. The date
    // field merely counts upwards.
    for (std::uint32_t i = 0; i < 60; ++i)
        bars.push_back({20240102 + i, 10, 11, 9, 10.0F + static_cast<float>(i % 7), 1e6F, 1e5F});
    TStaticTechCalcEngine engine;
    // The engine is given the store's address, so the store is declared first and outlives it.
    engine.SetTechParam(&store);
    engine.SetData(bars);
    TTechValue values;
    engine.Calc(QStringLiteral("MACD"), values);
    ASSERT_EQ(values.size(), 3U);
    EXPECT_NE(values[0].back(), 0.0F);
}

// Entries 1 and 3 make a set of three with an unnamed one in the middle. In the same way a lone
// value numbered 3 gives two empty items before it, and a lone label numbered 2 gives one. The
// value for entry 4 has no place in a set of three and must vanish without disturbing the rest.
TEST_F(TechParamTest, GapsInTheNumbersLeaveEmptyItemsAndRowsPastTheSizesAreSkipped)
{
    ClearTables();
    AddEntry(1, "MACD");
    AddEntry(3, "KDJ");
    AddValue(1, 3, "M", 9);
    AddLabel(1, 2, "DEA");
    AddValue(4, 1, "N", 5);  // no entry 4
    const TTechParam store(database);

    ASSERT_EQ(store.GetParamList(), (QStringList{"MACD", "", "KDJ"}));
    const TTechParamData macd = store.GetParamData("MACD");
    EXPECT_EQ(macd.ValueItems, (std::vector<TTechParamValueItem>{{}, {}, {"M", 9}}));
    EXPECT_EQ(macd.ShowLabels, (std::vector<TTechParamShowLabel>{{}, {"DEA", "line"}}));
    EXPECT_TRUE(store.GetParamData("KDJ").ValueItems.empty());
}

// A name in the wrong case is simply unknown: reading gives an empty entry, LookUp gives -1, and
// writing changes nothing, so MACD keeps 12, 26, 9.
TEST_F(TechParamTest, NamesCompareCaseSensitively)
{
    TTechParam store(database);
    EXPECT_TRUE(store.GetParamData("macd").TechName.isEmpty());
    EXPECT_TRUE(store.GetParamData("macd").ValueItems.empty());
    EXPECT_TRUE(store.GetDefaultParamData("macd").ValueItems.empty());
    EXPECT_EQ(TTechParam::LookUp("macd", {ValueEntry("MACD", {})}), -1);

    store.SetParamData("macd", ValueEntry("macd", {1, 2, 3}));
    EXPECT_EQ(Values(store.GetParamData("MACD")), (std::vector<std::int32_t>{12, 26, 9}));
}

// Both names in the new data are ignored in favour of the stored ones. The value list is replaced
// as a whole, from three items to one, and the eleven characters of "SHORTPERIOD" come back as
// ten. The default set must not follow the edit.
TEST_F(TechParamTest, SetParamDataKeepsTheNamesAndCutsTitles)
{
    TTechParam store(database);
    const TTechParamData changed{"other", "other", {{"SHORTPERIOD", 5}}, {{"DIF", "dotted"}}, "d"};
    store.SetParamData("MACD", changed);

    const TTechParamData macd = store.GetParamData("MACD");
    EXPECT_EQ(macd.FullName, QStringLiteral("MACD指数平滑异同平均线"));
    EXPECT_EQ(macd.ValueItems, (std::vector<TTechParamValueItem>{{"SHORTPERIO", 5}}));
    EXPECT_EQ(macd.ShowLabels, (std::vector<TTechParamShowLabel>{{"DIF", "dotted"}}));
    EXPECT_EQ(macd.CoorAttr, QStringLiteral("d"));
    EXPECT_EQ(Values(store.GetDefaultParamData("MACD")), (std::vector<std::int32_t>{12, 26, 9}));
}

TEST_F(TechParamTest, ListsAndCyclingOverThirtyEntries)
{
    AddUserEntries(30);
    const TTechParam store(database);
    // The list starts at index 5, so 30 entries leave 25 names, T5 to T29. The cycle below starts
    // one place later, at index 6.
    const QStringList techs = store.GetTechList();
    ASSERT_EQ(techs.size(), 25);
    EXPECT_EQ(techs.front(), QStringLiteral("T5"));
    EXPECT_EQ(techs.back(), QStringLiteral("T29"));

    // A starting name with the names expected after and before it.
    struct Case {
        const char* name;
        const char* next;
        const char* previous;
    };
    const Case cases[] = {
        {"T29", "T6", "T28"},        // the last wraps to the first indicator
        {"T6", "T7", "T29"},         // the first indicator wraps back to the last
        {"T5", "T6", "T4"},          // VOLMA's place is outside the cycle
        {"T0", "T1", "T29"},         // nothing before the first entry
        {"unknown", "T0", "T29"},    // names outside the set
        {"t10", "T0", "T29"},        // case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetNextTech(c.name), QLatin1StringView(c.next)) << c.name;
        EXPECT_EQ(store.GetPrevTech(c.name), QLatin1StringView(c.previous)) << c.name;
    }
}

// Five entries end before index 5, where the list begins, so it is empty, and the last entry has
// no indicator to wrap to and stays where it is. An empty set answers with an empty name.
TEST_F(TechParamTest, ShortSetsCycleWithinThemselves)
{
    AddUserEntries(5);
    const TTechParam store(database);
    EXPECT_TRUE(store.GetTechList().isEmpty());
    EXPECT_EQ(store.GetNextTech("T4"), QStringLiteral("T4"));

    ClearTables();
    // A new store is needed here, since the first one loaded its entries before the tables were
    // cleared.
    const TTechParam empty(database);
    EXPECT_EQ(empty.GetNextTech("T4"), QString());
    EXPECT_EQ(empty.GetPrevTech("T4"), QString());
}

TEST_F(TechParamTest, ExpmaFullNamesAreShownUnderOneName)
{
    ClearTables();
    // Six entries come first because the list of full names starts at index 5: A6 is the first one
    // shown and EXPMA the second. The stored "EXPMA average" must give way to the fixed name.
    for (int i = 1; i <= 6; ++i)
        AddEntry(i, QStringLiteral("A%1").arg(i));
    AddEntry(7, "EXPMA", User, "EXPMA average");
    const TTechParam store(database);
    EXPECT_EQ(store.GetTechFullNameList(), (QStringList{"A6", "EXPMA平均移动线"}));
}

// An apostrophe ends an SQL string literal unless it is doubled or the value is bound, so one is
// placed in the name, the full name, a value title and a label title. The helpers bind their
// values, which leaves the save as the step under test.
TEST_F(TechParamTest, ApostrophesSurviveASaveAndReload)
{
    ClearTables();
    AddEntry(1, "O'NEIL", User, "O'Neil's line");
    AddValue(1, 1, "N'", 7);
    AddLabel(1, 1, "it's");
    TTechParam store(database);
    store.SaveParamSetToDB(1);

    const TTechParam reloaded(database);
    const TTechParamData entry = reloaded.GetParamData("O'NEIL");
    EXPECT_EQ(entry.FullName, QStringLiteral("O'Neil's line"));
    EXPECT_EQ(entry.ValueItems, (std::vector<TTechParamValueItem>{{"N'", 7}}));
    EXPECT_EQ(entry.ShowLabels, (std::vector<TTechParamShowLabel>{{"it's", "line"}}));
}

TEST_F(TechParamTest, AReloadOnItsOwnThreadTakesTheStoredRows)
{
    ClearTables();
    AddEntry(1, "MA1", User);
    AddValue(1, 1, "N", 5);
    TTechParam store(database);
    // Added after the store has loaded, so the store can know this value only through the reload.
    AddValue(1, 2, "M", 9);

    // The QPointer turns null when the thread object is destroyed, which the last check relies on.
    // The store is read only after the wait has succeeded, when the thread no longer writes to it.
    const QPointer<TTechGetPara> reload = TTechGetPara::Start(&store);
    ASSERT_TRUE(reload->wait(10000));
    EXPECT_EQ(store.GetParamData("MA1").ValueItems, (std::vector<TTechParamValueItem>{{"N", 5}, {"M", 9}}));
    // No event loop runs in this test. Queued signals are delivered by processEvents, but that
    // call leaves deferred deletions waiting, so they are requested by their event type in the
    // next line.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reload.isNull()) << "the thread deletes itself";
}

TEST_F(TechParamTest, AFailedSaveKeepsTheOldRows)
{
    TTechParam store(database);
    const int entries = RowCount("TECHPARAMSET", User);
    const int values = RowCount("TECHDATA", User);
    // The trigger divides by zero on each label insert, so the save breaks off at its first label.
    Execute("create trigger FAIL_LABELS for TECHLABELS before insert as begin new.TECHSUBNO = 1 / 0; end");
    store.SetParamData("MACD", ValueEntry("MACD", {1, 2, 3}));

    EXPECT_THROW(store.SaveParamSetToDB(1), EDatabaseProcError);

    // Entries and values that the save had already touched must be back. The counts alone would
    // not prove it, since the edited MACD also has three values, so its numbers are read again
    // from the database.
    EXPECT_EQ(RowCount("TECHPARAMSET", User), entries);
    EXPECT_EQ(RowCount("TECHDATA", User), values);
    const TTechParam reloaded(database);
    EXPECT_EQ(Values(reloaded.GetParamData("MACD")), (std::vector<std::int32_t>{12, 26, 9}));
}

// Saving with 1 writes the edited user set; saving with 0 writes the system set over the user
// rows. Equal row counts at the end show that the old rows were replaced and not added to.
TEST_F(TechParamTest, SavingTheSystemSetReplacesTheUserRows)
{
    TTechParam store(database);
    store.SetParamData("MACD", ValueEntry("MACD", {1, 2, 3}));
    store.SaveParamSetToDB(1);
    EXPECT_EQ(Values(TTechParam(database).GetParamData("MACD")), (std::vector<std::int32_t>{1, 2, 3}));

    store.SaveParamSetToDB(0);
    const TTechParam reloaded(database);
    EXPECT_EQ(Values(reloaded.GetParamData("MACD")), (std::vector<std::int32_t>{12, 26, 9}));
    EXPECT_EQ(RowCount("TECHDATA", User), RowCount("TECHDATA", System));
}

// With user rows present the call must leave the edited 1, 2, 3 alone. Once only the user rows are
// deleted, it fills the set again from the system rows, which gives 12, 26, 9 and not the earlier
// edit.
TEST_F(TechParamTest, CheckIfExistFillsOnlyAnEmptyUserSet)
{
    TTechParam store(database);
    store.SetParamData("MACD", ValueEntry("MACD", {1, 2, 3}));
    store.SaveParamSetToDB(1);
    store.CheckIfExist();
    EXPECT_EQ(Values(TTechParam(database).GetParamData("MACD")), (std::vector<std::int32_t>{1, 2, 3}));

    for (const char* table : {"TECHPARAMSET", "TECHDATA", "TECHLABELS"})
        Execute(QStringLiteral("delete from %1 where MARKTYPE = 1").arg(QLatin1StringView(table)));
    store.CheckIfExist();
    EXPECT_EQ(Values(TTechParam(database).GetParamData("MACD")), (std::vector<std::int32_t>{12, 26, 9}));
}

// The backup has to be a copy of its own: if it shared entries with the store, the edit made after
// it would change it as well and the restore would bring back 1, 2, 3.
TEST_F(TechParamTest, BackupAndRestoreCopyTheUserSet)
{
    TTechParam store(database);
    TTechParamSet backup;
    store.BackupParamSet(backup);
    store.SetParamData("MACD", ValueEntry("MACD", {1, 2, 3}));
    store.RestoreParamSet(backup);
    EXPECT_EQ(Values(store.GetParamData("MACD")), (std::vector<std::int32_t>{12, 26, 9}));
}

TEST(TechParamFileTest, OneEntryWithThreeValuesAndTwoLabels)
{
    const TTechParamData entry{"LONGNAME123",
                               "MACD指数平滑异同平均线",
                               {{"SHORT", 12}, {"LONG", 26}, {"M", -9}},
                               {{"DIF", "line"}, {"DEA", "dotted"}},
                               "major_hold"};
    const QByteArray bytes = detail::TechParamFileBytes({entry});

    // Three counts take 12 bytes, one entry 31, three values 16 each and two labels 18 each: 12 +
    // 31 + 48 + 36 = 127. All entries' main records come first, then the values, then the labels.
    ASSERT_EQ(bytes.size(), 127);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 4), 3);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 8), 2);
    const char* mains = bytes.constData() + 12;
    // Texts have a length byte followed by a field of fixed size, and longer ones are cut.
    // LONGNAME123 keeps 8 characters, so its field is 9 bytes long and the full name starts at
    // offset 9.
    EXPECT_EQ(QByteArray(mains, 9), QByteArray("\x08LONGNAME", 9));
    // The whole name would need 4 + 9 * 2 = 22 bytes in GBK; the field holds 16, which is 4 + 6 *
    // 2, so the cut falls between two characters. With the length byte it fills offsets 9 to 25.
    EXPECT_EQ(static_cast<unsigned char>(mains[9]), 16U);  // "MACD" and six GBK characters
    EXPECT_EQ(QByteArray(mains + 26, 5), QByteArray("\x04majo", 5));
    const char* values = mains + 31;
    EXPECT_EQ(QByteArray(values + 16, 5), QByteArray("\x04LONG", 5));
    // In a value record of 16 bytes the number is at offset 12, after the title; 16 and 32 select
    // the second and third records.
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(values + 16 + 12), 26);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(values + 32 + 12), -9);
    const char* labels = values + 48;
    // The literal is split because a hex escape takes in all hex digits that follow, and D, E and
    // A are such digits. The same holds for the d of "dotted" below.
    EXPECT_EQ(QByteArray(labels + 18, 4), QByteArray("\x03" "DEA", 4));
    // A label record of 18 bytes is a title field of 11 bytes and an attribute field of 7, each
    // with its length byte.
    EXPECT_EQ(QByteArray(labels + 18 + 11, 7), QByteArray("\x06" "dotted", 7));
}

TEST_F(TechParamTest, SaveParamSetWritesTheFileInTheConfigFolder)
{
    AddUserEntries(2);
    const TTechParam store(database);
    // Points the work path service at the temporary folder, so the file lands there; the Config
    // folder is created before the save.
    const servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths(ZorPlugInterface::SysWorkDataPath,
                                       std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Config")));
    ASSERT_TRUE(store.SaveParamSet());

    QFile file(folder.filePath("Config/DifinePara.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TTechParamSet written;
    // Takes the store's set out through the backup, so the file can be compared byte for byte with
    // what the set should produce.
    store.BackupParamSet(written);
    EXPECT_EQ(file.readAll(), detail::TechParamFileBytes(written));
    // The default file has a different name from the one just written, so saving a set does not
    // replace the defaults.
    EXPECT_EQ(TTechParam::GetDefaultTechParamFileName(), folder.filePath("Config/DefPara.dat"));
}

}  // namespace
}  // namespace GraphKit
