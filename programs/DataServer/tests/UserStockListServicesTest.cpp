/*
 * Checks the stock lists that users keep on the server: adding, deleting and listing codes over a
 * connection, and how the lists are stored between runs. The first fixture runs one server with a
 * logged-in client and covers the replies, the accounts and the refusals. The second keeps one
 * data folder for a test, so that servers or UserStockLists objects started one after another find
 * what earlier ones saved. Some tests use UserStockLists directly, where the outcome of a change
 * is visible as a value of its own rather than as an error number. The last two need no folder and
 * check only the limits.
 */
#include "DataServer/userlists/UserStockListServices.h"

#include "TestServer.h"

#include "DataServer/market/AhPairs.h"
#include "DataServer/market/MarketType.h"

#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

const QString UserListServiceName = UserStockListServices::serviceName();
// Requests carry the market type in the server's numbering, so the tests convert the types 10 and
// 0 that the rest of the code uses.
const std::uint32_t ShanghaiA = market_type::toServer(10);
const std::uint32_t ShenzhenA = market_type::toServer(0);
// The user numbers of the test server's accounts Active and SecondActive.
constexpr std::uint32_t AliceUin = 10001;
constexpr std::uint32_t FrankUin = 10002;
// An account whose login name is a number other than its configured one; the
// terminal sends that name read as a number, 7.
const QString NumberedUser = QStringLiteral("007");
// The session of this account may name itself by this number or by 7; both are tried below.
constexpr std::uint32_t NumberedUin = 10007;

// Serves both adding and deleting. The sub command has to agree with the message it is sent in, 1
// for an add and 2 for a delete, or the request is refused. A UIN of 0 names no user and leaves
// the choice to the session.
qpl::TDFieldSet change(const QString& code, std::uint32_t marketType, std::uint32_t subCommand,
                       std::uint32_t groupId = 1, std::uint32_t uin = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32("UIN", uin);
    fields.AddAscii("StockCode", code);
    fields.AddUInt32("MarketType", marketType);
    fields.AddUInt32("GroupID", groupId);
    fields.AddUInt32("MainCmd", 15);
    fields.AddUInt32("SubCmd", subCommand);
    return fields;
}

qpl::TDFieldSet listRequest(std::uint32_t groupId = 1, std::uint32_t uin = 0)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32("UIN", uin);
    fields.AddUInt32("GroupID", groupId);
    fields.AddUInt32("MainCmd", 15);
    fields.AddUInt32("SubCmd", 16);
    return fields;
}

// The Hong Kong code of the first A+H pair as the terminal sends it, and its side's market type.
std::pair<QString, std::uint32_t> hongKongShare()
{
    // The number carries an offset of 3'000'000 that the terminal's form lacks, so 3'000'042
    // becomes HK00042, filled with zeros to five digits. The side depends on the A share: a code
    // number below 1'000'000 gives 30, any other 33.
    const AhPair& pair = AhPairs::shipped().pairs().front();
    const int side = pair.aCodeNumber < 1'000'000 ? 30 : 33;
    return {QStringLiteral("HK%1").arg(pair.hCodeNumber() - 3'000'000, 5, 10, QChar(u'0')), market_type::toServer(side)};
}

std::vector<ListedStock> entriesOf(const qpl::TDFieldSet& reply)
{
    std::vector<ListedStock> stocks;
    // Held in a variable so that the sequence lives through the whole loop over its entries.
    const qpl::TDSequence list = reply.GetSequence("CodeList");
    for (const qpl::TDFieldSet& entry : list.entries())
        stocks.push_back({entry.GetUInt32("MarketType"), entry.GetAscii("StockCode")});
    return stocks;
}

// The server member stands before the client because members are initialised in the order of their
// declaration, and the client needs the port of a running server.
class UserStockListServicesTest : public ::testing::Test {
protected:
    // Runs after both members are ready, so each test starts with a logged-in client.
    UserStockListServicesTest() { alice_.logIn(QString::fromLatin1(Active)); }

