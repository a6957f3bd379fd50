/*
 * Runs the list imports end to end: a test seeds a copy of the user database, writes a list file
 * into a temporary folder, calls the import and reads the tables back. The import gets only a file
 * name, so the database, parameters and login window reach it through global service holders that
 * must be set beforehand. One fixture covers the code lists, and a second one derived from it
 * covers the stock relation table. Expected rows show which stored values an import replaces,
 * which it keeps and which rows it deletes.
 */
#include "KeyPilot/import/CodeListImport.h"

#include "CodeListFixtures.h"
#include "TemplateDatabases.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/StockRelaMerge.h"
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "ServiceFakes.h"

#include "palettehub/ParamServices.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace KeyPilot;
using namespace KeyPilot::testfiles;

namespace {

// A stored code row: market type, display code, name, pinyin, code type.
using TCodeRow = std::tuple<int, QString, QString, QString, int>;

// The rows' display codes are the last five digits of their codes unless displayCodes gives one by row.
QByteArray MultMarketFile(const QList<std::tuple<QString, QString, int>>& rows,
                          const std::map<int, QString>& displayCodes = {})
{
    classlib::DataPacket packet;
    for (const char* name : {"CodeNum", "CodeName", "CodeCNum", "PrevClose", "Last5AV", "Circulation"})
        packet.fields.append({QString::fromLatin1(name), classlib::FieldType::String});
    packet.fields.append({QStringLiteral("MARKETTYPE"), classlib::FieldType::Integer});
    packet.fields.append({QStringLiteral("CodeType"), classlib::FieldType::Integer});
    for (const auto& [codeNum, name, marketType] : rows) {
        // Before the push the row count equals the index of the row being added, which is the key
        // used in displayCodes.
        const auto given = displayCodes.find(int(packet.rows.size()));
        // For example, 5000001 without an entry gets the display code 00001. The cut is made on
        // the raw text, so blanks around a code count among the five characters.
        packet.rows.push_back({codeNum, name, given == displayCodes.end() ? codeNum.right(5) : given->second,
                               QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("3"), marketType, 7});
    }
    return classlib::writeDataPacket(packet);
}

// A copy of the user database published as UserDataServices, and a folder for the files.
class CodeListImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The pools must exist before the database copy is opened, because they are passed to the
        // opening call.
        ZorPlugInterface::ZorDatabaseProcPools.set(std::make_shared<ZorPlugInterface::TZorDatabaseProcPools>());
        users = testsupport::openTemplateCopy(*ZorPlugInterface::ZorDatabaseProcPools.get(),
                                              testsupport::TemplateDatabase::UserData,
                                              folder.filePath(QStringLiteral("UserData.Suc2")), 2);
        // The import and the test's own queries share this one database object, so Codes and Table
        // read back through the connection service the import wrote with.
        ZorPlugInterface::UserDataServices.set(users);
    }
    void TearDown() override
    {
        // SetUp does not set this holder; SetAHSupport does. Clearing it here stops the switch
        // from leaking into the next test.
        ZorPlugInterface::ParamServices.reset();
        ZorPlugInterface::UserDataServices.reset();
        ZorPlugInterface::ZorDatabaseProcPools.reset();
    }

    void InsertCode(int codeNum, int marketType, const QString& codeCNum, const QString& name)
    {
        // The pinyin X and the code type 9 are markers. The imports under test write other values,
        // so a row still carrying them was not updated. The count of 1 confirms that the seed row
        // went in.
        ASSERT_EQ(users->ExecSQL(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODECNUM, "
                                                "CODENAME, CODEPINYIN, CODETYPE) values (?, ?, ?, ?, 'X', 9)"),
                                 {codeNum, marketType, codeCNum, name}),
                  1);
    }
    // Reads the whole table into a map by code number, so a test can check a row's content and,
    // through the map's size, that no unexpected code was stored.
    std::map<int, TCodeRow> Codes() const
    {
        classlib::ClientDataSet rows;
        rows.loadFromPacket(users->GetSQLData(QStringLiteral(
            "select CODENUM, MARKETTYPE, CODECNUM, CODENAME, CODEPINYIN, CODETYPE from SECURITIESCODETABLE")));
        std::map<int, TCodeRow> codes;
        for (rows.first(); !rows.eof(); rows.next()) {
            const auto field = [&](const char* name) { return rows.fieldByName(QString::fromLatin1(name)); };
            codes[field("CODENUM").asInteger()] = {field("MARKETTYPE").asInteger(), field("CODECNUM").asString(),
                                                   field("CODENAME").asString(), field("CODEPINYIN").asString(),
                                                   field("CODETYPE").asInteger()};
        }
        return codes;
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // The name may contain a subfolder, which the test has to create first.
        const QString fileName = folder.filePath(name);
        EXPECT_TRUE(classlib::saveFileSafely(fileName, bytes));
        return fileName;
    }
    // The stored rows of the other markets, which the mainland list leaves alone.
    void InsertOtherMarkets()
    {
        InsertCode(3002318, 30, QStringLiteral("HK02318"), QStringLiteral("中国平安H"));
        InsertCode(4000001, 31, QStringLiteral("HSI"), QStringLiteral("恒生指数"));
    }

    // Members are destroyed in reverse order, so the fixture gives up its database reference
    // before the folder removes the files.
    QTemporaryDir folder;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> users;
};

