/*
 * Checks the user's stock groups from the rules for a single line up to whole files and the
 * server's list. The line rules are called directly, while the group tests go through the store's
 * TStockGroup and compare the bytes left in a temporary folder. StockGroupTest supplies what such
 * a call depends on: five known securities, a work folder, the login name that selects the user's
 * folder, and a callback that collects the limit notices. MyStockReplyTest builds on it and hands
 * replies made by ListReply to a TMyStockFeed, so the server's list can be followed into
 * OptionalStock.lst without a connection.
 */
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/groups/detail/UserGroups.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/shapes/detail/TextLines.h"

#include "ModuleTestSupport.h"
#include "TestCodes.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "qpl/FieldSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace QuoteStore;

// Code numbers tell markets apart by their size: Shanghai's 600000 stays as it is, Shenzhen's
// 000001 becomes 1000001 and Hong Kong's 00700 becomes 3000700.
constexpr int PuFa = 600000;
using quotestoretest::ZhaoShang;
using quotestoretest::PingAn;
constexpr int Tencent = 3000700;
// The index has the digits 000001 like PingAn, but its code number is plain 1.
constexpr int ShanghaiComposite = 1;

// ---- Line rules ---------------------------------------------------------------

TEST(GroupLinesTest, TheFirstFieldOfALineGivesItsCodeNumber)
{
    // A text of four digits is a short form: 0001 stands for 000001, 2123 for 200123 and 4001 for
    // 184001, each then raised by 1000000, while 9001 fits no form and gives 0. Three and five
    // digits keep their value, and so does a single 1, which lets the Shanghai index be read back
    // from its own line. Blanks around the field are ignored.
    const std::vector<std::pair<const char*, int>> cases{
        {"0001;12.30;", 1000001}, {"2123;", 1200123}, {"4001;", 1184001}, {"9001;", 0},
        {"600000;", 600000},      {"000002;", 1000002}, {"1000002;5.00;x", 1000002}, {"abc;", 0},
        {"", 0},                  {"-5;", 0},            {" 600036 ;1;", 600036}, {"1;3000.00;", 1},
        {"300;", 300},            {"10107;", 10107},     {"300750;", 1300750}};
    for (const auto& [line, codeNum] : cases)
        EXPECT_EQ(GroupLineCodeNum(QString::fromUtf8(line)), codeNum) << line;
}

TEST(GroupLinesTest, SplitStringKeepsEmptyPiecesAndLongLinesWhole)
{
    QStringList pieces{QStringLiteral("kept")};
    // An empty text or an empty separator leaves the output list as it was, so "kept" survives
    // both calls.
    SplitString(QString(), QStringLiteral(";"), pieces);
    SplitString(QStringLiteral("a;b"), QString(), pieces);
    EXPECT_EQ(pieces, QStringList{"kept"});
    // A real split replaces what the list held instead of adding to it.
    SplitString(QStringLiteral("a;;b"), QStringLiteral(";"), pieces);
    EXPECT_EQ(pieces, (QStringList{"a", "", "b"}));
    // A separator at the end yields a last empty piece, hence three pieces here.
    const QString longLine = QString(300, u'x') + QStringLiteral(";y;");
    SplitString(longLine, QStringLiteral(";"), pieces);
    EXPECT_EQ(pieces, (QStringList{QString(300, u'x'), "y", ""}));
}

TEST(GroupLinesTest, RepeatsAndZerosAreDropped)
{
    // The first occurrence sets the position, so a group keeps the order the user gave it.
    EXPECT_EQ(DeleteRepeatData({5, 3, 5, 0, 3}), (std::vector<int>{5, 3}));
}

TEST(GroupLinesTest, ServerListCodesBothWays)
{
    // For Hong Kong the offset of 3000000 comes off and the rest is padded to five digits: 3000700
    // leaves 700, which is written HK00700.
    const std::vector<std::tuple<int, const char*, int>> cases{
        {PuFa, "600000", 10}, {PingAn, "000001", 0}, {Tencent, "HK00700", 30}};
    for (const auto& [codeNum, code, marketType] : cases) {
        EXPECT_EQ(ServerListCode(codeNum), QString::fromUtf8(code));
        EXPECT_EQ(CodeNumOfServerListCode(QString::fromUtf8(code), marketType), codeNum) << code;
    }
    // A result of 0 means that the text is no code. Too few or too many digits, a bare HK and
    // letters among the digits all end there.
    for (const char* none : {"60000", "6000001", "HK", "HKabc", "abc123", ""})
        EXPECT_EQ(CodeNumOfServerListCode(QString::fromUtf8(none), 10), 0) << none;
}