    qpl::TDFieldSet ask(RawClient& client, std::uint32_t message, const qpl::TDFieldSet& fields)
    {
        return client.ask(UserListServiceName, message, fields);
    }
    // A reply repeats its result in two fields, and both must report success.
    void expectSuccess(const qpl::TDFieldSet& reply)
    {
        EXPECT_EQ(reply.GetUInt32("ErrCode"), 0u);
        EXPECT_EQ(reply.GetUInt32("Errno"), 0u);
    }

    TestServer server_{[](ServerConfig& config) {
        // Adds an account to those that the test server has anyway, with a number that differs
        // from its login name.
        config.accounts.push_back(testAccount(NumberedUser, QString::number(NumberedUin)));
    }};
    RawClient alice_{server_.port()};
};

// Adding 600036 a second time succeeds, yet the list keeps one entry at its first place. The Hong
// Kong code has to come back in the form in which it was sent.
TEST_F(UserStockListServicesTest, AddedCodesAreListedOnceInTheirOrder)
{
    const auto [hongKong, ahType] = hongKongShare();
    expectSuccess(ask(alice_, UserStockListServices::addMessage, change("600036", ShanghaiA, 1)));
    expectSuccess(ask(alice_, UserStockListServices::addMessage, change("000001", ShenzhenA, 1)));
    expectSuccess(ask(alice_, UserStockListServices::addMessage, change(hongKong, ahType, 1)));
    expectSuccess(ask(alice_, UserStockListServices::addMessage, change("600036", ShanghaiA, 1)));

    const qpl::TDFieldSet reply = ask(alice_, UserStockListServices::listMessage, listRequest());
    expectSuccess(reply);
    EXPECT_EQ(reply.GetUInt32("StockNum"), 3u);
    EXPECT_EQ(entriesOf(reply), (std::vector<ListedStock>{{ShanghaiA, "600036"}, {ShenzhenA, "000001"}, {ahType, hongKong}}));
}

// Deleting 600519, which was never added, is a success too: the code is not in the list
// afterwards, which is all that was asked.
TEST_F(UserStockListServicesTest, DeletedCodesLeaveTheList)
{
    ask(alice_, UserStockListServices::addMessage, change("600036", ShanghaiA, 1));
    ask(alice_, UserStockListServices::addMessage, change("600000", ShanghaiA, 1));
    expectSuccess(ask(alice_, UserStockListServices::deleteMessage, change("600036", ShanghaiA, 2)));
    expectSuccess(ask(alice_, UserStockListServices::deleteMessage, change("600519", ShanghaiA, 2)));
    EXPECT_EQ(entriesOf(ask(alice_, UserStockListServices::listMessage, listRequest())),
              (std::vector<ListedStock>{{ShanghaiA, "600000"}}));
}

// The same account has a separate list for each group, and another account sees neither.
TEST_F(UserStockListServicesTest, ListsBelongToTheLoggedInAccountAndItsGroup)
{
    ask(alice_, UserStockListServices::addMessage, change("600036", ShanghaiA, 1, 1, AliceUin));
    ask(alice_, UserStockListServices::addMessage, change("600000", ShanghaiA, 1, 2));
    RawClient frank(server_.port());
    frank.logIn(QString::fromLatin1(SecondActive));
    const qpl::TDFieldSet franks = ask(frank, UserStockListServices::listMessage, listRequest(1, FrankUin));
    expectSuccess(franks);
    EXPECT_EQ(franks.GetUInt32("StockNum"), 0u);
    EXPECT_TRUE(entriesOf(franks).empty());

    // A new connection of the same account finds the lists, so they do not hang on the connection
    // that made them.
    RawClient aliceAgain(server_.port());
    aliceAgain.logIn(QString::fromLatin1(Active));
    // Leaves the UIN out altogether, which must work just like the 0 sent elsewhere.
    qpl::TDFieldSet withoutUin;
    withoutUin.AddUInt32("GroupID", 1);
    withoutUin.AddUInt32("MainCmd", 15);
    withoutUin.AddUInt32("SubCmd", 16);
    EXPECT_EQ(entriesOf(ask(aliceAgain, UserStockListServices::listMessage, withoutUin)),
              (std::vector<ListedStock>{{ShanghaiA, "600036"}}));
    EXPECT_EQ(entriesOf(ask(aliceAgain, UserStockListServices::listMessage, listRequest(2, AliceUin))),
              (std::vector<ListedStock>{{ShanghaiA, "600000"}}));
}

