/*
 * Checks how TCodeTypeCenter builds the board tables from XML files and answers questions about
 * boards. The fixture puts a work folder, parameters, a fake code table, a login name and a copy
 * of the user database into the global services, and the center works through those.
 * SaveBoardInfoToDataBase reads Config/SecuKind.Xml and the code files it names, then writes
 * boards to MAINCODETYPELIST and their members to CODETYPEDETAILLIST, joined by XH. The look-up
 * tests read these tables after a rebuild, while filter boards go to the fake code table and user
 * lists to text files in the user's folder.
 */
#include "CodeNumFakes.h"
#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/CodeTypeCenter.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include "classlib/ClientDataSet.h"

#include "palettehub/ParamServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZorPlugInterface;

namespace {

// A data centre with a small code table; it records the board questions it gets.
class FakeCodeNums : public servicefakes::NullCodeNumServices {
public:
    // The rows are chosen for the filter tests: 3000002 and 3008001 share market 31, so a board
    // that holds one of them without the other must look at the code and not just at the market.
    FakeCodeNums()
    {
        table.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::Integer},
                            {QStringLiteral("MarketType"), classlib::FieldType::Integer}});
        for (const auto& [code, market] : std::vector<std::pair<int, int>>{
                 {1002001, 0}, {1600000, 1}, {3000001, 30}, {3000002, 31}, {3008001, 31}, {3000003, 33}})
            table.appendRecord({code, market});
    }
    QByteArray GetCodeTableCDS(const classlib::FilterExpression& filter) override
    {
        // The filter is set on a copy, and the rows it lets through are put into a fresh set in
        // table order, so the packet holds the matching rows and nothing else.
        classlib::ClientDataSet view = table;
        view.setFilterExpression(filter);
        view.setFiltered(true);
        classlib::ClientDataSet result;
        result.setFieldDefs(table.fieldDefs());
        for (view.first(); !view.eof(); view.next())
            result.appendRecord({view.field(0).value(), view.field(1).value()});
        return result.saveToPacket();
    }
    QByteArray GetCodeTableSQL(const QString& mainId, const QString& subId) override
    {
        // The question is kept as main/sub for the test to compare, and the empty answer stands
        // for no codes.
        boardQuestions << mainId + u'/' + subId;
        return {};
    }
    QByteArray GetCodeListDataFromMarketType(int marketType) override
    {
        return GetCodeTableCDS(classlib::FilterExpression::compare(
            QStringLiteral("MarketType"), classlib::FilterExpression::Compare::Equal, marketType));
    }
    int GetSysMaker() override { return 0; }

    classlib::ClientDataSet table;
    QStringList boardQuestions;
};

// Reads the first column, so it fits packets that put the code there, as the fake's table does.
QStringList codesOf(const QByteArray& packet)
{
    classlib::ClientDataSet data;
    data.loadFromPacket(packet);
    QStringList codes;
    for (data.first(); !data.eof(); data.next())
        codes << data.field(0).asString();
    return codes;
}

