/*
 * Exercises the tables behind the code services, from two sources. The fixture tests insert rows
 * into a user database, then create a store and read them back as code conversions, warrant links,
 * code lists and industries. The plain tests hand the store an in-memory table through
 * SetCodeTable and check filtering and board navigation on it. Results that arrive as data packets
 * are unpacked into number lists for comparison.
 */
#include "ModuleTestSupport.h"

#include "UserDatabase.h"

#include "ZorPlugInterface/database/SchemaScripts.h"

#include "classlib/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

// Unpacks a packet and collects one integer column in row order, so a caller that expects no
// particular order has to sort the result. The column can be changed for packets keyed by another
// field, such as CLFXH.
std::vector<int> CodeNumsOf(const QByteArray& packet, const QString& column = QStringLiteral("CodeNum"))
{
    classlib::ClientDataSet rows;
    rows.loadFromPacket(packet);
    std::vector<int> codeNums;
    for (rows.first(); !rows.eof(); rows.next())
        codeNums.push_back(rows.fieldByName(column).asInteger());
    return codeNums;
}

// A data module over a copy of the user database with its schema.
class CodeTablesTest : public QuoteStore::storetest::UserDatabaseTest {
protected:
    // Writes just the four columns these tests need. The name matters too, as an industry index is
    // later found by it.
    void AddCodeRow(int codeNum, int marketType, const QString& name, const QString& code)
    {
        Execute(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, CODECNUM) "
                               "values (?, ?, ?, ?)"),
                {codeNum, marketType, name, code});
    }
};

// The leading two digits choose the market label put before the code: 000001 becomes 1000001 and
// 300750 becomes 1300750. A short code is padded to six digits first, so 1 also gives 1000001.
// Codes with an unlisted prefix, or that are no number, come back unchanged.
TEST_F(CodeTablesTest, ACodeTakesTheMarketOfItsFirstTwoDigits)
{
    TQuoteStore store;
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("600000")), QStringLiteral("600000"));
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("000001")), QStringLiteral("1000001"));
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("1")), QStringLiteral("1000001"));
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("300750")), QStringLiteral("1300750"));
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("990001")), QStringLiteral("990001"));
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST_F(CodeTablesTest, WithoutTheDatabaseEveryCodeStaysAsItIs)
{
    // Dropped before the store is created. 000001 is the telling input, since with the table
    // present it would become 1000001.
    UserDataServices.reset();
    TQuoteStore store;
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("000001")), QStringLiteral("000001"));
    EXPECT_TRUE(store.GetCodeListData({}).isEmpty());
}

// A date of 0 counts as not yet known, so the next open reads the row again. Once a real date has
// been read it is kept, and later opens leave it alone.
TEST_F(CodeTablesTest, TheDateOfTheCodeTablesIsReadOnceItIsKnown)
{
    TQuoteStore store;
    store.OpenCodeListData();
    EXPECT_EQ(store.GetRecDate(), 0);  // the seed row: never initialised
    EXPECT_EQ(users->ExecSQL(QStringLiteral("update CODEINFOTABLE set RECDATE = ?, RECTIME = ?, LASTRECDATE = ?"),
                             {20240105, 93000, 20240104}),
              1);
    store.OpenCodeListData();
    EXPECT_EQ(store.GetRecDate(), 20240105);
    EXPECT_EQ(store.GetRecTime(), 93000);
    EXPECT_EQ(store.GetLastRecDate(), 20240104);

    // The row now holds a later date, but the store must still report the one it read first.
    Execute(QStringLiteral("update CODEINFOTABLE set RECDATE = ?"), {20240108});
    store.OpenCodeListData();
    EXPECT_EQ(store.GetRecDate(), 20240105);
}

TEST_F(CodeTablesTest, ApplyingTheScriptsAgainKeepsTheRowsThatAreThere)
{
    Execute(QStringLiteral("update CODENUM2ANDMARKETLIST set MARKETLABEL = ? where CODENUM2CHAR = ?"),
            {QStringLiteral("9"), QStringLiteral("60")});
    // Forgetting the versions from 3 upwards makes the scripts run again over tables that already
    // hold rows. A script that inserted blindly would add a second CODEINFOTABLE row or reset the
    // label changed above.
    Execute(QStringLiteral("delete from ZORSCHEMAVERSION where VERSION >= ?"), {3});
    ApplySchemaScripts(*users, UserDatabaseScripts());
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select count(*) from CODEINFOTABLE")), 1);
    TQuoteStore store;
    // The edited label 9 survived and is put before the code, giving 9600000.
    EXPECT_EQ(store.ChangeCodeCNumToCodeNum(QStringLiteral("600000")), QStringLiteral("9600000"));
}