// The lists are chosen by the login and not by the UIN in the request. A UIN that belongs to
// someone else is refused rather than ignored, for reading as well as for changing.
TEST_F(UserStockListServicesTest, OnlyTheSessionsOwnNumbersAreTakenAndAnotherUsersChangesNothing)
{
    ask(alice_, UserStockListServices::addMessage, change("600036", ShanghaiA, 1, 1, AliceUin));
    RawClient frank(server_.port());
    frank.logIn(QString::fromLatin1(SecondActive));
    ask(frank, UserStockListServices::addMessage, change("000001", ShenzhenA, 1, 1, FrankUin));
    // Each of these would be a good request if alice sent it, so the UIN alone can be the reason
    // for the refusal.
    const struct {
        const char* what;
        std::uint32_t message;
        qpl::TDFieldSet fields;
    } asAlice[] = {
        {"list", UserStockListServices::listMessage, listRequest(1, AliceUin)},
        {"add", UserStockListServices::addMessage, change("600000", ShanghaiA, 1, 1, AliceUin)},
        {"delete", UserStockListServices::deleteMessage, change("600036", ShanghaiA, 2, 1, AliceUin)},
    };
    for (const auto& c : asAlice) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(frank, c.message, c.fields);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), 403u);
        EXPECT_EQ(reply.GetUInt32("Errno"), 403u);
        EXPECT_FALSE(reply.GetUtf8("ErrMsg").isEmpty());
        EXPECT_FALSE(reply.IsHasField("CodeList"));
    }
    // Looks at both accounts: the refused requests must not have touched alice's list, nor have
    // been applied to frank's instead.
    EXPECT_EQ(entriesOf(ask(alice_, UserStockListServices::listMessage, listRequest())),
              (std::vector<ListedStock>{{ShanghaiA, "600036"}}));
    EXPECT_EQ(entriesOf(ask(frank, UserStockListServices::listMessage, listRequest())),
              (std::vector<ListedStock>{{ShenzhenA, "000001"}}));

    RawClient numbered(server_.port());
    numbered.logIn(NumberedUser);
    // The number 7 is accepted from the account named 007 and refused from frank, so it counts
    // only for the session whose login name it matches.
    const struct {
        const char* what;
        RawClient& client;
        std::uint32_t uin;
        std::uint32_t errCode;
    } numbers[] = {
        {"its login name read as a number", numbered, 7, 0},
        {"its configured number", numbered, NumberedUin, 0},
        {"no number", numbered, 0, 0},
        {"another user's configured number", numbered, AliceUin, 403},
        {"another user's login name", frank, 7, 403},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(c.client, UserStockListServices::listMessage, listRequest(1, c.uin)).GetUInt32("ErrCode"),
                  c.errCode);
    }
}