// Replaces a file that exists already, which tests use to swap one code file of the description.
// The text is on disk when the function returns, because the QFile closes as it goes out of scope.
// A failed open ends just this helper, not the calling test.
void writeFile(const QString& fileName, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class CodeTypeCenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(data));
        ParamServices.set(params);
        CodeNumServices.set(codeNums);
        auto behavior = std::make_shared<TUserBehaviorProc>();
        behavior->SetLoginUserName(QStringLiteral("trader"));
        UserBehaviorProc.set(behavior);
        // The pools must be in place before the next lines, which open the database through them;
        // the folder must exist before the template is copied into it.
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        QDir().mkpath(data);
        users = testsupport::openTemplateCopy(*ZorDatabaseProcPools.get(), testsupport::TemplateDatabase::UserData,
                                              data + QStringLiteral("UserData.Suc2"), 3);
        UserDataServices.set(users);
    }
    // The services are globals and outlive the test, so each one set in SetUp is emptied again, or
    // the next test would start with this one's fakes.
    void TearDown() override
    {
        SysWorkDataPath.reset();
        ParamServices.reset();
        CodeNumServices.reset();
        UserBehaviorProc.reset();
        UserDataServices.reset();
        ZorDatabaseProcPools.reset();
    }

    void execute(const QString& sql, const QVariantList& values)
    {
        // ExecSQL answers 1 for a statement that ran, whatever number of rows it touched, so this
        // also fits the drop, the create and the delete of a whole table.
        ASSERT_EQ(users->ExecSQL(sql, values), 1) << sql.toStdString();
    }

    // An older board table: numbers up to 7, one board the description no longer has.
    void seedOldBoards()
    {
        // The template's own rows go first, which frees XH 1 and 7 and makes 7 the highest number.
        execute(QStringLiteral("delete from MAINCODETYPELIST"), {});
        const QString board = QStringLiteral(
            "insert into MAINCODETYPELIST (XH, MAINTYPEID, SUBTYPEID, TYPENAME, OLDSUBID) values (?, ?, ?, ?, ?)");
        execute(board, {1, QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("旧"), QStringLiteral("101")});
        execute(board, {7, QStringLiteral("100"), QStringLiteral("999"), QStringLiteral("旧板"), QStringLiteral("999")});
        execute(QStringLiteral("insert into CODETYPEDETAILLIST (XH, SUBTYPEID, CCODENUM) values (?, ?, ?)"),
                {7, QStringLiteral("999"), QStringLiteral("1600000")});
    }

    // The code file named by fn belongs to a row and its children: 101 and 102 name none and take
    // their members from Market.xml of their parent 100, by Type ID. Industry.xml brings boards of
    // its own, each Ind becoming a board under 901. Codes overlap on purpose: 1600000 is in both
    // 101 and 01, and 2000001 in both 102 and 01.
    void writeDescription()
    {
        writeFile(data + QStringLiteral("Config/SecuKind.Xml"),
                  "<Root><Rows>"
                  "<Row ID=\"100\" Pid=\"0\" Caption=\"沪深\" fn=\"Market.xml\"/>"
                  "<Row ID=\"101\" Pid=\"100\" Caption=\"上证A股\"/>"
                  "<Row ID=\"102\" Pid=\"100\" Caption=\"深证A股\"/>"
                  "<Row ID=\"901\" Pid=\"900\" Caption=\"行业\" fn=\"Industry.xml\"/>"
                  "<Row ID=\"400\" Pid=\"0\" Caption=\"中小板\" fn=\"Market.xml\"/>"
                  "</Rows></Root>");
        writeFile(data + QStringLiteral("SecuData/grid/Market.xml"),
                  "<Root><Type ID=\"101\"><C Code=\"1600000\"/><C Code=\"1600036\"/></Type>"
                  "<Type ID=\"102\"><C Code=\"2000001\"/></Type><Type ID=\"400\"><C Code=\"1002001\"/></Type></Root>");
        writeFile(data + QStringLiteral("SecuData/grid/Industry.xml"),
                  "<Root><Ind ID=\"01\" Caption=\"银行\"><C Code=\"1600000\"/><C Code=\"2000001\"/></Ind>"
                  "<Ind ID=\"02\" Caption=\"地产\"><C Code=\"2000002\"/></Ind></Root>");
    }

    // The folder must stay declared before data and params, whose initialisers ask it for paths.
    // The path in data ends in a slash because the tests append names to it directly.
    QTemporaryDir folder;
    QString data = folder.filePath(QStringLiteral("Data")) + u'/';
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    std::shared_ptr<FakeCodeNums> codeNums = std::make_shared<FakeCodeNums>();
    std::shared_ptr<IZORDatabaseProc> users;
};