TEST_F(CodeListImportTest, TheStockListUpdatesInsertsDeletesAndKeepsItsDates)
{
    InsertOtherMarkets();
    InsertCode(600000, 1, QStringLiteral("600000"), QStringLiteral("浦发"));
    InsertCode(600001, 1, QStringLiteral("600001"), QStringLiteral("邯郸钢铁"));
    // The list updates 600000, adds 1 and omits 600001, which covers the three outcomes of one
    // import.
    const QString file = WriteFile(QStringLiteral("SecuList.Dat"),
                                   RecordFile({{600000, QStringLiteral(" 浦发银行 "), 1}, {1, QStringLiteral("平安银行"), 2}},
                                              20261218, 93000, 20261217));
    RegisterCodeListFile(file);

    const std::map<int, TCodeRow> codes = Codes();
    // The two listed codes and the two rows of other markets make four. 600001 is gone because a
    // whole list that does not name a mainland code deletes it.
    EXPECT_EQ(codes.size(), 4u);
    // The blanks around the name are trimmed before the pinyin is formed, and the code type
    // changes from the seeded 9 to 1.
    EXPECT_EQ(codes.at(600000), TCodeRow(1, QStringLiteral("600000"), QStringLiteral("浦发银行"), QStringLiteral("PFYH"), 1));
    EXPECT_EQ(codes.at(1), TCodeRow(2, QStringLiteral("000001"), QStringLiteral("平安银行"), QStringLiteral("PAYH"), 1));
    EXPECT_FALSE(codes.contains(600001));
    EXPECT_TRUE(codes.contains(3002318));
    EXPECT_TRUE(codes.contains(4000001));
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select count(*) from CODEINFOTABLE")), 1);
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select RECDATE from CODEINFOTABLE")), 20261218);
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select RECTIME from CODEINFOTABLE")), 93000);
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select LASTRECDATE from CODEINFOTABLE")), 20261217);
}