TEST_F(UserStockListServicesTest, BadRequestsAreRefusedWithTheSameNumberInErrno)
{
    qpl::TDFieldSet withoutCode;
    withoutCode.AddUInt32("MarketType", ShanghaiA);
    withoutCode.AddUInt32("GroupID", 1);
    withoutCode.AddUInt32("MainCmd", 15);
    withoutCode.AddUInt32("SubCmd", 1);
    qpl::TDFieldSet listWithWrongCommand = listRequest();
    // The request already holds the sub command 16. The case relies on the second value taking its
    // place.
    listWithWrongCommand.AddUInt32("SubCmd", 1);
    // A request that is malformed gives 400: a missing field, a code of the wrong form or a sub
    // command that does not suit the message. One that is well formed but names a security the
    // server does not know in that market gives 404.
    const struct {
        const char* what;
        std::uint32_t message;
        qpl::TDFieldSet fields;
        std::uint32_t errCode;
    } cases[] = {
        {"unknown code", UserStockListServices::addMessage, change("999999", ShanghaiA, 1), 404},
        {"code of another market", UserStockListServices::addMessage, change("600036", ShenzhenA, 1), 404},
        {"unknown market type", UserStockListServices::addMessage, change("600036", 99, 1), 404},
        {"code that is none", UserStockListServices::addMessage, change("../etc", ShanghaiA, 1), 400},
        {"Hong Kong code that is none", UserStockListServices::addMessage, change("HK1", market_type::toServer(30), 1), 400},
        {"Hong Kong code without a pair", UserStockListServices::addMessage, change("HK99999", market_type::toServer(30), 1), 404},
        {"add with the delete command", UserStockListServices::addMessage, change("600036", ShanghaiA, 2), 400},
        {"delete with the add command", UserStockListServices::deleteMessage, change("600036", ShanghaiA, 1), 400},
        {"missing code", UserStockListServices::addMessage, withoutCode, 400},
        {"list with another command", UserStockListServices::listMessage, listWithWrongCommand, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qpl::TDFieldSet reply = ask(alice_, c.message, c.fields);
        EXPECT_EQ(reply.GetUInt32("ErrCode"), c.errCode);
        EXPECT_EQ(reply.GetUInt32("Errno"), c.errCode);
        EXPECT_FALSE(reply.GetUtf8("ErrMsg").isEmpty());
    }
    // None of the refused additions may have left anything in the list.
    EXPECT_EQ(ask(alice_, UserStockListServices::listMessage, listRequest()).GetUInt32("StockNum"), 0u);
}

// The request itself is good, so only the missing login can be the reason for the 401.
TEST_F(UserStockListServicesTest, ClientsThatDidNotLogInAreRefused)
{
    RawClient stranger(server_.port());
    EXPECT_EQ(stranger.ask(UserListServiceName, UserStockListServices::listMessage, listRequest()).GetUInt32("ErrCode"), 401u);
}

// Starts servers one after another on the same data folder.
class KeptUserStockListsTest : public ::testing::Test {
protected:
    // The folder belongs to the fixture and outlives each server, so a later server finds the
    // files of an earlier one.
    std::unique_ptr<TestServer> startServer()
    {
        return std::make_unique<TestServer>([this](ServerConfig& config) { config.dataFolder = data_.path(); });
    }
    // Logs in on a new connection for each request, so whatever a reply shows was kept by the
    // server and not by a connection.
    static qpl::TDFieldSet ask(TestServer& server, std::uint32_t message, const qpl::TDFieldSet& fields,
                               const char* account = Active)
    {
        RawClient client(server.port());
        client.logIn(QString::fromLatin1(account));
        return client.ask(UserListServiceName, message, fields);
    }
    QString listsFolder() const { return data_.filePath(QStringLiteral("UserStockLists")); }
    // Leaves the naming to fileNameOf, so the tests that use it hold whatever the scheme for names
    // is.
    QString listsFile(const char* account = Active) const
    {
        return listsFolder() + u'/' + UserStockLists::fileNameOf(QString::fromLatin1(account));
    }
    // The lists of all accounts in one file, as they were once kept.
    QString formerFile() const { return data_.filePath(QStringLiteral("UserStockLists.json")); }

    // The folder and all that the servers wrote in it are removed together with the fixture, so no
    // test sees the files of another.
    QTemporaryDir data_;
};

TEST_F(KeptUserStockListsTest, ListsComeBackAfterARestart)
{
    {
        // The inner block ends the life of the first server before the second one starts on the
        // same folder.
        const auto server = startServer();
        ask(*server, UserStockListServices::addMessage, change("600036", ShanghaiA, 1));
        ask(*server, UserStockListServices::addMessage, change("000001", ShenzhenA, 1));
        ask(*server, UserStockListServices::addMessage, change("600000", ShanghaiA, 1, 2));
        ask(*server, UserStockListServices::deleteMessage, change("600036", ShanghaiA, 2));
    }
    const auto restarted = startServer();
    EXPECT_EQ(entriesOf(ask(*restarted, UserStockListServices::listMessage, listRequest())),
              (std::vector<ListedStock>{{ShenzhenA, "000001"}}));
    EXPECT_EQ(entriesOf(ask(*restarted, UserStockListServices::listMessage, listRequest(2))),
              (std::vector<ListedStock>{{ShanghaiA, "600000"}}));
    // Hidden files are listed as well, so a temporary file left behind by a save would show up
    // here. Both groups of the account share the one file.
    EXPECT_EQ(QDir(listsFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{UserStockLists::fileNameOf("alice")});
}

TEST_F(KeptUserStockListsTest, AChangeThatCannotBeSavedFailsAndChangesNothing)
{
    const auto server = startServer();
    ask(*server, UserStockListServices::addMessage, change("600036", ShanghaiA, 1));
    // A folder in the file's place: no save can replace it.
    ASSERT_TRUE(QFile::remove(listsFile()));
    // The subfolder keeps the folder from being empty, so it would not give way to the removal of
    // an empty directory either.
    ASSERT_TRUE(QDir().mkpath(listsFile() + QStringLiteral("/blocked")));
    // A change counts only once it is on disk. Both changes report 500, and the list read below
    // still shows the state before them, so memory and file do not drift apart.
    EXPECT_EQ(ask(*server, UserStockListServices::addMessage, change("600000", ShanghaiA, 1)).GetUInt32("Errno"), 500u);
    EXPECT_EQ(ask(*server, UserStockListServices::deleteMessage, change("600036", ShanghaiA, 2)).GetUInt32("Errno"), 500u);
    EXPECT_EQ(entriesOf(ask(*server, UserStockListServices::listMessage, listRequest())),
              (std::vector<ListedStock>{{ShanghaiA, "600036"}}));
}

TEST_F(KeptUserStockListsTest, AFileThatCannotBeReadIsKeptAsideAndTheListsStartEmpty)
{
    // Both texts are valid JSON, but the entry lacks its StockCode, so they can be parsed and
    // still not be taken as lists. The two cases differ in the folder where the file set aside
    // must appear.
    const struct {
        const char* name;
        QString file;
        QByteArray contents;
        QString folder;
    } files[] = {
        {"an account's file", listsFile(), "{\"1\": [{\"MarketType\": 1}]}", listsFolder()},
        {"the former file", formerFile(), "{\"alice\": {\"1\": [{\"MarketType\": 1}]}}", data_.path()},
    };
    for (const auto& [name, file, contents, folder] : files) {
        SCOPED_TRACE(name);
        testsupport::writeFile(file, contents);
        // Starts after the file was written and ends with each pass of the loop, so each case gets
        // a server that finds its own damaged file.
        const auto server = startServer();
        EXPECT_EQ(ask(*server, UserStockListServices::listMessage, listRequest()).GetUInt32("StockNum"), 0u);
        // The name ends in a part that the test does not know, so it searches by pattern. Exactly
        // one file must match, with its contents unchanged, so that nothing of the user's data is
        // lost.
        const QStringList aside = QDir(folder).entryList({QFileInfo(file).fileName() + QStringLiteral(".damaged-*")});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(testsupport::readFile(QDir(folder).filePath(aside.front())), contents);
    }
}

// Unlike a damaged file, one that cannot be opened says nothing about its contents, so it must be
// neither set aside nor overwritten. A folder under the file's name brings this about.
TEST_F(KeptUserStockListsTest, AFileThatCannotBeOpenedIsLeftAsItIsAndNoChangeIsSavedOverIt)
{
    ASSERT_TRUE(QDir().mkpath(listsFile()));
    UserStockLists lists(data_.path());
    // The change is refused instead of being kept in memory only, and the list stays empty.
    EXPECT_EQ(lists.add("alice", 1, {1, "600000"}), UserStockLists::Added::NotSaved);
    EXPECT_TRUE(lists.list("alice", 1).isEmpty());
    EXPECT_TRUE(QFileInfo(listsFile()).isDir());
    EXPECT_TRUE(QDir(listsFolder()).entryList({UserStockLists::fileNameOf("alice") + QStringLiteral(".damaged-*")}).isEmpty());
    EXPECT_EQ(lists.add("frank", 1, {1, "600000"}), UserStockLists::Added::Added) << "another account's file is its own";
}

// The inode of a file: a safe save replaces the file, so an unchanged inode means no save.
ino_t inodeOf(const QString& file)
{
    // Zeroed first, so if stat fails the function reports the failure and returns 0 instead of a
    // random value.
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0) << file.toStdString();
    return status.st_ino;
}

// The bytes alone would not reveal that frank's file was written again with the same contents, so
// its inode is compared too.
TEST_F(KeptUserStockListsTest, AChangeSavesItsAccountsListsAlone)
{
    const auto server = startServer();
    ask(*server, UserStockListServices::addMessage, change("600036", ShanghaiA, 1), SecondActive);
    const QByteArray frankBefore = testsupport::readFile(listsFile(SecondActive));
    const ino_t frankFile = inodeOf(listsFile(SecondActive));

    // Three saves of alice's file, which end with a single code in it after one was deleted again.
    ask(*server, UserStockListServices::addMessage, change("600000", ShanghaiA, 1));
    ask(*server, UserStockListServices::deleteMessage, change("600000", ShanghaiA, 2));
    ask(*server, UserStockListServices::addMessage, change("000001", ShenzhenA, 1));

    EXPECT_EQ(inodeOf(listsFile(SecondActive)), frankFile) << "frank's file was written again";
    EXPECT_EQ(testsupport::readFile(listsFile(SecondActive)), frankBefore);
    // Compares the exact bytes: the group number as the key, compact JSON, and nothing left of the
    // deleted code or of the emptied state in between.
    EXPECT_EQ(testsupport::readFile(listsFile()),
              R"({"1":[{"MarketType":)" + QByteArray::number(ShenzhenA) + R"(,"StockCode":"000001"}]})");
}

// The single file holds the accounts at its top level, with the groups of each below. After the
// start each account has its own file, and frank's exists although he never logged in.
TEST_F(KeptUserStockListsTest, TheFormerFileOfAllAccountsIsMovedToAFileEachOnce)
{
    testsupport::writeFile(formerFile(), R"({"alice": {"1": [{"MarketType": 1, "StockCode": "600000"}]},
                                            "frank": {"2": [{"MarketType": 0, "StockCode": "000001"}]}})");
    {
        const auto server = startServer();
        EXPECT_EQ(entriesOf(ask(*server, UserStockListServices::listMessage, listRequest())),
                  (std::vector<ListedStock>{{1, "600000"}}));
        // Changes alice's list after the move, so that the restart below can tell the new file
        // from the former one.
        ask(*server, UserStockListServices::addMessage, change("600036", ShanghaiA, 1));
    }
    // The file is renamed and not deleted, which keeps the data and yet stops a later start from
    // finding it under its old name.
    EXPECT_FALSE(QFileInfo::exists(formerFile()));
    EXPECT_TRUE(QFileInfo::exists(formerFile() + QStringLiteral(".migrated")));
    EXPECT_EQ(QDir(listsFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{UserStockLists::fileNameOf("alice"), UserStockLists::fileNameOf("frank")}));

    // The added 600036 is still there, so the second start read alice's own file and did not go
    // back to the former lists.
    const auto restarted = startServer();
    EXPECT_EQ(entriesOf(ask(*restarted, UserStockListServices::listMessage, listRequest())),
              (std::vector<ListedStock>{{1, "600000"}, {ShanghaiA, "600036"}}));
    EXPECT_EQ(entriesOf(ask(*restarted, UserStockListServices::listMessage, listRequest(2), SecondActive)),
              (std::vector<ListedStock>{{0, "000001"}}));
}