// A warrant is searched for in either of two columns of the link table, and the share's number
// from the same row is returned.
TEST_F(CodeTablesTest, AWarrantLeadsToItsAShare)
{
    Execute(QStringLiteral("insert into CODELISTFROMLIST (CLFXH, ACODENUM, RGOUCODENUM, RGUCODENUM) values (?, ?, ?, ?)"),
            {1, QStringLiteral("600000"), QStringLiteral("580001"), QStringLiteral("")});
    // This column holds several warrants separated by commas. The second entry must be found as
    // well, and by its six digits 031002 without the leading 1.
    Execute(QStringLiteral("insert into CODELISTFROMLIST (CLFXH, ACODENUM, RGOUCODENUM, RGUCODENUM) values (?, ?, ?, ?)"),
            {2, QStringLiteral("1000002"), QStringLiteral(""), QStringLiteral("1031001,1031002")});
    TQuoteStore store;
    EXPECT_EQ(store.GetACodeFromWarrant(QStringLiteral("580001")), QStringLiteral("600000"));
    EXPECT_EQ(store.GetACodeFromWarrant(QStringLiteral("031002")), QStringLiteral("1000002"));
    EXPECT_EQ(store.GetACodeFromWarrant(1031001), QStringLiteral("1000002"));
    EXPECT_EQ(store.GetACodeFromWarrant(QString()), QString());
    EXPECT_EQ(CodeNumsOf(store.GetAllCodeNumFromList(), QStringLiteral("CLFXH")), (std::vector<int>{1, 2}));
}

// An empty list of types means no restriction and returns all rows, while a type without rows
// gives an empty result.
TEST_F(CodeTablesTest, CodeListsOfMarketTypesComeFromTheCodeTable)
{
    AddCodeRow(600000, 10, QStringLiteral("浦发银行"), QStringLiteral("600000"));
    AddCodeRow(1000001, 0, QStringLiteral("平安银行"), QStringLiteral("000001"));
    AddCodeRow(1, 19, QStringLiteral("上证指数"), QStringLiteral("000001"));
    TQuoteStore store;
    auto all = CodeNumsOf(store.GetCodeListData({}));
    // Sorted because the test does not depend on the order in which the database returns rows.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 600000, 1000001}));
    auto some = CodeNumsOf(store.GetCodeListData({10, 19}));
    std::sort(some.begin(), some.end());
    EXPECT_EQ(some, (std::vector<int>{1, 600000}));
    EXPECT_EQ(CodeNumsOf(store.GetCodeListDataFromMarketType(0)), (std::vector<int>{1000001}));
    EXPECT_TRUE(CodeNumsOf(store.GetCodeListDataFromMarketType(33)).empty());
}

// Numbered after the fixed rows a new database holds.
TEST_F(CodeTablesTest, IndustriesOfACode)
{
    // The code belongs to two classifications, main types 901 and 905. The detail rows below tie
    // it to subtypes 9011 and 9051, and each subtype is resolved to its name here.
    Execute(QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME, OLDSUBID) "
                           "values (?, ?, ?, ?, ?)"),
            {1001, QStringLiteral("901"), QStringLiteral("9011"), QStringLiteral("银行"), QStringLiteral("12")});
    Execute(QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME, OLDSUBID) "
                           "values (?, ?, ?, ?, ?)"),
            {1002, QStringLiteral("905"), QStringLiteral("9051"), QStringLiteral("金融"), QStringLiteral("7")});
    Execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, SUBTYPEID, CCODENUM) values (?, ?, ?)"),
            {1001, QStringLiteral("9011"), QStringLiteral("600000")});
    Execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, SUBTYPEID, CCODENUM) values (?, ?, ?)"),
            {1002, QStringLiteral("9051"), QStringLiteral("600000")});
    // Carries the same name as the second industry, which is how GetNIndustryCodeNum gets from the
    // industry to a code number.
    AddCodeRow(888001, 19, QStringLiteral("金融"), QStringLiteral("888001"));
    TQuoteStore store;
    // This classification reports the old sub id, 12, whereas GetNIndustryClass below reports the
    // subtype id itself, 9051.
    EXPECT_EQ(store.GetIndustryClass(600000), 12);
    EXPECT_EQ(store.GetIndustryClassName(600000), QStringLiteral("银行"));
    EXPECT_EQ(store.GetIndustryClassNamefromID(9011), QStringLiteral("银行"));
    EXPECT_EQ(store.GetNIndustryClass(600000), 9051);
    EXPECT_EQ(store.GetNIndustryClassName(600000), QStringLiteral("金融"));
    EXPECT_EQ(store.GetNIndustryClassNamefromID(QStringLiteral("9051")), QStringLiteral("金融"));
    EXPECT_EQ(store.GetNIndustryCodeNum(QStringLiteral("金融")), QStringLiteral("888001"));
    EXPECT_EQ(CodeNumsOf(store.GetCodeTableSQLEX(QStringLiteral("9011"))), (std::vector<int>{600000}));
    // Addresses the same group by main type and old sub id, where the call above takes the subtype
    // id.
    EXPECT_EQ(CodeNumsOf(store.GetCodeTableSQL(QStringLiteral("905"), QStringLiteral("7"))),
              (std::vector<int>{600000}));
    // A code without a classification.
    EXPECT_EQ(store.GetIndustryClass(1000001), 0);
    // The two forms mark a missing classification differently, 0 above and -1 here, so a caller
    // cannot use one test for both.
    EXPECT_EQ(store.GetNIndustryClass(1000001), -1);
}