TEST_F(CodeListImportTest, AListThatIsNotWholeUpdatesAndInsertsButDeletesNothing)
{
    const QByteArray list = RecordFile({{600000, QStringLiteral("浦发银行"), 1}, {1, QStringLiteral("平安银行"), 2}});
    // Three ways of not being whole: the last record lacks a byte, three bytes follow the last
    // record, or the header stands alone. Deleting on such input could remove codes that were
    // merely cut off.
    for (const QByteArray& bytes : {list.chopped(1), list + "abc", list.left(16)}) {
        SCOPED_TRACE(bytes.size());
        // Each pass starts from an empty table, so an insert from the pass before cannot satisfy
        // the checks. Zero deleted rows is a valid result too.
        ASSERT_EQ(users->ExecSQL(QStringLiteral("delete from SECURITIESCODETABLE")) >= 0, true);
        InsertCode(600001, 1, QStringLiteral("600001"), QStringLiteral("邯郸钢铁"));
        InsertCode(600000, 1, QStringLiteral("600000"), QStringLiteral("浦发"));
        RegisterCodeListFile(WriteFile(QStringLiteral("SecuList.Dat"), bytes));
        const std::map<int, TCodeRow> codes = Codes();
        EXPECT_TRUE(codes.contains(600001));
        // One complete record needs 16 + 38 = 54 bytes. The header alone has 16, so the stored
        // short name stays; the other two inputs both carry the record for 600000.
        EXPECT_EQ(std::get<2>(codes.at(600000)), bytes.size() >= 16 + 38 ? QStringLiteral("浦发银行") : QStringLiteral("浦发"));
        // Code 1 is the second record and needs 92 bytes. The chopped file has 91 and does not
        // insert it, while the one with trailing bytes has 95 and does.
        EXPECT_EQ(codes.contains(1), bytes.size() >= 16 + 2 * 38);
    }
}

TEST_F(CodeListImportTest, TheAHListKeepsToTheAHRows)
{
    InsertCode(600000, 1, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    InsertCode(3000939, 30, QStringLiteral("HK00939"), QStringLiteral("建设银行H"));
    RegisterCodeListFile(WriteFile(QStringLiteral("CodeList.Dat"), RecordFile({{2318, QStringLiteral("中国平安"), 30}})));

    const std::map<int, TCodeRow> codes = Codes();
    // The stored 3000939 is deleted because the whole AH list omits it, while the mainland row is
    // outside this list's reach. That leaves 600000 and the new 3002318.
    EXPECT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes.at(3002318),
              TCodeRow(30, QStringLiteral("HK02318"), QStringLiteral("中国平安"), QStringLiteral("ZGPA"), 1));
    EXPECT_TRUE(codes.contains(600000));
    // The date row belongs to the stock list.
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select RECDATE from CODEINFOTABLE")), 0);
}

TEST_F(CodeListImportTest, ChoosesTheListByItsNameInAnyFolderAndCase)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("down")));
    const QByteArray bytes = RecordFile({{600000, QStringLiteral("浦发银行"), 1}});
    // The content is valid in both files, so only the name can keep them out. The first shows that
    // the list's name must be the entire file name, not just its beginning.
    RegisterCodeListFile(WriteFile(QStringLiteral("SecuList.Dat.bak"), bytes));
    RegisterCodeListFile(WriteFile(QStringLiteral("Other.Dat"), bytes));
    // The name is right but nothing has been written there yet, so the import must cope with a
    // missing file and leave the table empty.
    RegisterCodeListFile(folder.filePath(QStringLiteral("down/SecuList.Dat")));
    EXPECT_TRUE(Codes().empty());
    RegisterCodeListFile(WriteFile(QStringLiteral("down/seculist.DAT"), bytes));
    EXPECT_TRUE(Codes().contains(600000));
}