TEST_F(KeptUserStockListsTest, EveryAccountKeepsAFileOfItsOwnThatAnyFileSystemCanName)
{
    const QString accounts[] = {
        "alice", "Alice", "ALICE",                                      // one file each where case is ignored
        QString(300, u'a'), QString(299, u'a') + u'b',                  // 300 bytes, alike in every readable byte
        QString(100, QChar(0x80A1)), "../alice", ".hidden", QString(),  // 300 bytes of UTF-8, and no path
    };
    {
        // Each account stores a code of its own, 600000 plus its index, so two accounts sharing a
        // file would show up as a wrong or longer list.
        UserStockLists lists(data_.path());
        for (int i = 0; i < int(std::size(accounts)); ++i)
            ASSERT_EQ(lists.add(accounts[i], 1, {1, QString::number(600000 + i)}), UserStockLists::Added::Added) << i;
    }
    const QStringList files = QDir(listsFolder()).entryList(QDir::Files | QDir::Hidden);
    QStringList lowerCase;
    for (const QString& file : files) {
        // Common file systems limit a name to 255 bytes, not characters, so the encoded length is
        // what counts.
        EXPECT_LE(QFile::encodeName(file).size(), 255) << file.toStdString();
        EXPECT_FALSE(file.startsWith(u'.')) << file.toStdString();
        // Stands in for a file system that ignores case: names that differ only in case would
        // become one here, and the count below would fall short of the number of accounts.
        lowerCase.append(file.toLower());
    }
    lowerCase.removeDuplicates();
    EXPECT_EQ(lowerCase.size(), qsizetype(std::size(accounts)));

    // A second object has to find each file again from the account name alone, even for the
    // shortened and the empty names.
    UserStockLists restarted(data_.path());
    for (int i = 0; i < int(std::size(accounts)); ++i)
        EXPECT_EQ(restarted.list(accounts[i], 1), (QList<ListedStock>{{1, QString::number(600000 + i)}})) << i;
}

