/*
 * Checks password hash lines and the loading of an ini file into a ServerConfig. The hash tests
 * work on the login digest of a password, not its clear text, and pass lines from hashPassword and
 * decoyPasswordHash to verifyPassword. The loading tests share a fixture that owns a temporary
 * folder: each writes an ini text there, loads it, and looks either at the values read or at the
 * error message. Between them they cover a file with every section filled, an empty file, and a
 * table of texts that must be refused.
 */
#include "DataServer/PasswordHash.h"
#include "DataServer/ServerConfig.h"

#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dataserver;

namespace {

// A new fixture is built for each test and its folder goes away with it, so no ini file carries
// over from one test to the next.
class ServerConfigTest : public ::testing::Test {
protected:
    // Loading fails when the named content folder does not exist, so the folder has to be there
    // before a test loads a file that names it.
    void SetUp() override { QDir(dir.path()).mkpath(QStringLiteral("content")); }

    // The path is the same on every call, so a text must be loaded before the next one is written.
    QString write(const QString& text)
    {
        const QString path = dir.path() + QStringLiteral("/DataServer.ini");
        // Written as UTF-8, which the Chinese parameter value in ReadsEverySection needs to come
        // back unchanged.
        testsupport::writeFile(path, text.toUtf8());
        return path;
    }

    QTemporaryDir dir;
    // The iteration count is part of the line, so a low count of 10 keeps the tests quick and
    // verifyPassword still knows how much work to repeat. The tests put this line into their ini
    // texts in place of %1.
    const QString hash = hashPassword(loginDigest(QStringLiteral("secret")), 10);
};

}  // namespace

TEST(PasswordHash, VerifiesOnlyTheSecretItWasMadeFrom)
{
    // The blanks around the password are there to be trimmed: the digest must equal that of the
    // bare word.
    const QByteArray secret = loginDigest(QStringLiteral("  secret "));
    EXPECT_EQ(secret, QByteArray("5EF50BDFAEBA5BE9DABDC9804099A663")) << "MD5 of the trimmed password, upper-case hex";
    const QString line = hashPassword(secret, 10);
    // A line has four parts parted by dollar signs: the scheme, the iteration count, the salt and
    // the hash.
    EXPECT_TRUE(line.startsWith(QStringLiteral("pbkdf2-sha256$10$")));
    EXPECT_TRUE(isPasswordHash(line));
    EXPECT_TRUE(verifyPassword(line, secret));
    // Only the case of one letter differs, so passwords are case-sensitive.
    EXPECT_FALSE(verifyPassword(line, loginDigest(QStringLiteral("Secret"))));
    EXPECT_NE(hashPassword(secret, 10), line) << "every hash has its own salt";

    // These lack parts, name another scheme, have an iteration count of zero, or hold a salt with
    // characters outside Base64.
    for (const char* malformed : {"", "secret", "pbkdf2-sha256$10$c2FsdA==", "md5$10$c2FsdA==$AAAA",
                                  "pbkdf2-sha256$0$c2FsdA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
                                  "pbkdf2-sha256$10$!!$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="}) {
        SCOPED_TRACE(malformed);
        EXPECT_FALSE(isPasswordHash(QString::fromLatin1(malformed)));
        // verifyPassword has to refuse a malformed line by itself, without the caller having asked
        // isPasswordHash first.
        EXPECT_FALSE(verifyPassword(QString::fromLatin1(malformed), secret));
    }
}

// A decoy must be a well-formed line with the asked iteration count, because a malformed one could
// be turned down without any hashing and so be told from a real hash by its speed.
TEST(PasswordHash, DecoysCostAsMuchAsRealHashesAndMatchNothing)
{
    const QString decoy = decoyPasswordHash(1234);
    EXPECT_TRUE(isPasswordHash(decoy));
    EXPECT_EQ(passwordIterations(decoy), 1234) << "as many iterations to check as asked for";
    EXPECT_EQ(passwordIterations(hashPassword(loginDigest(QStringLiteral("secret")), 10)), 10);
    // Zero means that the text is no hash line. It cannot be mistaken for a real count, since a
    // line with zero iterations is malformed.
    EXPECT_EQ(passwordIterations(QStringLiteral("secret")), 0);
    EXPECT_NE(decoyPasswordHash(1234), decoy) << "every decoy has its own salt";
    // The empty secret and the digest of an empty password are tried because a decoy made from
    // either would let a login without a password match.
    for (const QByteArray& secret : {QByteArray(), loginDigest(QString()), loginDigest(QStringLiteral("secret"))}) {
        SCOPED_TRACE(secret.toStdString());
        EXPECT_FALSE(verifyPassword(decoy, secret));
    }
}