TEST_F(CodeTypeCenterTest, RebuildNumbersNewBoardsAfterTheOldOnesAndLinksTheMembers)
{
    seedOldBoards();
    writeDescription();
    TCodeTypeCenter center;
    center.SaveBoardInfoToDataBase();

    classlib::ClientDataSet boards;
    boards.loadFromPacket(users->GetSQLData(
        QStringLiteral("select XH, MAINTYPEID, SUBTYPEID, OLDSUBID, TYPENAME from MAINCODETYPELIST order by XH")));
    struct Board {
        int xh;
        QString main;
        QString sub;
        QString name;
    };
    // The highest old XH is 7, so numbering goes on at 8 although the old rows are dropped. Row
    // 100 gives no board itself. The holder 901 is followed at once by the two boards of its file,
    // and 400, which sits at the top level and has no children, is written under itself as
    // 400/400.
    const Board expected[] = {
        {8, QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("上证A股")},
        {9, QStringLiteral("100"), QStringLiteral("102"), QStringLiteral("深证A股")},
        {10, QStringLiteral("900"), QStringLiteral("901"), QStringLiteral("行业")},
        {11, QStringLiteral("901"), QStringLiteral("01"), QStringLiteral("银行")},
        {12, QStringLiteral("901"), QStringLiteral("02"), QStringLiteral("地产")},
        {13, QStringLiteral("400"), QStringLiteral("400"), QStringLiteral("中小板")},
    };
    ASSERT_EQ(boards.recordCount(), int(std::size(expected)));
    boards.first();
    for (const Board& board : expected) {
        SCOPED_TRACE(board.xh);
        EXPECT_EQ(boards.field(0).asInteger(), board.xh);
        EXPECT_EQ(boards.field(1).asString(), board.main);
        EXPECT_EQ(boards.field(2).asString(), board.sub);
        EXPECT_EQ(boards.field(3).asString(), board.sub);
        EXPECT_EQ(boards.field(4).asString(), board.name);
        boards.next();
    }
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select count(*) from CODETYPEDETAILLIST where XH = 7")), 0);
    // The join keeps a member row when a board has both its XH and its SUBTYPEID. Equal counts
    // mean that no member is left without its board.
    EXPECT_EQ(users->GetSQLIntegerValue(
                  QStringLiteral("select count(*) from CODETYPEDETAILLIST d join MAINCODETYPELIST m "
                                 "on m.XH = d.XH and m.SUBTYPEID = d.SUBTYPEID")),
              users->GetSQLIntegerValue(QStringLiteral("select count(*) from CODETYPEDETAILLIST")));
}

TEST_F(CodeTypeCenterTest, ACodeFileNestedTooDeepOrDeclaringADocumentTypeGivesNoMembers)
{
    // The nested file is well formed, so it is its depth that must be refused; a reader calling
    // itself once per level could run out of stack here. The second file would give 101 one member
    // if its document type were accepted.
    constexpr int depth = 100000;
    const QByteArray deep =
        "<Root>" + QByteArray("<Type ID=\"101\">").repeated(depth) + QByteArray("</Type>").repeated(depth) + "</Root>";
    const QByteArray declared = "<!DOCTYPE Root><Root><Type ID=\"101\"><C Code=\"1600000\"/></Type></Root>";
    for (const QByteArray& market : {deep, declared}) {
        writeDescription();
        writeFile(data + QStringLiteral("SecuData/grid/Market.xml"), market);
        TCodeTypeCenter center;
        center.SaveBoardInfoToDataBase();
        EXPECT_EQ(users->GetSQLIntegerValue(
                      QStringLiteral("select count(*) from CODETYPEDETAILLIST where SUBTYPEID = '101'")),
                  0);
        // Industry.xml is untouched and gives 01 its two codes. The second round rebuilds over the
        // first, and the count stays 2 because old members are replaced.
        EXPECT_EQ(users->GetSQLIntegerValue(
                      QStringLiteral("select count(*) from CODETYPEDETAILLIST where SUBTYPEID = '01'")),
                  2)
            << "the other code files are read";
    }
}