// Lists kept under an account's former file name, its name percent-encoded.
TEST_F(KeptUserStockListsTest, ListsUnderTheFormerFileNameAreFoundAndMoved)
{
    const QByteArray aliceLists = R"({"1":[{"MarketType":1,"StockCode":"600000"}]})";
    const QByteArray dottedLists = R"({"2":[{"MarketType":0,"StockCode":"000001"}]})";
    // In percent-encoding %2E stands for a dot, so the second file belongs to the account a.b.
    const QString formerFiles[] = {listsFolder() + QStringLiteral("/Alice.json"), listsFolder() + QStringLiteral("/a%2Eb.json")};
    testsupport::writeFile(formerFiles[0], aliceLists);
    testsupport::writeFile(formerFiles[1], dottedLists);
    {
        UserStockLists lists(data_.path());
        // Asked before Alice on purpose: where the file system ignores case, Alice.json would also
        // open under alice's former name, and the lists must not go to the wrong account.
        EXPECT_TRUE(lists.list("alice", 1).isEmpty()) << "the former name must match the account exactly";
        EXPECT_EQ(lists.list("Alice", 1), (QList<ListedStock>{{1, "600000"}}));
        EXPECT_EQ(lists.list("a.b", 2), (QList<ListedStock>{{0, "000001"}}));
    }
    // Reading the lists was enough to move them; no change had to be saved first.
    for (const QString& formerFile : formerFiles)
        EXPECT_FALSE(QFileInfo::exists(formerFile)) << formerFile.toStdString();
    EXPECT_EQ(QDir(listsFolder()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{UserStockLists::fileNameOf("a.b"), UserStockLists::fileNameOf("Alice")}));
    // The contents must arrive byte for byte as they were under the former name.
    EXPECT_EQ(testsupport::readFile(listsFile("Alice")), aliceLists);
    EXPECT_EQ(testsupport::readFile(listsFile("a.b")), dottedLists);

    UserStockLists restarted(data_.path());
    EXPECT_EQ(restarted.list("Alice", 1), (QList<ListedStock>{{1, "600000"}}));
    EXPECT_TRUE(restarted.list("alice", 1).isEmpty());
}

