// The rebuild of the data module from a user database and the work data folder.
#include "ModuleTestSupport.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

// Gives each test its own user database, copied from a template into a temporary folder, and puts
// it into the global service slots with the work folder and a debug recorder. TQuoteStore reads
// through those slots, so a test has to fill the tables and files before the Init call that loads
// them.
class ModuleInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        // The pools must be in place first, because the template copy is opened through them.
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        users = testsupport::openTemplateCopy(*ZorDatabaseProcPools.get(), testsupport::TemplateDatabase::UserData,
                                              folder.filePath(QStringLiteral("UserData.Suc2")), 2);
        UserDataServices.set(users);
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        DebugServers.set(debug);
    }
    void TearDown() override
    {
        DebugServers.reset();
        SysWorkDataPath.reset();
        UserDataServices.reset();
        ZorDatabaseProcPools.reset();
    }

    // The assertion leaves only this helper. After a failed statement the failure is recorded and
    // the calling test goes on.
    void Execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_EQ(users->ExecSQL(sql, values), 1) << sql.toStdString();
    }

    void AddSecurity(int codeNum, int marketType, const QString& code, const QString& name)
    {
        // The values follow the column order of the statement, not the parameter order: the name
        // is bound before the code.
        Execute(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, CODECNUM) values (?, ?, ?, ?)"),
                {codeNum, marketType, name, code});
    }

    void AddPreviousClose(int codeNum, int marketType, double prevClose, double last5AV, double circulation)
    {
        Execute(QStringLiteral("insert into SECURITIESDATATABLE (CODENUM, MARKETTYPE, PREVCLOSE, LAST5AV, CIRCULATION) "
                               "values (?, ?, ?, ?, ?)"),
                {codeNum, marketType, prevClose, last5AV, circulation});
    }

    // Creates the parent folders as well, so the caller can save to the returned path at once.
    QString WorkFile(const QString& relative) const
    {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        return path;
    }

    // Days are stored as text of ten characters, the length of 2024-01-05. Nothing here checks the
    // form, which lets a test write a damaged entry through the same helper.
    void WriteTradingDays(const QStringList& days)
    {
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
        for (const QString& day : days)
            table.appendRecord({day});
        ASSERT_TRUE(table.saveToFile(WorkFile(QStringLiteral("F9/CJ_JYRQ/DateList.dat"))));
    }

    void WriteConditions()
    {
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("CONDITION"), classlib::FieldType::String, 20},
                            {QStringLiteral("CONDITIONNAME"), classlib::FieldType::String, 40}});
        // The mixed case is deliberate: the lookups use other spellings of the same name.
        table.appendRecord({QStringLiteral("Vol_Up"), QStringLiteral("放量上攻")});
        ASSERT_TRUE(table.saveToFile(WorkFile(QStringLiteral("KTLV/SSJY/CFYZ.dat"))));
    }

    // Declared before users, so the database pointer held here is released before the folder is
    // deleted.
    QTemporaryDir folder;
    std::shared_ptr<IZORDatabaseProc> users;
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
};