TEST_F(CodeTypeCenterTest, FailedRebuildLeavesTheBoardTableAsItWas)
{
    seedOldBoards();
    writeDescription();
    // The member table refuses one code, after the board rows were written.
    execute(QStringLiteral("drop table CODETYPEDETAILLIST"), {});
    // Columns and key follow the usual table; the check is what matters. It refuses 2000002, the
    // one member of board 02, so the rebuild fails part way through its writing.
    execute(QStringLiteral("create table CODETYPEDETAILLIST (XH INTEGER not null, SUBTYPEID VARCHAR(20), "
                           "CCODENUM VARCHAR(20) not null check (CCODENUM <> '2000002'), "
                           "constraint PK_CODETYPEDETAILLIST primary key (XH, CCODENUM))"),
            {});
    TCodeTypeCenter center;
    center.SaveBoardInfoToDataBase();
    // The two seeded rows and their highest number are still there. Had the new boards stayed,
    // there would be six rows numbered up to 13.
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select count(*) from MAINCODETYPELIST")), 2);
    EXPECT_EQ(users->GetSQLIntegerValue(QStringLiteral("select max(XH) from MAINCODETYPELIST")), 7);
}

TEST_F(CodeTypeCenterTest, BoardLookUpsReadTheRebuiltTables)
{
    writeDescription();
    TCodeTypeCenter center;
    center.SaveBoardInfoToDataBase();

    EXPECT_EQ(codesOf(center.GetBoardData(QStringLiteral("901"), QStringLiteral("01"), {})),
              (QStringList{QStringLiteral("1600000"), QStringLiteral("2000001")}));
    // With main type 0 the sub id alone finds the board.
    EXPECT_EQ(codesOf(center.GetBoardData(QStringLiteral("0"), QStringLiteral("02"), {})),
              QStringList{QStringLiteral("2000002")});
    // Without a sub id the boards of the main type are taken together: two codes in 01 and one in
    // 02.
    EXPECT_EQ(codesOf(center.GetBoardData(QStringLiteral("901"), {}, {})).size(), 3);

    struct Owner {
        int code;
        QString board;
    };
    // 1600036 is a member of 101 but of no industry, and the answer for a code without a board is
    // the text 0.
    for (const Owner& owner : {Owner{2000002, QStringLiteral("02")}, Owner{1600036, QStringLiteral("0")}}) {
        SCOPED_TRACE(owner.code);
        EXPECT_EQ(center.GetBoardFromCodeNum(QStringLiteral("901"), owner.code), owner.board);
    }
    struct Member {
        QString main;
        QString sub;
        QString code;
        bool held;
    };
    // The third case gives no sub id and is held because 2000001 is in 102, one of the boards
    // under 100.
    const Member members[] = {
        {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("1600036"), true},
        {QStringLiteral("100"), QStringLiteral("102"), QStringLiteral("1600036"), false},
        {QStringLiteral("100"), {}, QStringLiteral("2000001"), true},
        {QStringLiteral("400"), QStringLiteral("400"), QStringLiteral("1002001"), true},
    };
    for (const Member& m : members) {
        SCOPED_TRACE((m.main + u'/' + m.sub + u'/' + m.code).toStdString());
        EXPECT_EQ(center.CheckBoardCodeNum(m.main, m.sub, m.code), m.held);
    }
    classlib::ClientDataSet info;
    info.loadFromPacket(center.GetBoardInfoData());
    EXPECT_EQ(info.recordCount(), 5);  // the industry holder (900/901) has no members of its own
}