// Called without arguments, GetCodeListData answers from the table given to SetCodeTable and is
// empty until then.
TEST(CodeTable, GetCodeTableCdsFiltersTheLoadedCodeTable)
{
    TQuoteStore store;
    EXPECT_TRUE(store.GetCodeListData().isEmpty());

    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("MarketType"), classlib::FieldType::Integer},
                        {QStringLiteral("CodeNum"), classlib::FieldType::Integer}});
    table.appendRecord({10, 600000});
    table.appendRecord({60, 6000001});
    table.appendRecord({0, 1000001});
    store.SetCodeTable(table);

    EXPECT_EQ(CodeNumsOf(store.GetCodeListData()), (std::vector<int>{600000, 6000001, 1000001}));
    const auto filter = classlib::FilterExpression::compare(QStringLiteral("MarketType"),
                                                            classlib::FilterExpression::Compare::Equal, 60);
    EXPECT_EQ(CodeNumsOf(store.GetCodeTableCDS(filter)), (std::vector<int>{6000001}));
    // A filter on a column the table lacks is logged and answered empty.
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    // Recording starts after the valid queries, so the single line expected below can come only
    // from the failing filter.
    servicefakes::Assigned<IDebugServers> assigned(DebugServers, debug);
    EXPECT_TRUE(store.GetCodeTableCDS(classlib::FilterExpression::isNull(QStringLiteral("Nope"))).isEmpty());
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().startsWith(QStringLiteral("获取证券代码数据集失败: ")));
}

TEST(CodeTable, TheBoardOfAFilterComesFromTheCodeTable)
{
    const auto store = std::make_shared<TQuoteStore>();
    // Registered as the code number service so that board code reaching for that service finds
    // this store and its table.
    servicefakes::Assigned<ICodeNumServices> codeNums(CodeNumServices, store);
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("MarketType"), classlib::FieldType::Integer},
                        {QStringLiteral("CodeNum"), classlib::FieldType::Integer}});
    // Types 60 and 61 are mixed so that the board's members, 6000001 and 6000003, are not
    // neighbours in the table.
    table.appendRecord({60, 6000001});
    table.appendRecord({61, 6000002});
    table.appendRecord({60, 6000003});
    store->SetCodeTable(table);
    for (const auto& [type, codeNum, code] :
         std::vector<std::tuple<int, int, const char*>>{{60, 6000001, "DJI"}, {61, 6000002, "N225"}, {60, 6000003, "SPX"}})
        store->AddSecurity(type, codeNum, QString::fromLatin1(code), QString());

    store->SetCurCodeNum(QStringLiteral("6000003"));
    store->SetCurBoardID(QStringLiteral("100"), QStringLiteral("110"), QString());
    EXPECT_EQ(store->GetCurBoardID(), QStringLiteral("100"));
    // 6000003 is the last member, so the next one wraps round to the first.
    EXPECT_EQ(store->GetNextCodeNum(), QStringLiteral("6000001"));

    // Moving off the board closes it.
    store->SetCurCodeNum(QStringLiteral("6000002"));
    // 6000002 has type 61 and is no member, which clears the board id but leaves the sub id in
    // place.
    EXPECT_EQ(store->GetCurBoardID(), QString());
    EXPECT_EQ(store->GetCurSubID(), QStringLiteral("110"));
    EXPECT_EQ(store->GetPriorCodeNum(), QString());  // first of its market type
}

// A board selected before its members reached the tables (the first page
// after the login) is read again when it is selected again.
TEST(CodeTable, AnEmptyBoardIsReadAgainWhenSelectedAgain)
{
    const auto store = std::make_shared<TQuoteStore>();
    servicefakes::Assigned<ICodeNumServices> codeNums(CodeNumServices, store);
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("MarketType"), classlib::FieldType::Integer},
                        {QStringLiteral("CodeNum"), classlib::FieldType::Integer}});
    store->SetCodeTable(table);
    store->SetCurBoardID(QStringLiteral("100"), QStringLiteral("110"), QString());
    EXPECT_TRUE(store->GetCurBoardCodeNums().empty());

    table.appendRecord({60, 6000001});
    // The grown table is handed over again, and then the same board is selected with the same ids.
    // An empty member list must not count as already loaded, or the board would stay empty.
    store->SetCodeTable(table);
    store->SetCurBoardID(QStringLiteral("100"), QStringLiteral("110"), QString());
    EXPECT_EQ(store->GetCurBoardCodeNums(), std::vector<int>{6000001});

    // A further matching row does not reach the board this time, because a board that has members
    // is not read again on reselection.
    table.appendRecord({60, 6000003});
    store->SetCodeTable(table);
    store->SetCurBoardID(QStringLiteral("100"), QStringLiteral("110"), QString());
    EXPECT_EQ(store->GetCurBoardCodeNums(), std::vector<int>{6000001}) << "a board with members is kept";
}

}  // namespace