// Fills one group after another until the account as a whole is full. With lists of 10 and an
// account limit of 25, for example, the groups 1 and 2 would hold 10 codes each and group 3 the
// remaining 5.
TEST(UserStockListsTest, AnAccountsListsTogetherHoldABoundedNumberOfCodes)
{
    UserStockLists lists;
    int added = 0;
    for (std::uint32_t group = 1; added < UserStockLists::mostCodes; ++group)
        for (int i = 0; i < UserStockLists::largestList && added < UserStockLists::mostCodes; ++i, ++added)
            ASSERT_EQ(lists.add("alice", group, {1, QString::number(i)}), UserStockLists::Added::Added);
    // Group 1 is full itself, and that is reported ahead of the full account. Group 3 still has
    // room and group 30 does not exist yet, so for them the limit of the account is the reason.
    EXPECT_EQ(lists.add("alice", 1, {1, "x"}), UserStockLists::Added::ListFull);
    EXPECT_EQ(lists.add("alice", 3, {1, "x"}), UserStockLists::Added::AccountFull);
    EXPECT_EQ(lists.add("alice", 30, {1, "x"}), UserStockLists::Added::AccountFull);
    EXPECT_EQ(lists.add("frank", 1, {1, "x"}), UserStockLists::Added::Added);
    // The limit counts the codes held now and not those ever added, so a place freed in group 3
    // can be used by group 30.
    EXPECT_EQ(lists.remove("alice", 3, {1, "0"}), UserStockLists::Removed::Removed);
    EXPECT_EQ(lists.add("alice", 30, {1, "x"}), UserStockLists::Added::Added) << "a place came free";
}