TEST_F(CodeTypeCenterTest, FilterBoardsAskTheCodeTable)
{
    struct Case {
        QString main;
        QString sub;
        bool withAH;
        QStringList codes;
    };
    // Board 400 is answered from the code table whatever the main type, here 100 and 555. Board
    // 1301 holds market 31, and with the a+h setting on it also holds 30 and 33, which gives four
    // codes in table order. Boards 1303 and 1304 split the two codes of market 31, and the setting
    // does not widen 1304.
    const Case cases[] = {
        {QStringLiteral("100"), QStringLiteral("400"), false, {QStringLiteral("1002001")}},
        {QStringLiteral("555"), QStringLiteral("400"), false, {QStringLiteral("1002001")}},
        {QStringLiteral("1300"), QStringLiteral("1301"), false, {QStringLiteral("3000002"), QStringLiteral("3008001")}},
        {QStringLiteral("1300"), QStringLiteral("1301"), true,
         {QStringLiteral("3000001"), QStringLiteral("3000002"), QStringLiteral("3008001"), QStringLiteral("3000003")}},
        {QStringLiteral("1300"), QStringLiteral("1303"), false, {QStringLiteral("3000002")}},
        {QStringLiteral("1300"), QStringLiteral("1304"), true, {QStringLiteral("3008001")}},
    };
    // One center serves all the cases while the parameter changes between them, so the setting has
    // to be read at each question and not kept from the start.
    TCodeTypeCenter center;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.main + u'/' + c.sub).toStdString());
        params->SetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h"), c.withAH ? u"1"_qs : u"0"_qs, false);
        EXPECT_EQ(codesOf(center.GetBoardData(c.main, c.sub, {})), c.codes);
    }
    center.GetBoardData(QStringLiteral("100"), QStringLiteral("101"), {});
    center.GetBoardData(QStringLiteral("600"), QStringLiteral("605"), {});
    // Exactly these two questions are recorded, so none of the filter boards in the loop went
    // through GetCodeTableSQL.
    EXPECT_EQ(codeNums->boardQuestions, (QStringList{QStringLiteral("100/101"), QStringLiteral("600/605")}));
    EXPECT_EQ(codesOf(center.GetAHCodeList()), QStringList{QStringLiteral("3000001")});
}

TEST_F(CodeTypeCenterTest, UserListsLiveInTheUsersFolder)
{
    TCodeTypeCenter center;
    const QString userFolder = data + QStringLiteral("SecuCode/Def/trader/");

    // Asking for a list that does not exist yet gives no codes and creates its file, ready to be
    // filled.
    EXPECT_TRUE(codesOf(center.GetBoardData(QStringLiteral("0"), QStringLiteral("10005"), QStringLiteral("Mine")))
                    .isEmpty());
    EXPECT_TRUE(QFileInfo(userFolder + QStringLiteral("Mine.lst")).isFile());

    writeFile(userFolder + QStringLiteral("Mine.lst"), "600000;浦发\n;abc\n000001\n");
    writeFile(userFolder + QStringLiteral("Other.txt"), "300750\n");
    writeFile(userFolder + QStringLiteral("OptionalStock.lst"), "1600519;茅台\n");
    struct Case {
        QString sub;
        QString file;
        QStringList codes;
    };
    // A name without an extension gets .lst, and one with an extension is taken as it stands. Sub
    // id 1000 needs no name and reads OptionalStock.lst. A line counts up to its semicolon, so
    // 600000;浦发 gives 600000, but a line that starts with one is kept whole.
    const Case cases[] = {
        {QStringLiteral("10005"), QStringLiteral("Mine"),
         {QStringLiteral("600000"), QStringLiteral(";abc"), QStringLiteral("000001")}},
        {QStringLiteral("10005"), QStringLiteral("Other.txt"), {QStringLiteral("300750")}},
        {QStringLiteral("1000"), {}, {QStringLiteral("1600519")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(codesOf(center.GetBoardData(QStringLiteral("0"), c.sub, c.file)), c.codes);
    }
    // Two steps up from SecuCode/Def/trader/ is SecuCode/, which is where the name would lead. The
    // center must give nothing and must not create the file there, as it does for a new list.
    EXPECT_TRUE(center.GetSelfSelected(QStringLiteral("../../escape.lst")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("SecuCode/escape.lst")));
}

}  // namespace