TEST(GroupLinesTest, NamesThatCouldLeaveTheirFolderAreRefused)
{
    for (const char* name : {"自选一", "OptionalStock", "新建板块3", "a b", "alice"})
        EXPECT_TRUE(IsSafeGroupName(QString::fromUtf8(name))) << name;
    // Besides separators and leading double dots, the characters reserved in Windows file names
    // and control characters are refused, since the name becomes part of a file name.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "..x", "a:b", "a*", "a?", "a\"b", "a<b", "a>b", "a|b",
                             "a\nb", "a\tb"})
        EXPECT_FALSE(IsSafeGroupName(QString::fromUtf8(name))) << name;
}

// ---- Group files --------------------------------------------------------------

class StockGroupTest : public ::testing::Test {
protected:
    // The members are complete before this body runs, so the paths and the login service are
    // already in place when the store is first used.
    StockGroupTest()
    {
        module_.Add({{10, PuFa, "600000"},
                     {10, ZhaoShang, "600036"},
                     {0, PingAn, "000001"},
                     {30, Tencent, "000700"},
                     {19, ShanghaiComposite, "000001"}});
        // PuFa alone is given a previous close. That is why new lines for it read 10.50 below and
        // those of the other securities 0.00.
        Store().LookUp(PuFa)->SetPrevClose(10.5F);
        behaviour_->SetLoginUserName(QStringLiteral("alice"));
        // Notices are kept as caption, colon, text, so a test can compare both in one string.
        Group().SetLimitNotice([this](const QString& text, const QString& caption) { notices_ << caption + u':' + text; });
    }

    TQuoteStore& Store() { return *module_.store; }
    TStockGroup& Group() { return Store().StockGroup(); }
    // This is alice's folder whatever the current login is; tests that log in as someone else
    // build their own path.
    QString UserFolder() const { return dir_.filePath(QStringLiteral("SecuCode/Def/alice/")); }