// Checks the limit of a single list and the limit on the number of groups, each apart from the
// limit of the whole account.
TEST(UserStockListsTest, ListsAndGroupsAreBounded)
{
    UserStockLists lists;
    for (int i = 0; i < UserStockLists::largestList; ++i)
        ASSERT_EQ(lists.add("alice", 1, {1, QString::number(i)}), UserStockLists::Added::Added);
    EXPECT_EQ(lists.add("alice", 1, {1, "x"}), UserStockLists::Added::ListFull);
    // A repeated code is recognised before the list is found to be full, so adding it again gives
    // no error even then.
    EXPECT_EQ(lists.add("alice", 1, {1, "0"}), UserStockLists::Added::AlreadyListed);
    // Together with group 1 this makes exactly mostGroups groups, so the next new one is one too
    // many.
    for (std::uint32_t group = 2; group <= UserStockLists::mostGroups; ++group)
        ASSERT_EQ(lists.add("alice", group, {1, "1"}), UserStockLists::Added::Added);
    EXPECT_EQ(lists.add("alice", 999, {1, "1"}), UserStockLists::Added::TooManyGroups);
    // The same group number is fine for another account, so alice was refused for the number of
    // her groups and not for the value 999.
    EXPECT_EQ(lists.add("frank", 999, {1, "1"}), UserStockLists::Added::Added);
    EXPECT_EQ(lists.list("alice", 1).size(), UserStockLists::largestList);
}

}  // namespace