TEST_F(ServerConfigTest, ReadsEverySection)
{
    // Settings that DefaultsToLoopback also checks have other values here, so a key that is
    // ignored shows up as a failure. Both %1 marks are filled with the same hash line by the
    // single arg call.
    QString error;
    const std::optional<ServerConfig> loaded = loadServerConfig(write(QStringLiteral(R"([Server]
ListenAddress=127.0.0.2
Port=0
HttpPort=9200
ContentFolder=content
DataFolder=saved
RefuseSecondLogin=1
TicketLifetime=30
MaxConnections=50
MaxConnectionsPerAddress=5
LoginTimeout=3
UnsentLimitKiB=65536
HttpHeadTimeout=250
LoginDelay=250
LongestLoginDelay=4000

[Account demo]
UIN=10000001
PasswordHash=%1
State=frozen
Product=Standard

[Account other]
PasswordHash=%1
State=Not Activated

[Product Standard]
Function.100=1
Function.120=2,130,600000,1
Function.140=3
Param.1=50
Param.2=标准版

[AccountSite]
FreeProduct=Standard
TicketLifetime=3
RequestsPerConnection=2
SignUpBadLength=2001
SignUpRegistered=2002
ResetBadName=2003
ResetNotRegistered=2004

[Urls]
News=news/
Quotes=http://quotes.example/

[Faults]
ErrorReply.FILE/1=500,simulated failure
MissingFields.LOGIN/10012=Ticket, UIN
ReplyDelay.DIRSVC/1=1500
DropAfterFrames=4
RefuseLogins=0x80008
)")
                                                                 .arg(hash)),
                                                            &error);
    // An assertion and not an expectation, since the next line dereferences the result.
    ASSERT_TRUE(loaded) << error.toStdString();
    const ServerConfig& config = *loaded;
    EXPECT_EQ(config.listenAddress, QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(config.port, 0);
    EXPECT_EQ(config.httpPort, 9200);
    // A relative folder is taken from the folder of the ini file, not from the working directory
    // of the process.
    EXPECT_EQ(config.contentFolder, dir.path() + QStringLiteral("/content"));
    // SetUp makes only the content folder, so a data folder that does not exist beforehand is no
    // reason to refuse the file.
    EXPECT_EQ(config.dataFolder, dir.path() + QStringLiteral("/saved"));
    EXPECT_TRUE(config.refuseSecondLogin);
    // The units differ by key: ticket lifetimes are in minutes, the login timeout is in seconds,
    // and the head timeout and login delays are in milliseconds.
    EXPECT_EQ(config.ticketLifetime, std::chrono::minutes(30));
    EXPECT_EQ(config.limits.connections, 50);
    EXPECT_EQ(config.limits.connectionsPerAddress, 5);
    EXPECT_EQ(config.limits.loginTimeout, std::chrono::seconds(3));
    // The key counts KiB and the field counts bytes: 65536 * 1024 is 64 MiB.
    EXPECT_EQ(config.limits.unsentBytes, 64 * 1024 * 1024);
    EXPECT_EQ(config.httpHeadTimeout, std::chrono::milliseconds(250));
    EXPECT_EQ(config.loginThrottle.firstDelay, std::chrono::milliseconds(250));
    EXPECT_EQ(config.loginThrottle.longestDelay, std::chrono::milliseconds(4000));

    ASSERT_EQ(config.accounts.size(), 2u);
    const Account& demo = *config.account(QStringLiteral("demo"));
    EXPECT_EQ(demo.uin, QStringLiteral("10000001"));
    EXPECT_EQ(demo.state, AccountState::Frozen);
    EXPECT_TRUE(verifyPassword(demo.passwordHash, loginDigest(QStringLiteral("secret"))));
    EXPECT_EQ(demo.rights.name, QStringLiteral("Standard"));
    // The value is split at its first two commas only: 2,130,600000,1 gives 2, 130 and the rest
    // "600000,1" as one text. Parts left out become -1 and an empty text, and each right carries
    // the name of its product.
    const std::vector<FunctionRight> functions{{100, 1, -1, {}, QStringLiteral("Standard")},
                                               {120, 2, 130, QStringLiteral("600000,1"), QStringLiteral("Standard")},
                                               {140, 3, -1, {}, QStringLiteral("Standard")}};
    EXPECT_EQ(demo.rights.functions, functions);
    EXPECT_EQ(config.accountSite.freeRights.functions, functions);
    EXPECT_TRUE(config.accountSite.externalRights.functions.empty()) << "no external product: no rights";
    EXPECT_EQ(config.accountSite.ticketLifetime, std::chrono::minutes(3));
    EXPECT_EQ(config.accountSite.requestsPerConnection, 2);
    EXPECT_EQ(config.accountSite.signUpBadLength, 2001u);
    EXPECT_EQ(config.accountSite.signUpRegistered, 2002u);
    EXPECT_EQ(config.accountSite.resetBadName, 2003u);
    EXPECT_EQ(config.accountSite.resetNotRegistered, 2004u);
    // Parameter values stay text, even where they look like numbers.
    const std::vector<ParamRight> params{{1, QStringLiteral("50")}, {2, QStringLiteral("标准版")}};
    EXPECT_EQ(demo.rights.params, params);
    // Compares addresses: both lookups must lead to the same account object inside the
    // configuration.
    EXPECT_EQ(config.accountByUin(QStringLiteral("10000001")), &demo);

    const Account& other = *config.account(QStringLiteral("other"));
    EXPECT_EQ(other.uin, QStringLiteral("other")) << "the UIN defaults to the user name";
    EXPECT_EQ(other.state, AccountState::NotActivated);
    // An account that names no product loads, but has no rights.
    EXPECT_TRUE(other.rights.functions.empty());
    EXPECT_EQ(config.account(QStringLiteral("Demo")), nullptr) << "user names match exactly";

    // The entries are read by position, so they must keep the order of the file.
    ASSERT_EQ(config.urls.size(), 2u);
    EXPECT_EQ(config.urls[0].name, QStringLiteral("News"));
    EXPECT_EQ(config.urls[1].url, QStringLiteral("http://quotes.example/"));

    const FaultInjection& faults = config.faults;
    // A fault is keyed by service and message number, written FILE/1 in the file. The value splits
    // at the comma into the error code and its text.
    EXPECT_EQ(faults.errorReply({QStringLiteral("FILE"), 1}), (ErrorReply{500, QStringLiteral("simulated failure")}));
    // The blank after the comma in the file does not become part of the second name.
    EXPECT_EQ(faults.missingFields({QStringLiteral("LOGIN"), 10012}), (QStringList{"Ticket", "UIN"}));
    EXPECT_EQ(faults.replyDelay({QStringLiteral("DIRSVC"), 1}), std::chrono::milliseconds(1500));
    EXPECT_EQ(faults.dropAfterFrames(), 4);
    // The mask is given in hexadecimal in the file, so the 0x prefix must be understood.
    EXPECT_EQ(faults.refuseLogins(), 0x80008u);
}

TEST_F(ServerConfigTest, DefaultsToLoopback)
{
    // An empty file is a complete configuration: it loads, has no accounts, and listens on the
    // local machine only.
    QString error;
    const std::optional<ServerConfig> loaded = loadServerConfig(write(QString()), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const ServerConfig& config = *loaded;
    EXPECT_EQ(config.listenAddress, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(config.port, 9100);
    EXPECT_EQ(config.httpPort, 9101);
    EXPECT_FALSE(config.refuseSecondLogin);
    EXPECT_EQ(config.loginThrottle.firstDelay, std::chrono::milliseconds(500));
    EXPECT_EQ(config.loginThrottle.longestDelay, std::chrono::milliseconds(8000));
    EXPECT_TRUE(config.accounts.empty());
    EXPECT_EQ(config.limits.connections, 1000);
    EXPECT_EQ(config.limits.connectionsPerAddress, 32);
    EXPECT_EQ(config.limits.loginTimeout, std::chrono::seconds(10));
    EXPECT_EQ(config.limits.unsentBytes, 32 * 1024 * 1024);
}

TEST_F(ServerConfigTest, RefusesFaultyFiles)
{
    // Each text holds one fault and leaves the rest to the defaults, and problem is a piece of the
    // message that must name it. Accounts whose fault lies elsewhere get a proper hash, so that
    // the password is not what gets refused. Limits are crossed from both sides: port 70000 is
    // above 65535, while a limit of 0 connections is too low.
    const struct {
        const char* name;
        QString text;
        const char* problem;
    } cases[] = {
        {"bad address", QStringLiteral("[Server]\nListenAddress=localhost.x\n"), "ListenAddress"},
        {"bad port", QStringLiteral("[Server]\nPort=70000\n"), "Port"},
        {"no content", QStringLiteral("[Server]\nContentFolder=missing\n"), "content folder"},
        {"no connections", QStringLiteral("[Server]\nMaxConnections=0\n"), "MaxConnections"},
        {"no connections from an address", QStringLiteral("[Server]\nMaxConnectionsPerAddress=0\n"),
         "MaxConnectionsPerAddress"},
        {"no time to log in", QStringLiteral("[Server]\nLoginTimeout=0\n"), "LoginTimeout"},
        {"less unsent than a frame", QStringLiteral("[Server]\nUnsentLimitKiB=1024\n"), "UnsentLimitKiB"},
        {"negative login delay", QStringLiteral("[Server]\nLoginDelay=-1\n"), "LoginDelay"},
        {"longest login delay shorter than the first",
         QStringLiteral("[Server]\nLoginDelay=2000\nLongestLoginDelay=1000\n"), "LongestLoginDelay"},
        {"clear password", QStringLiteral("[Account a]\nPasswordHash=secret\n"), "PasswordHash"},
        {"no password", QStringLiteral("[Account a]\nState=active\n"), "PasswordHash"},
        {"bad state", QStringLiteral("[Account a]\nPasswordHash=%1\nState=asleep\n").arg(hash), "State"},
        {"missing product", QStringLiteral("[Account a]\nPasswordHash=%1\nProduct=Gold\n").arg(hash), "Product Gold"},
        {"bad right", QStringLiteral("[Account a]\nPasswordHash=%1\nProduct=P\n[Product P]\nFunction.1=4\n").arg(hash),
         "Function.1"},
        {"bad right key", QStringLiteral("[Account a]\nPasswordHash=%1\nProduct=P\n[Product P]\nRight=1\n").arg(hash),
         "Right"},
        {"shared UIN",
         QStringLiteral("[Account a]\nPasswordHash=%1\nUIN=7\n[Account b]\nPasswordHash=%1\nUIN=7\n").arg(hash),
         "UIN 7"},
        {"missing free product", QStringLiteral("[AccountSite]\nFreeProduct=Gold\n"), "Product Gold"},
        {"equal sign-up codes", QStringLiteral("[AccountSite]\nSignUpBadLength=5\nSignUpRegistered=5\n"),
         "codes of one message"},
        {"zero reset code", QStringLiteral("[AccountSite]\nResetBadName=0\n"), "ResetBadName"},
        {"no requests", QStringLiteral("[AccountSite]\nRequestsPerConnection=0\n"), "RequestsPerConnection"},
        {"bad fault target", QStringLiteral("[Faults]\nReplyDelay.FILE=10\n"), "ReplyDelay.FILE"},
        {"bad error reply", QStringLiteral("[Faults]\nErrorReply.FILE/1=none\n"), "ErrorReply.FILE/1"},
        {"unknown fault", QStringLiteral("[Faults]\nExplode=1\n"), "Explode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh text for each case, so that a message left from the case before cannot pass for
        // this one.
        QString error;
        EXPECT_FALSE(loadServerConfig(write(c.text), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.problem))) << error.toStdString();
    }
    // Unlike an empty file, a file that does not exist is refused.
    QString error;
    EXPECT_FALSE(loadServerConfig(dir.path() + QStringLiteral("/none.ini"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be read"))) << error.toStdString();
}