TEST_F(CodeListImportTest, TheMultiMarketListNeverTouchesTheAHRows)
{
    InsertCode(600000, 1, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    InsertCode(3002318, 30, QStringLiteral("HK02318"), QStringLiteral("中国平安H"));
    InsertCode(3000939, 30, QStringLiteral("HK00939"), QStringLiteral("建设银行H"));
    InsertCode(4000001, 31, QStringLiteral("HSI"), QStringLiteral("恒指"));
    InsertCode(4000002, 31, QStringLiteral("HSCEI"), QStringLiteral("国企指数"));
    // The first row has an AH code under market type 31 and the second a new code under type 30,
    // so both routes into the AH rows are tried. The fourth has a blank name.
    RegisterCodeListFile(WriteFile(QStringLiteral("DSCCodeList.Dat"),
                                   MultMarketFile({{QStringLiteral("3002318"), QStringLiteral("平安"), 31},
                                                   {QStringLiteral("3000005"), QStringLiteral("新的H股"), 30},
                                                   {QStringLiteral(" 4000001 "), QStringLiteral("恒生指数"), 31},
                                                   {QStringLiteral("4000003"), QStringLiteral("  "), 31},
                                                   {QStringLiteral("5000001"), QStringLiteral("道琼斯"), 32}})));

    const std::map<int, TCodeRow> codes = Codes();
    // What remains is 600000, both stored AH rows, 4000001 and 5000001. The count also shows that
    // the blank-named 4000003 was not stored.
    EXPECT_EQ(codes.size(), 5u);
    EXPECT_EQ(std::get<2>(codes.at(3002318)), QStringLiteral("中国平安H"));
    EXPECT_TRUE(codes.contains(3000939));
    EXPECT_FALSE(codes.contains(3000005));
    // An update replaces name, pinyin and code type but keeps the stored display code: HSI stays
    // although the file supplies another text. The padded code still finds its row.
    EXPECT_EQ(codes.at(4000001), TCodeRow(31, QStringLiteral("HSI"), QStringLiteral("恒生指数"), QStringLiteral("HSZS"), 7));
    // Within its own markets the list deletes as the others do: 4000002 is stored under type 31
    // and not listed.
    EXPECT_FALSE(codes.contains(4000002));
    // An inserted row, unlike an updated one, takes its display code from the file.
    EXPECT_EQ(codes.at(5000001), TCodeRow(32, QStringLiteral("00001"), QStringLiteral("道琼斯"), QStringLiteral("DQS"), 7));
    EXPECT_TRUE(codes.contains(600000));
}

// The login window's label lines.
class LabelRecorder : public servicefakes::NullLoginPlugDrive {
public:
    // Lines are kept in call order, so tests can compare a whole sequence or look at the last one.
    void DisplayLabel(const QString& text) override { labels.append(text); }
    QStringList labels;
};

TEST_F(CodeListImportTest, ShowsItsProgressOnTheLoginWindowInTestModeOnly)
{
    const auto drive = std::make_shared<LabelRecorder>();
    ZorPlugInterface::ZorLoginPlugDrive.set(drive);
    ASSERT_TRUE(ZorPlugInterface::CreateZorCurSrv());
    const QString file = WriteFile(QStringLiteral("SecuList.Dat"),
                                   RecordFile({{600000, QStringLiteral("浦发银行"), 1, 10.5f}}, 20261218, 93000, 20261217));
    // This path is passed to the import but never written, to bring out the message for a missing
    // file.
    const QString missing = folder.filePath(QStringLiteral("CodeList.Dat"));

    // The window is already in place here, so the empty label list is due to test mode being off.
    RegisterCodeListFile(file);
    EXPECT_TRUE(drive->labels.isEmpty());

    ZorPlugInterface::FZorAppSrv()->SetTestApp();
    RegisterCodeListFile(file);
    RegisterCodeListFile(missing);
    // The good file gives a start line, the header dates, one line for its record with the close
    // to two decimals (10.5 as 10.50), and an end line. The missing file gives a start line and
    // the failure, with no end line.
    EXPECT_EQ(drive->labels,
              (QStringList{QStringLiteral("开始登帐：") + file,
                           QStringLiteral("当前日期：20261218 当前时间：93000 上一日期：20261217"),
                           QStringLiteral("正在登帐，代码编号：600000  代码名称：浦发银行  昨收：10.50"),
                           QStringLiteral("登帐完成：") + file, QStringLiteral("开始登帐：") + missing,
                           QStringLiteral("登帐失败，文件不存在：") + missing}));

    // TearDown does not clear these two holders. Left set, they would carry test mode and this
    // recorder into later tests.
    ZorPlugInterface::FZorAppSrv().reset();
    ZorPlugInterface::ZorLoginPlugDrive.reset();
}

TEST_F(CodeListImportTest, RowsTheDatabaseRefusesAreReportedAndTheRestIsCommitted)
{
    const auto drive = std::make_shared<LabelRecorder>();
    ZorPlugInterface::ZorLoginPlugDrive.set(drive);
    ASSERT_TRUE(ZorPlugInterface::CreateZorCurSrv());
    ZorPlugInterface::FZorAppSrv()->SetTestApp();
    // The display code is longer than its column holds.
    const QString file = WriteFile(QStringLiteral("DSCCodeList.Dat"),
                                   MultMarketFile({{QStringLiteral("4000001"), QStringLiteral("恒生指数"), 31},
                                                   {QStringLiteral("4000002"), QStringLiteral("国企指数"), 31}},
                                                  {{1, QString(30, u'X')}}));
    RegisterCodeListFile(file);

    const std::map<int, TCodeRow> codes = Codes();
    EXPECT_TRUE(codes.contains(4000001));
    // Index 1 in displayCodes is the second row, so 4000002 gets the 30-character code and is
    // refused, while 4000001 from the same file stays stored.
    EXPECT_FALSE(codes.contains(4000002));
    EXPECT_TRUE(drive->labels.contains(QStringLiteral("保存登帐失败！文件：") + file));
    // A refused row does not end the import: the failure is shown, and the closing line still
    // comes last.
    EXPECT_EQ(drive->labels.last(), QStringLiteral("登帐完成：") + file);

    ZorPlugInterface::FZorAppSrv().reset();
    ZorPlugInterface::ZorLoginPlugDrive.reset();
}

// The relation table by A code: CLFXH, B, convertible, corporate, Hong Kong, calls, puts.
using TRelaRow = std::tuple<int, QString, QString, QString, QString, QString, QString>;

// Adds helpers for the relation table and inherits the database copy, the folder and the cleanup.
class StockRelaImportTest : public CodeListImportTest {
protected:
    // The convertible, corporate, call and put columns are not named here and are left to the
    // table's defaults.
    void InsertRela(int rowNumber, const QString& aCode, const QString& bCode, const QString& hCode)
    {
        ASSERT_EQ(users->ExecSQL(QStringLiteral("insert into CODELISTFROMLIST (CLFXH, ACODENUM, BCODENUM, HCODENUM) "
                                                "values (?, ?, ?, ?)"),
                                 {rowNumber, aCode, bCode, hCode}),
                  1);
    }
    // Keyed by A code, so a test can look up a row without knowing its number. Fields are read by
    // name, which makes the column order of the select irrelevant.
    std::map<QString, TRelaRow> Table() const
    {
        classlib::ClientDataSet rows;
        rows.loadFromPacket(users->GetSQLData(QStringLiteral("select * from CODELISTFROMLIST")));
        std::map<QString, TRelaRow> table;
        for (rows.first(); !rows.eof(); rows.next()) {
            const auto text = [&](const char* name) { return rows.fieldByName(QString::fromLatin1(name)).asString(); };
            table[text("ACODENUM")] = {rows.fieldByName(QStringLiteral("CLFXH")).asInteger(), text("BCODENUM"),
                                       text("KZZCODENUM"), text("QYZCODENUM"), text("HCODENUM"),
                                       text("RGOUCODENUM"), text("RGUCODENUM")};
        }
        return table;
    }
    QString RelaFile(const QList<QStringList>& rows)
    {
        classlib::DataPacket packet;
        // Values are matched to columns by position, so a test row must follow the order of
        // StockRelaFileColumns: A code first, then the relations in the order of TRelaRow.
        for (const QString& name : ZorPlugInterface::StockRelaFileColumns())
            packet.fields.append({name, classlib::FieldType::String});
        for (const QStringList& row : rows)
            packet.rows.push_back(QVariantList(row.begin(), row.end()));
        return WriteFile(QStringLiteral("StockRela.dat"), classlib::writeDataPacket(packet));
    }
    // Publishes a parameter service holding the switch. It has to run before the import, and
    // TearDown withdraws it.
    void SetAHSupport(const QString& value)
    {
        auto params = std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
        params->SetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h"), value, false);
        ZorPlugInterface::ParamServices.set(params);
    }
};

TEST_F(StockRelaImportTest, AnEmptyTableNumbersItsFirstRowOne)
{
    // The blank item between the two commas is dropped, so the call codes are stored as
    // 580001,580002.
    RegisterStockRelaFile(RelaFile({{"600000", "", "110059", "", "", "580001, ,580002", ""}}));
    EXPECT_EQ(Table(), (std::map<QString, TRelaRow>{
                           {QStringLiteral("600000"), {1, "", "110059", "", "", "580001,580002", ""}}}));
}

TEST_F(StockRelaImportTest, AddsOnlyRowsWithRelationsAndDeletesNone)
{
    InsertRela(7, QStringLiteral("600036"), QStringLiteral("900036"), QString());
    // An empty file must not clear the table; unlike a whole code list, this import does not
    // delete what it is not given.
    RegisterStockRelaFile(RelaFile({}));
    // The first row has an A code without relations and the second a relation without an A code.
    // Neither is added, which leaves the seeded row alone.
    RegisterStockRelaFile(RelaFile({{"600000", "", "", "", "", "", ""}, {"", "900001", "", "", "", "", ""}}));
    EXPECT_EQ(Table().size(), 1u);

    RegisterStockRelaFile(RelaFile({{"601318", "", "", "", "02318", "", ""}}));
    const std::map<QString, TRelaRow> table = Table();
    EXPECT_EQ(table.size(), 2u);
    // A new row takes the Hong Kong code whatever the switch says.
    EXPECT_EQ(table.at(QStringLiteral("601318")), TRelaRow(8, "", "", "", "3002318", "", ""));
}

TEST_F(StockRelaImportTest, AStoredRowTakesTheHongKongCodeOnlyWithAHSupport)
{
    struct Case {
        const char* setting;
        const char* stored;
    };
    // The null setting means that no parameter service is published at all, and it must act like a
    // stored 0.
    for (const Case& c : {Case{nullptr, "3000001"}, Case{"0", "3000001"}, Case{"1", "3002318"}}) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        ASSERT_GE(users->ExecSQL(QStringLiteral("delete from CODELISTFROMLIST")), 0);
        // Removes the service left by the pass before, so that each case sees its own setting or
        // none.
        ZorPlugInterface::ParamServices.reset();
        if (c.setting)
            SetAHSupport(QString::fromLatin1(c.setting));
        InsertRela(1, QStringLiteral("601318"), QStringLiteral("900001"), QStringLiteral("3000001"));
        RegisterStockRelaFile(RelaFile({{"601318", "900002", "", "", "02318", "", ""}}));
        const TRelaRow row = Table().at(QStringLiteral("601318"));
        // The B code is replaced in all three cases, so the row was updated and a kept Hong Kong
        // code is due to the switch.
        EXPECT_EQ(std::get<1>(row), QStringLiteral("900002"));
        EXPECT_EQ(std::get<4>(row), QString::fromLatin1(c.stored));
    }
}

TEST_F(StockRelaImportTest, ARowWithoutRelationsClearsTheStoredCodesButTheHongKongOne)
{
    // With the switch on, the import may replace the Hong Kong code, so its survival here comes
    // from the empty value in the file.
    SetAHSupport(QStringLiteral("1"));
    InsertRela(3, QStringLiteral("600000"), QStringLiteral("900000"), QStringLiteral("3000001"));
    RegisterStockRelaFile(RelaFile({{"600000", "", "", "", "", "", ""}}));
    // The B code is cleared, while the row keeps its number 3 and its Hong Kong code. A stored row
    // is thus updated even by a file row that would be too empty to be added.
    EXPECT_EQ(Table().at(QStringLiteral("600000")), TRelaRow(3, "", "", "", "3000001", "", ""));
}

}  // namespace