    // The file is opened without text mode, so the line ends are written exactly as given. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void WriteFile(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as empty, so tests that care about the difference ask
    // QFile::exists.
    QByteArray ReadFile(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteLimit(const QByteArray& ini) const { WriteFile(dir_.filePath(QStringLiteral("Config/WebInfo.txt")), ini); }

    // Declared first because assignedPaths_ takes its path, and so that the folder outlives the
    // members that use it.
    QTemporaryDir dir_;
    QuoteStore::storetest::PublishedModule module_;
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assignedDebug_{ZorPlugInterface::DebugServers, debug_};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
    std::shared_ptr<ZorPlugInterface::TUserBehaviorProc> behaviour_ = std::make_shared<ZorPlugInterface::TUserBehaviorProc>();
    servicefakes::Assigned<ZorPlugInterface::TUserBehaviorProc> assignedBehaviour_{ZorPlugInterface::UserBehaviorProc,
                                                                                  behaviour_};
    QStringList notices_;
};

TEST_F(StockGroupTest, EachLoginNameHasItsOwnGroupFolder)
{
    EXPECT_EQ(Group().GetRootPath(), UserFolder());
    // Without a login name the root is the Def folder itself, which is also where groups of the
    // old layout lie.
    behaviour_->SetLoginUserName(QString());
    EXPECT_EQ(Group().GetRootPath(), dir_.filePath(QStringLiteral("SecuCode/Def/")));
}

TEST_F(StockGroupTest, SavingKeepsOldLinesAndAddsNewOnesWithThePreviousClose)
{
    WriteFile(UserFolder() + "自选一.lst", "600036;9.99;note\r\n");
    // ZhaoShang keeps its old line with price and note, PuFa and PingAn get new lines, and the
    // unknown 999999, the second PuFa and the 0 are dropped. The order follows the list passed in,
    // not the old file.
    ASSERT_TRUE(Group().SaveOneGroup(QStringLiteral("自选一"), {PuFa, ZhaoShang, 999999, PuFa, 0, PingAn}, false));
    EXPECT_EQ(ReadFile(UserFolder() + "自选一.lst"), "600000;10.50;\r\n600036;9.99;note\r\n1000001;0.00;\r\n");
    EXPECT_EQ(Group().GetGroupCodeNumList(QStringLiteral("自选一")), (std::vector<int>{PuFa, ZhaoShang, PingAn}));
    EXPECT_TRUE(Group().GroupNames().contains("自选一"));
    EXPECT_EQ(Group().GroupNames().first(), TStockGroup::FirstGroupName);
}

TEST_F(StockGroupTest, AnOldLineIsKeptOnlyForItsOwnCode)
{
    // The text 600000 is contained in 1600000, and both are equal modulo one million. Neither may
    // count as a match, or the new line would carry the old price 1.11 instead of 10.50.
    WriteFile(UserFolder() + "g.lst", "1600000;1.11;\r\n");
    ASSERT_TRUE(Group().SaveOneGroup(QStringLiteral("g"), {PuFa}, false));
    EXPECT_EQ(ReadFile(UserFolder() + "g.lst"), "600000;10.50;\r\n");
}

TEST_F(StockGroupTest, AShanghaiIndexAndTheShenzhenStockOfTheSameDigitsStayApart)
{
    // Both securities have the digits 000001, so only the full code numbers 1 and 1000001 keep
    // their lines apart. The second save swaps them to show that each line follows its own code.
    ASSERT_TRUE(Group().SaveOneGroup(QStringLiteral("g"), {ShanghaiComposite, PingAn}, false));
    EXPECT_EQ(Group().GetGroupCodeNumList(QStringLiteral("g")), (std::vector<int>{ShanghaiComposite, PingAn}));
    ASSERT_TRUE(Group().SaveOneGroup(QStringLiteral("g"), {PingAn, ShanghaiComposite}, false));
    EXPECT_EQ(ReadFile(UserFolder() + "g.lst"), "1000001;0.00;\r\n1;0.00;\r\n");
}

TEST_F(StockGroupTest, ReadingMapsUnknownCodesToTheirValueModOneMillion)
{
    // 1600000 is unknown, but 600000 is known and takes its place. 0001 is the short form of
    // PingAn, 9001 gives no number, and 1600999 leads to 600999, which is unknown too. Two codes
    // remain, while GetGroupCodeNumListEx returns all five lines as text.
    WriteFile(UserFolder() + "g.lst", "1600000;;\r\n0001;12.30;\r\n9001;\r\n1600999;\r\n" + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(Group().GetGroupCodeNumList(QStringLiteral("g")), (std::vector<int>{PuFa, PingAn}));
    EXPECT_EQ(Group().GetGroupCodeNumListEx(QStringLiteral("g")).size(), 5);
    EXPECT_TRUE(Group().GetGroupCodeNumList(QStringLiteral("missing")).empty());
}

TEST_F(StockGroupTest, TheLimitComesFromWebInfoOr200)
{
    // A value that is no number and a file without the section both fall back to 200, as does a
    // missing file further down.
    const std::vector<std::pair<QByteArray, int>> cases{{"[CodeCount]\r\ncount=2\r\n", 2},
                                                        {"[CodeCount]\r\ncount=many\r\n", 200},
                                                        {"[BKCount]\r\ncount=20\r\n", 200}};
    for (const auto& [ini, limit] : cases) {
        // The file is rewritten between calls to ReadIni, so each call has to read it afresh.
        WriteLimit(ini);
        EXPECT_EQ(Group().ReadIni(), limit) << ini.toStdString();
    }
    QFile::remove(dir_.filePath(QStringLiteral("Config/WebInfo.txt")));
    EXPECT_EQ(Group().ReadIni(), 200);
}

TEST_F(StockGroupTest, AGroupLongerThanTheLimitIsRefusedAfterTellingTheUser)
{
    WriteLimit("[CodeCount]\r\ncount=2\r\n");
    // The limit is checked before anything is written: three codes against a limit of two leave no
    // file, not a shortened one. SaveOneGroup applies it to the group g as well, unlike
    // SaveOneGroupEx below.
    EXPECT_FALSE(Group().SaveOneGroup(QStringLiteral("g"), {PuFa, ZhaoShang, PingAn}, false));
    EXPECT_FALSE(QFile::exists(UserFolder() + "g.lst"));
    EXPECT_EQ(notices_, QStringList{"保存到我的股票:股票数目不能超过2只"});
    EXPECT_TRUE(Group().SaveOneGroup(QStringLiteral("g"), {PuFa, ZhaoShang}, false));
    EXPECT_FALSE(Group().SaveOneGroupEx(TStockGroup::OptionalStock, {"600000;", "600036;", "1000001;"}));
    EXPECT_TRUE(Group().SaveOneGroupEx(QStringLiteral("g"), {"600000;", "600036;", "1000001;"})) << "only OptionalStock is limited";
}

TEST_F(StockGroupTest, WithoutWebInfo201CodesAreRefusedAnd200Saved)
{
    // The limit counts the codes as passed, before repeats are dropped. These 200 entries are one
    // code and pass; one more makes 201, which is refused although only two different codes are in
    // the list.
    std::vector<int> codes(200, PuFa);
    EXPECT_TRUE(Group().SaveOneGroup(QStringLiteral("g"), codes, false));
    codes.push_back(ZhaoShang);
    EXPECT_FALSE(Group().SaveOneGroup(QStringLiteral("g"), codes, false));
    EXPECT_EQ(notices_, QStringList{"保存到我的股票:股票数目不能超过200只"});
}

TEST_F(StockGroupTest, SavingLinesKeepsKnownCodesWithoutLineEnds)
{
    // The fields after the code are kept, but the leading blank and the line end are stripped, so
    // that exactly one line end follows each line in the file. The unknown 999999 and the text abc
    // are left out.
    ASSERT_TRUE(Group().SaveOneGroupEx(QStringLiteral("g"), {" 600000;1;x\r\n", "999999;;", "abc", "1000001;;"}));
    EXPECT_EQ(ReadFile(UserFolder() + "g.lst"), "600000;1;x\r\n1000001;;\r\n");
}

TEST_F(StockGroupTest, AGroupFileThatCannotBeReadIsNotSavedOver)
{
    const QString file = UserFolder() + "g.lst";
    // The padding alone is as long as the largest text file, so together with the first line the
    // file is over the size that is read. Treating it as an empty group would lose its lines on
    // the next save.
    const QByteArray tooLarge = "600036;9.99;\r\n" + QByteArray(LargestTextFile, ' ');
    WriteFile(file, tooLarge);
    EXPECT_FALSE(Group().SaveOneGroup(QStringLiteral("g"), {PuFa}, false));
    EXPECT_FALSE(Group().SaveOneGroupEx(QStringLiteral("g"), {"600000;"}));
    EXPECT_EQ(ReadFile(file), tooLarge);
    // Two refused saves are expected to leave two log lines that name the file.
    EXPECT_EQ(debug_->lines().filter(file).size(), 2) << debug_->lines().join(u'\n').toStdString();
}

TEST_F(StockGroupTest, AGroupFileIsDeletedInsideTheUsersFolderOnly)
{
    WriteFile(UserFolder() + "自选一.lst", "600000;;\r\n");
    // This file lies one folder above alice's, exactly where "../escape" would lead from there.
    WriteFile(dir_.filePath(QStringLiteral("SecuCode/Def/escape.lst")), "600000;;\r\n");
    EXPECT_TRUE(Group().DeleteGroupFile(QStringLiteral("自选一")));
    EXPECT_FALSE(QFile::exists(UserFolder() + "自选一.lst"));
    // Deleting a group that has no file counts as success, since the wanted state is already
    // reached.
    EXPECT_TRUE(Group().DeleteGroupFile(QStringLiteral("never saved")));
    EXPECT_FALSE(Group().DeleteGroupFile(QStringLiteral("../escape")));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("SecuCode/Def/escape.lst"))));
}