TEST_F(ModuleInitTest, BuildsOneQuoteObjectPerSecurityInItsList)
{
    AddSecurity(600000, 10, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    AddSecurity(1, 19, QStringLiteral("000001"), QStringLiteral("上证指数"));
    AddSecurity(1000002, 0, QStringLiteral("000002"), QStringLiteral("万科A"));
    // The market decides the list, not the code: market 32 makes this an index, while the row with
    // market 31 below becomes a THStockData in the stock list.
    AddSecurity(3000700, 32, QStringLiteral("00700"), QStringLiteral("恒生指数成份"));
    AddSecurity(3000939, 31, QStringLiteral("00939"), QStringLiteral("建设银行"));
    AddPreviousClose(600000, 10, 7.5, 123456.5, 2900000);

    TQuoteStore store;
    store.Init();

    EXPECT_EQ(store.StockList.GetCount(), 3);
    EXPECT_EQ(store.IndexList.GetCount(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<TIndexData>(store.IndexList.LookUp(3000700)));
    EXPECT_TRUE(std::dynamic_pointer_cast<THStockData>(store.StockList.LookUp(3000939)));
    const auto pufa = store.GetStockData(600000);
    EXPECT_EQ(pufa->CodeName, QStringLiteral("浦发银行"));
    EXPECT_EQ(pufa->CodeCNum, QStringLiteral("600000"));
    // The expected values are floats, and the comparison allows for rounding in the last places.
    EXPECT_FLOAT_EQ(pufa->PrevClose, 7.5F);
    EXPECT_FLOAT_EQ(pufa->Last5AV, 123456.5F);
    EXPECT_FLOAT_EQ(pufa->Circulation, 2900000.0F);
    EXPECT_FLOAT_EQ(store.GetStockData(1000002)->PrevClose, 0.0F) << "no previous-close row";
    EXPECT_EQ(store.GetCurCodeNum(), QStringLiteral("000001"));
    // The logged number covers both lists: 3 stocks and 2 indexes make 5.
    EXPECT_TRUE(debug->lines().contains(QStringLiteral("初始化数据，共有股票 5条")));
}

TEST_F(ModuleInitTest, ASecondInitRebuildsTheListsFromTheTables)
{
    AddSecurity(600000, 10, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    TQuoteStore store;
    store.Init();
    const auto before = store.GetStockData(600000);
    Execute(QStringLiteral("delete from SECURITIESCODETABLE where CODENUM = 600000"));
    AddSecurity(600036, 10, QStringLiteral("600036"), QStringLiteral("招商银行"));
    store.Init();
    EXPECT_EQ(store.StockList.GetCount(), 1);
    // A number that is no longer in the tables yields the shared nil object, not a null pointer,
    // so callers can read its fields or compare it with NilStockData.
    EXPECT_EQ(store.GetStockData(600000), store.NilStockData());
    EXPECT_EQ(store.GetStockData(600036)->CodeName, QStringLiteral("招商银行"));
}

TEST_F(ModuleInitTest, ReadsTheDatesOfTheCodeTablesAndKeepsThemWithoutARow)
{
    Execute(QStringLiteral("update CODEINFOTABLE set RECDATE = 20240105, RECTIME = 153000, LASTRECDATE = 20240104"));
    TQuoteStore store;
    store.InitDate();
    EXPECT_EQ(store.GetRecDate(), 20240105);
    EXPECT_EQ(store.GetRecTime(), 153000);
    EXPECT_EQ(store.GetLastRecDate(), 20240104);
    EXPECT_EQ(store.GetLastInitDate(), 20240105);
    // Without a row the record date keeps its last value, while the last initialisation date falls
    // back to -1. The two must not be treated alike.
    Execute(QStringLiteral("delete from CODEINFOTABLE"));
    store.InitDate();
    EXPECT_EQ(store.GetRecDate(), 20240105);
    EXPECT_EQ(store.GetLastInitDate(), -1);
}

TEST_F(ModuleInitTest, LoadsTheTradingDaysKeepsThemWithoutTheFileAndEmptiesThemForADamagedOne)
{
    TQuoteStore store;
    WriteTradingDays({QStringLiteral("2024-01-04"), QStringLiteral("2024-01-05")});
    store.InitDataArray();
    // Each text becomes a number: 2024-01-04 is held as 20240104.
    EXPECT_EQ(*store.TradingDays(), (std::vector<std::int32_t>{20240104, 20240105}));

    // A missing file is not an error: the two days already loaded stay, and no load error is
    // logged for it.
    QFile::remove(folder.filePath(QStringLiteral("F9/CJ_JYRQ/DateList.dat")));
    store.InitDataArray();
    EXPECT_EQ(store.TradingDays()->size(), 2U);

    // One unreadable entry discards the whole list, the valid 2024-01-08 included, and the days
    // loaded earlier do not come back.
    WriteTradingDays({QStringLiteral("2024-01-08"), QStringLiteral("no date")});
    store.InitDataArray();
    EXPECT_TRUE(store.TradingDays()->empty());
    EXPECT_EQ(debug->lines().filter(QStringLiteral("QuoteStore.bpl->Error Load:")).size(), 1);
}

TEST_F(ModuleInitTest, NamesAConditionWhateverItsLetterCase)
{
    WriteConditions();
    TQuoteStore store;
    store.Init();
    EXPECT_EQ(store.GetRedGreenCondition(QStringLiteral("VOL_UP")), QStringLiteral("放量上攻"));
    EXPECT_EQ(store.GetRedGreenCondition(QStringLiteral("vol_up")), QStringLiteral("放量上攻"));
    EXPECT_EQ(store.GetRedGreenCondition(QStringLiteral("Vol_Down")), QString());
}

// The condition names only label the markers: without them the quote
// objects are still built.
TEST_F(ModuleInitTest, AMissingConditionTableIsLoggedAndTheInitGoesOn)
{
    AddSecurity(600000, 10, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    WriteTradingDays({QStringLiteral("2024-01-05")});
    TQuoteStore store;
    store.Init();
    EXPECT_EQ(store.StockList.GetCount(), 1);
    EXPECT_EQ(store.TradingDays()->size(), 1U);
    EXPECT_EQ(store.GetRedGreenCondition(QStringLiteral("Vol_Up")), QString());
    // The missing table is logged exactly once, while the security and the trading day load as
    // usual.
    EXPECT_EQ(debug->lines().filter(QStringLiteral("InitRedGreenCondition 发生错误!")).size(), 1);
}

TEST_F(ModuleInitTest, EachModuleLeavesTheStampOfItsCreation)
{
    TQuoteStore first;
    TQuoteStore second;
    // The second module replaces the stamp of the first, so the table holds one row and not two.
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select count(*) from ALG_SERVERDATE")), 1);
    EXPECT_EQ(users->GetSQLStringValue(QStringLiteral("select CURDATE from ALG_SERVERDATE")).toString(), second.CurDate());
    EXPECT_TRUE(debug->lines().filter(QStringLiteral("发生错误")).isEmpty()) << debug->lines().join(u'\n').toStdString();
}

TEST_F(ModuleInitTest, InitClearsTheLoadedFlagsAndTheHistoryCaches)
{
    TQuoteStore store;
    // Both flags are raised by hand, so the checks below pass only if Init lowers them.
    store.AccountLoaded = true;
    store.QGLoaded = true;
    store.ManageCodeList(600000);
    store.Init();
    EXPECT_FALSE(store.AccountLoaded);
    EXPECT_FALSE(store.QGLoaded);
    EXPECT_TRUE(store.HisInfoList.empty());
}

}  // namespace