TEST_F(StockGroupTest, NamesThatCouldLeaveTheFolderWriteNothing)
{
    // Saving codes, saving lines and reading each have to refuse the name by themselves. Reading
    // answers with an empty list, the same as for a missing group.
    for (const char* name : {"../escape", "a/b", "..", "", "x:y"}) {
        EXPECT_FALSE(Group().SaveOneGroup(QString::fromUtf8(name), {PuFa}, false)) << name;
        EXPECT_FALSE(Group().SaveOneGroupEx(QString::fromUtf8(name), {"600000;"})) << name;
        EXPECT_TRUE(Group().GetGroupCodeNumListEx(QString::fromUtf8(name)).isEmpty()) << name;
    }
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("SecuCode/Def/escape.lst"))));

    // The login name is a folder name too, so it falls under the same rule. The root is then
    // empty, and callers must take that as a refusal, or the file name alone would be used as a
    // path.
    behaviour_->SetLoginUserName(QStringLiteral(".."));
    EXPECT_EQ(Group().GetRootPath(), "");
    EXPECT_FALSE(Group().SaveOneGroup(QStringLiteral("g"), {PuFa}, false));
    QString name;
    QString message;
    EXPECT_FALSE(Group().CreateOneGroup(name, message));
    // SecuCode/Def/.. is SecuCode, so a file written through the login name ".." would turn up in
    // this listing.
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("SecuCode"))).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("g.lst"))));
}

TEST_F(StockGroupTest, BlocksAreCreatedRenamedAndDeleted)
{
    // Blocks live in a Def folder inside the user's own. Number 0 is taken by this file, so the
    // new block gets number 1.
    WriteFile(UserFolder() + "Def/新建板块0.lst", "");
    WriteFile(UserFolder() + "Def/OptionalStock.lst", "");
    QString name;
    // The old text shows that a successful call clears the message.
    QString message = QStringLiteral("old");
    ASSERT_TRUE(Group().CreateOneGroup(name, message));
    EXPECT_EQ(name, "新建板块1");
    EXPECT_EQ(message, "");
    EXPECT_TRUE(QFile::exists(UserFolder() + "Def/新建板块1.lst"));
    // The fixed first name leads the list, and OptionalStock.lst is not shown as a block although
    // it lies in the same folder.
    EXPECT_EQ(Group().GroupNames(), (QStringList{"自定义板块", "新建板块0", "新建板块1"}));

    // The target exists, so the rename is refused and both files stay. The message names the
    // target, and the next call shows that a name with a separator gets a message of its own.
    EXPECT_FALSE(Group().UpdateOneGroup(QStringLiteral("新建板块1"), QStringLiteral("新建板块0"), message));
    EXPECT_EQ(message, "板块 ：：新建板块0已经存在，请使用其他名称！");
    EXPECT_FALSE(Group().UpdateOneGroup(QStringLiteral("新建板块1"), QStringLiteral("../银行"), message));
    EXPECT_EQ(message, "错误 ：：板块名称中不能使用 \\/:*?\"<>| 等字符！");
    ASSERT_TRUE(Group().UpdateOneGroup(QStringLiteral("新建板块1"), QStringLiteral("银行"), message));
    EXPECT_EQ(Group().GroupNames(), (QStringList{"自定义板块", "新建板块0", "银行"}));

    // The prefix "Def\" is how a block is addressed when saving. It is accepted although a
    // backslash inside a plain group name is refused.
    ASSERT_TRUE(Group().SaveOneGroup(QStringLiteral("Def\\银行"), {PuFa}, false));
    EXPECT_EQ(ReadFile(UserFolder() + "Def/银行.lst"), "600000;10.50;\r\n");

    EXPECT_TRUE(Group().DelOneGroup(QStringLiteral("银行"), message));
    EXPECT_FALSE(QFile::exists(UserFolder() + "Def/银行.lst"));
    // A second deletion fails with a message, unlike DeleteGroupFile, which accepts a group
    // without a file.
    EXPECT_FALSE(Group().DelOneGroup(QStringLiteral("银行"), message));
    EXPECT_EQ(message, "不能删除股票板块！");
    EXPECT_FALSE(Group().DelOneGroup(QStringLiteral("../OptionalStock"), message));
    EXPECT_EQ(Group().GroupNames(), (QStringList{"自定义板块", "新建板块0"}));
}

TEST_F(StockGroupTest, AnOldLayoutGroupMovesIntoANumberedUsersEmptyGroup)
{
    const QString oldFile = dir_.filePath(QStringLiteral("SecuCode/Def/OptionalStock.lst"));
    WriteFile(oldFile, "600000\r\n600036\r\n");
    // alice is not a number, so nothing is moved.
    Group().TreatmentOldGroupData(TStockGroup::OptionalStock);
    EXPECT_TRUE(QFile::exists(oldFile)) << "a login name that is no number keeps the old layout";

    behaviour_->SetLoginUserName(QStringLiteral("10001"));
    const QString userFile = dir_.filePath(QStringLiteral("SecuCode/Def/10001/OptionalStock.lst"));
    Group().TreatmentOldGroupData(TStockGroup::OptionalStock);
    EXPECT_FALSE(QFile::exists(oldFile));
    // Lines of the old layout hold the bare code; the move adds the two separators, so 600000
    // becomes "600000;;".
    EXPECT_EQ(ReadFile(userFile), "600000;;\r\n600036;;\r\n");

    // The old file is put back with another code. Since the user's group now has lines, neither
    // file may change, or the user's own list would be replaced.
    WriteFile(oldFile, "1000001\r\n");
    Group().TreatmentOldGroupData(TStockGroup::OptionalStock);
    EXPECT_TRUE(QFile::exists(oldFile)) << "a user group that is not empty stays";
    EXPECT_EQ(ReadFile(userFile), "600000;;\r\n600036;;\r\n");
}

TEST_F(StockGroupTest, AnOldLayoutGroupWithACodeNotKnownYetKeepsItsOldFile)
{
    const QString oldFile = dir_.filePath(QStringLiteral("SecuCode/Def/自选一.lst"));
    // 601988 is not among the securities of this fixture. The known code is moved, but the old
    // file stays byte for byte, so the unknown one is not lost.
    WriteFile(oldFile, "600000\r\n601988\r\n\r\n");
    behaviour_->SetLoginUserName(QStringLiteral("10001"));
    Group().TreatmentOldGroupData(QStringLiteral("自选一"));
    EXPECT_EQ(ReadFile(dir_.filePath(QStringLiteral("SecuCode/Def/10001/自选一.lst"))), "600000;;\r\n");
    EXPECT_EQ(ReadFile(oldFile), "600000\r\n601988\r\n\r\n");
}

TEST_F(StockGroupTest, CodeTexts)
{
    // GetCodeCNum drops the leading market digit, while GetCodeNum keeps it.
    EXPECT_EQ(TStockGroup::GetCodeCNum(QStringLiteral("1000001")), "000001");
    EXPECT_EQ(Group().GetCodeNum(QStringLiteral("600000")), "600000");
    EXPECT_EQ(Group().GetCodeNum(QStringLiteral("1000001")), "1000001");
    EXPECT_EQ(Group().GetCodeNum(QString()), "");
}

// ---- The server list reply ----------------------------------------------------

qpl::TDFieldSet ListReply(std::uint32_t errNo, std::uint32_t stockNum,
                          const std::vector<std::pair<std::uint32_t, const char*>>& entries, bool withList = true)
{
    // The stock number is set apart from the entries, so a test can make the two disagree. Without
    // withList the CodeList field is absent, which is not the same as an empty list.
    qpl::TDFieldSet reply;
    reply.AddUInt32("Errno", errNo);
    reply.AddUInt32("StockNum", stockNum);
    if (withList) {
        qpl::TDSequence list;
        for (const auto& [marketType, code] : entries) {
            qpl::TDFieldSet entry;
            entry.AddUInt32("MarketType", marketType);
            entry.AddAscii("StockCode", QString::fromUtf8(code));
            list.AddEntry(entry);
        }
        reply.AddSequence("CodeList", list);
    }
    return reply;
}

class MyStockReplyTest : public StockGroupTest {
protected:
    // Replies carry the server's own market numbers, so the tests convert the local ones in the
    // same way as the store does.
    std::uint32_t ServerType(int marketType) { return static_cast<std::uint32_t>(Store().ConvertZORtoQPLMarketType(marketType)); }
    TMyStockFeed feed_{Store()};
    QString OptionalFile() const { return UserFolder() + "OptionalStock.lst"; }
    // Counts by key alone, whatever length was posted with it. The comparison adds 1 or 0.
    int MyStockNotices() const
    {
        int count = 0;
        for (const auto& [key, value] : module_.notices->notices())
            count += key == ZorCommandKey::CKMyStock;
        return count;
    }
};

TEST_F(MyStockReplyTest, TheServerListRewritesOptionalStockAndPostsItsLength)
{
    // The three entries cover the three ways from a server code to a code number: 600036
    // unchanged, 000001 to 1000001 and HK00700 to 3000700. The notice carries the length of the
    // list, and the log shows the code numbers, not the server's texts.
    feed_.OnListReply(ListReply(0, 3, {{ServerType(10), "600036"}, {ServerType(0), "000001"}, {ServerType(30), "HK00700"}}));
    EXPECT_EQ(ReadFile(OptionalFile()), "600036;0.00;\r\n1000001;0.00;\r\n3000700;0.00;\r\n");
    EXPECT_EQ(Group().ServerCodes(), (std::vector<int>{ZhaoShang, PingAn, Tencent}));
    EXPECT_EQ(module_.notices->notices().back(), std::make_pair(ZorCommandKey::CKMyStock, 3));
    EXPECT_TRUE(debug_->lines().contains("自选股列表:StockNum:3,600036,1000001,3000700"));
}

TEST_F(MyStockReplyTest, AnEmptyListPostsWithoutRewritingAndNoListChangesNothing)
{
    WriteFile(OptionalFile(), "600000;;\r\n");
    // An empty list is a valid answer and is posted, but the local group keeps its line.
    feed_.OnListReply(ListReply(0, 0, {}));
    EXPECT_EQ(MyStockNotices(), 1);
    // Here the list is missing although two stocks are announced, and the next reply has an error
    // number beside a good entry. The count stays at the one notice from above.
    feed_.OnListReply(ListReply(0, 2, {}, false));
    feed_.OnListReply(ListReply(5, 1, {{ServerType(10), "600036"}}));
    EXPECT_EQ(MyStockNotices(), 1);
    EXPECT_EQ(ReadFile(OptionalFile()), "600000;;\r\n");
}

TEST_F(MyStockReplyTest, AReplyWithABadEntryIsSkippedWhole)
{
    WriteFile(OptionalFile(), "600000;;\r\n");
    // In the first reply a good entry stands before the bad one, so writing entries as they are
    // read would leave half a list. In the second all entries are good, but there are two where
    // one is announced.
    const std::vector<qpl::TDFieldSet> bad{
        ListReply(0, 2, {{ServerType(10), "600036"}, {ServerType(10), "abc"}}),
        ListReply(0, 1, {{ServerType(10), "600036"}, {ServerType(10), "600000"}}),
    };
    for (const qpl::TDFieldSet& reply : bad)
        feed_.OnListReply(reply);
    // A missing error number must not be read as 0, which would mean success.
    qpl::TDFieldSet withoutErrno;
    withoutErrno.AddUInt32("StockNum", 0);
    feed_.OnListReply(withoutErrno);
    EXPECT_EQ(MyStockNotices(), 0);
    EXPECT_EQ(ReadFile(OptionalFile()), "600000;;\r\n");
    EXPECT_TRUE(debug_->lines().join(u'\n').contains("QPL_MystockListEndDataUpdate"));
}

TEST_F(MyStockReplyTest, RequestFieldsFromTheirTexts)
{
    // The text is split at the commas into UIN, group, main command and sub command. A login name
    // that is no number, such as alice, gives UIN 0.
    const qpl::TDFieldSet list = TMyStockFeed::ListRequestFields(QStringLiteral("alice,1,15,16"));
    EXPECT_EQ(list.GetUInt32("UIN"), 0u);
    EXPECT_EQ(list.GetUInt32("GroupID"), 1u);
    EXPECT_EQ(list.GetUInt32("MainCmd"), 15u);
    EXPECT_EQ(list.GetUInt32("SubCmd"), 16u);
    // A change has the code and market type between UIN and group. Market 30 is converted to the
    // server's number, while the code keeps its HK form.
    const qpl::TDFieldSet add = feed_.ChangeRequestFields(QStringLiteral("10001,HK00700,30,1,15,1"));
    EXPECT_EQ(add.GetUInt32("UIN"), 10001u);
    EXPECT_EQ(add.GetAscii("StockCode"), "HK00700");
    EXPECT_EQ(add.GetUInt32("MarketType"), ServerType(30));
    EXPECT_EQ(add.GetUInt32("GroupID"), 1u);
    EXPECT_EQ(add.GetUInt32("SubCmd"), 1u);
}

}  // namespace
