// The framework against the real data server: a DataServer runs in-process on
// an ephemeral loopback port and the framework's one connection talks to it.
#include "QplFixture.h"
#include "TestServer.h"

#include "DataServer/FileService.h"
#include "DataServer/Session.h"

#include "qpl/DataRole.h"
#include "qpl/Directory.h"
#include "qpl/FileRole.h"
#include "qpl/Login.h"
#include "qpl/Register.h"

#include "classlib/ChinaClock.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace qpl;
using namespace qpltest;
using namespace ZorCommandKey;
using dataserver::DataServer;
using dataserver::Request;
using dataserver::ServerConfig;
using dataserver::ServerThread;

namespace {

const QString Quotes = QStringLiteral("QUOTE");
// The message id under which answerQuote is registered and which the test roles use. Requests and
// publications must agree on it to meet.
constexpr std::uint32_t Level1 = 7;

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// What the terminal sends for a password or a machine id.
QString digest(const QString& text)
{
    // Trimmed first, so blanks around the text do not change the digest.
    return md5Hex(text.trimmed().toUtf8());
}

// The plain requests the quote service has been given, counted on the server's thread.
std::atomic<int> plainQuoteRequests{0};

// The quote-like service of the tests. A plain request gets its "Code" back as
// "Echo" with the user name of the session; a subscription command names the
// codes of its "L1_SECUCODESEQ" and answers their number.
TDFieldSet answerQuote(dataserver::Session& session, Request& request)
{
    TDFieldSet reply;
    if (request.isSubscriptionCommand()) {
        const QStringList codes = codesOf(request.fields());
        // Tells the server which codes the command covers. publish names one code at a time, and
        // the roles that have asked for it get the push.
        request.nameItems(codes);
        // Counts the codes of this command, not what the role holds in total: "+600000,000001"
        // gives 2.
        reply.AddUInt32(QStringLiteral("Count"), static_cast<std::uint32_t>(codes.size()));
        return reply;
    }
    // Counted before the reply is built, so a test can see that a request has arrived while its
    // reply is still held back.
    ++plainQuoteRequests;
    reply.AddAscii(QStringLiteral("Echo"), request.fields().GetAscii(QStringLiteral("Code")));
    // Reads the identity without testing for it, so the handler relies on being reached only by a
    // session that is logged in.
    reply.AddUtf8(QStringLiteral("User"), session.identity()->userName);
    return reply;
}

// The Price field is also what QuoteRole uses to tell a push from a reply, so a reply of the quote
// service must not carry one.
TDFieldSet quote(const QString& code, double price)
{
    TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), code);
    fields.AddDecimal(QStringLiteral("Price"), price);
    return fields;
}

// Parameter texts of the test roles: "+600000,000001" subscribes to the codes,
// "-600000" drops them, any other text is a plain request with that "Code".
void writeRequest(TDMessage& msg, const QString& params)
{
    if (!params.startsWith(u'+') && !params.startsWith(u'-')) {
        msg.AddAscii(QStringLiteral("Code"), params);
        return;
    }
    TDSequence codes;
    // The sign is cut off before splitting: "+600000,000001" becomes "600000,000001" and gives two
    // entries. Empty parts are skipped, so a sign on its own gives an empty list.
    for (const QString& code : params.sliced(1).split(u',', Qt::SkipEmptyParts)) {
        TDFieldSet entry;
        entry.AddAscii(QStringLiteral("CodeNum"), code);
        entry.AddUInt32(QStringLiteral("MarketType"), 1);
        codes.AddEntry(entry);
    }
    // Command type 0 adds the listed codes to the subscription and 1 drops them.
    msg.AddUInt32(QStringLiteral("CommandType"), params.startsWith(u'+') ? 0 : 1);
    msg.AddSequence(QStringLiteral("L1_SECUCODESEQ"), codes);
}

// A data role of the quote service that gathers what its end-of-update event gets.
class QuoteRole {
public:
    explicit QuoteRole(const QString& typeName)
    {
        role_.SetSVCNameValue(Quotes);
        role_.SetAPPMessageID(Level1);
        role_.SetAppMessageTypeName(typeName);
        // The component name shows up in the log lines, so a test can find the ones of its own
        // role, such as "(REQ_SLOW) dropped".
        role_.SetComponentName(typeName);
        role_.SetOnAPPParamEvent([this](TDMessage& msg, const QString& params, bool& handled) {
            // Runs ahead of writeRequest, so a veto that throws leaves the message unwritten and
            // its exception goes on to the framework. A veto that sets handled lets the writing go
            // on, and the framework then sends nothing.
            if (veto_)
                veto_(params, handled);
            writeRequest(msg, params);
        });
        role_.SetOnEndDataUpdate([this](TQPLCComponent*, const TDMessage& msg) { events_.add(msg); });
    }

    TQPLAsynDataDownRole& role() { return role_; }
    // Runs before the request is written; may set handled or throw.
    void setVeto(std::function<void(const QString& params, bool& handled)> veto) { veto_ = std::move(veto); }

    // Sends the command and waits for its reply; nothing when none came.
    std::optional<TDMessage> ask(const QString& params)
    {
        role_.SendCommand(params);
        return nextReply();
    }
    std::optional<TDMessage> nextReply()
    {
        if (!waitUntil([&] { return replies().size() > repliesSeen_; }))
            return std::nullopt;
        // Moves on only when a reply was there. After a wait that ran out, a late reply would
        // therefore be handed to the next ask, so tests of dropped replies check eventCount too.
        return replies()[repliesSeen_++];
    }
    // A request answered after everything the server sent before it; the
    // events of one role are handled in order.
    bool sync() { return ask(QStringLiteral("sync")).has_value(); }

    std::vector<TDMessage> replies() const { return select(false); }
    QStringList pushedCodes() const
    {
        QStringList codes;
        // Gathers the pushes since the role was made, in order of arrival. Tests with several
        // rounds thus compare with a growing list.
        for (const TDMessage& push : select(true))
            codes << push.GetAscii(QStringLiteral("CodeNum"));
        return codes;
    }
    // Counts pushes and replies alike, whether or not a test has taken them.
    size_t eventCount() const { return events_.size(); }

private:
    std::vector<TDMessage> select(bool pushes) const
    {
        std::vector<TDMessage> found;
        for (TDMessage& msg : events_.values()) {
            // Sorts by the presence of Price: with it a message is a push, without it a reply,
            // error replies included.
            if (msg.IsHasField(QStringLiteral("Price")) == pushes)
                found.push_back(std::move(msg));
        }
        return found;
    }

    std::function<void(const QString&, bool&)> veto_;
    Collector<TDMessage> events_;
    size_t repliesSeen_ = 0;
    TQPLAsynDataDownRole role_;  // last: gone before what its events use
};

// A login component with its answers and logouts.
class LoginProbe {
public:
    LoginProbe()
    {
        login_.SetComponentName(QStringLiteral("QPL_LOGINACTIVE"));
        login_.SetInstallVer(QStringLiteral("5.0"));
        login_.SetQPLOnAuthBackEven([this](TQPLCComponent*, const TDMessage& msg) { answers_.push_back(msg); });
        login_.SetQPLOnLogoutEven([this](TQPLCComponent*) { ++logouts_; });
    }

    TQPLLogin& login() { return login_; }
    // password as the request carries it: a digest, or a ticket.
    std::optional<TDMessage> logIn(const QString& userName, const QString& password)
    {
        // The count is taken before sending, so an answer to an earlier login is not mistaken for
        // this one.
        const size_t before = answers_.size();
        login_.Login(userName, password, false, QStringLiteral("5.2"), digest(QStringLiteral("machine")));
        if (!waitUntil([&] { return answers_.size() > before; }))
            return std::nullopt;
        return answers_.back();
    }
    int logouts() const { return logouts_; }

private:
    std::vector<TDMessage> answers_;
    int logouts_ = 0;
    TQPLLogin login_;
};

// An unsigned field of a reply; ~0 when no reply came or it lacks the field.
std::uint32_t numberOf(const std::optional<TDMessage>& reply, const QString& name)
{
    // The odd value keeps a lost reply from passing as error code 0 or as a count.
    return reply && reply->IsHasField(name) ? reply->GetUInt32(name) : ~0u;
}

std::uint32_t errCode(const std::optional<TDMessage>& reply)
{
    return numberOf(reply, QStringLiteral("ErrCode"));
}

class ServerIntegrationTest : public ::testing::Test {
protected:
    // The adjustment is kept in a member because startServer applies it to a fresh configuration
    // on each start, a restart included.
    explicit ServerIntegrationTest(std::function<void(ServerConfig&)> adjust = {}) : adjust_(std::move(adjust)) {}

    void SetUp() override
    {
        // Port 0 asks for a free port. The server has to run first, because the port it got is
        // written into the qpl.ini that the framework reads.
        startServer(0);
        ASSERT_NE(server_->port(), 0);
        testsupport::writeFile(folder("cfg") + QStringLiteral("/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_->port()).toUtf8());
        control_.SetAppFootPath(folder("app"));
        control_.SetLogFullPath(folder("log"));
        control_.SetCfgFullPath(folder("cfg"));
        // Comes last, once the folders are set and the ini file is in place, as activating starts
        // the framework with them.
        control_.SetActive(true);
    }

    // A server with the test accounts and content, and the quote service.
    void startServer(quint16 port)
    {
        ServerConfig config = content_.config();
        config.port = port;
        if (adjust_)
            adjust_(config);
        // The quote handler is registered by the function handed to the server thread, so a server
        // started a second time has it again.
        server_ = std::make_unique<ServerThread>(
            std::move(config), [](DataServer& server) { server.registerHandler(Quotes, Level1, answerQuote); });
        QString error;
        ASSERT_TRUE(server_->start(&error)) << error.toStdString();
    }

    void publish(const QString& code, double price)
    {
        // The function takes code and price by reference, which relies on call returning only
        // after the server's thread has run it.
        server_->call([&](DataServer& server) { server.publish(Quotes, Level1, code, quote(code, price)); });
    }

    QString folder(const char* name) const { return temp_.path() + u'/' + QLatin1StringView(name); }
    bool logShows(const QString& text) const
    {
        // Reads the file anew on each try, since the line may be written after the wait has begun.
        return waitUntil([&] {
            return QString::fromUtf8(testsupport::readFile(folder("log") + QStringLiteral("/qpl.log"))).contains(text);
        });
    }

    QTemporaryDir temp_;
    dataserver::test::TestContent content_;
    std::function<void(ServerConfig&)> adjust_;
    std::unique_ptr<ServerThread> server_;
    // Declared last and so destroyed first: the connection ends while its server and the temporary
    // folder with its log still exist.
    TQPLOSGIControl control_;
};

// The connection logged in as the active test account.
class LoggedInTest : public ServerIntegrationTest {
protected:
    void SetUp() override
    {
        ServerIntegrationTest::SetUp();
        const QString user = QString::fromLatin1(dataserver::test::Active);
        // Logging in here opens the session for the one connection of the framework, so roles made
        // later in a test need no login of their own.
        const std::optional<TDMessage> answer = session_.logIn(user, digest(dataserver::test::passwordOf(user)));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->GetUInt32(QStringLiteral("ErrorCode")), 0u);
    }

    LoginProbe session_;
};

}  // namespace

TEST_F(LoggedInTest, RequestIsAnsweredByTheServersHandler)
{
    QuoteRole role(QStringLiteral("REQ_NOW"));
    const std::optional<TDMessage> reply = role.ask(QStringLiteral("600000"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetUInt32(QStringLiteral("ErrCode")), 0u);
    EXPECT_EQ(reply->GetAscii(QStringLiteral("Echo")), "600000");
    EXPECT_EQ(reply->GetUtf8(QStringLiteral("User")), QString::fromLatin1(dataserver::test::Active));

    QuoteRole unknown(QStringLiteral("REQ_UNKNOWN"));
    // The service is changed after construction, so the request goes out under a name with no
    // handler. The server answers with 404 instead of leaving the role to its time-out.
    unknown.role().SetSVCNameValue(QStringLiteral("NOSUCH"));
    const std::optional<TDMessage> refused = unknown.ask(QStringLiteral("600000"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(errCode(refused), 404u);
    EXPECT_EQ(refused->GetUtf8(QStringLiteral("ErrMsg")), QStringLiteral("no handler for NOSUCH/%1").arg(Level1));
}

TEST_F(LoggedInTest, SubscriptionsAddDropAndClear)
{
    QuoteRole first(QStringLiteral("SUB_FIRST"));
    QuoteRole second(QStringLiteral("SUB_SECOND"));
    ASSERT_EQ(numberOf(first.ask(QStringLiteral("+600000,000001")), QStringLiteral("Count")), 2u);
    ASSERT_EQ(numberOf(second.ask(QStringLiteral("+399001")), QStringLiteral("Count")), 1u);

    // One round of three publications. Each role syncs afterwards: its reply comes behind the
    // pushes, so once it is in, the pushes of the round have been gathered as well.
    const auto publishAllAndSync = [&] {
        for (const char* code : {"600000", "000001", "399001"})
            publish(QString::fromLatin1(code), 10.5);
        ASSERT_TRUE(first.sync());
        ASSERT_TRUE(second.sync());
    };
    publishAllAndSync();
    EXPECT_EQ(first.pushedCodes(), QStringList({"600000", "000001"}));
    EXPECT_EQ(second.pushedCodes(), QStringList({"399001"}));

    ASSERT_EQ(errCode(first.ask(QStringLiteral("-600000"))), 0u);
    publishAllAndSync();
    // The list goes on from the round before: only 000001 is added, because 600000 was dropped.
    EXPECT_EQ(first.pushedCodes(), QStringList({"600000", "000001", "000001"}));

    // Drops whatever the role still holds, here 000001. The sync after it makes sure that the
    // server has dealt with that before the next round is published.
    first.role().Unsubscribe(0);
    ASSERT_TRUE(first.sync());
    publishAllAndSync();
    EXPECT_EQ(first.pushedCodes(), QStringList({"600000", "000001", "000001"}));
    // One push for each of the three rounds: the other role's drops leave this subscription alone.
    EXPECT_EQ(second.pushedCodes(), QStringList({"399001", "399001", "399001"}));
}

TEST_F(LoggedInTest, RolesOnOneMessageIdGetOnlyTheirOwnReplies)
{
    // Service, message id and type name are the same for both roles, so replies have to find their
    // role by something else than these.
    QuoteRole first(QStringLiteral("REQ_SHARED"));
    QuoteRole second(QStringLiteral("REQ_SHARED"));
    // Both requests are sent before either reply is awaited, so they are open at the same time and
    // a mix-up could show.
    first.role().SendCommand(QStringLiteral("first"));
    second.role().SendCommand(QStringLiteral("second"));
    const std::optional<TDMessage> firstReply = first.nextReply();
    const std::optional<TDMessage> secondReply = second.nextReply();
    ASSERT_TRUE(firstReply && secondReply);
    EXPECT_EQ(firstReply->GetAscii(QStringLiteral("Echo")), "first");
    EXPECT_EQ(secondReply->GetAscii(QStringLiteral("Echo")), "second");

    ASSERT_EQ(errCode(first.ask(QStringLiteral("+600000"))), 0u);
    ASSERT_EQ(errCode(second.ask(QStringLiteral("+000001"))), 0u);
    publish(QStringLiteral("600000"), 9.8);
    publish(QStringLiteral("000001"), 12.1);
    ASSERT_TRUE(first.sync() && second.sync());
    EXPECT_EQ(first.pushedCodes(), QStringList({"600000"}));
    EXPECT_EQ(second.pushedCodes(), QStringList({"000001"}));
    // The three are the plain request, the subscription and the sync.
    EXPECT_EQ(first.replies().size(), 3u) << "no reply of the other role";
    EXPECT_EQ(second.replies().size(), 3u) << "no reply of the other role";
}

TEST_F(LoggedInTest, HandledAndThrowingParameterEventsSendNothing)
{
    Collector<QString> seen;
    // Registering under the same key takes the place of the fixture's handler. The new one notes
    // the code and passes the request on, so answers stay as before.
    server_->call([&](DataServer& server) {
        server.registerHandler(Quotes, Level1, [&](dataserver::Session& session, Request& request) {
            seen.add(request.fields().GetAscii(QStringLiteral("Code")));
            return answerQuote(session, request);
        });
    });
    struct Case {
        const char* name;
        std::function<void(bool& handled)> refuse;
    };
    const Case cases[] = {
        {"handled", [](bool& handled) { handled = true; }},
        {"throws", [](bool&) { throw std::runtime_error("bad parameter text"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("REQ_") + QLatin1StringView(c.name);
        QuoteRole role(name);
        role.setVeto([&](const QString& params, bool& handled) {
            // Just this text is vetoed. The request that follows goes through, which shows that
            // the role still works after a refusal.
            if (params == u"refused")
                c.refuse(handled);
        });
        role.role().SendCommand(QStringLiteral("refused"));
        const std::optional<TDMessage> reply = role.ask(name);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->GetAscii(QStringLiteral("Echo")), name);
        // The one event is the reply to the second request; the refused command raised none.
        EXPECT_EQ(role.eventCount(), 1u);
    }
    // The server saw just the two permitted requests. Had a refused one been sent, its text would
    // stand before the name of its case.
    EXPECT_EQ(seen.values(), (std::vector<QString>{"REQ_handled", "REQ_throws"}));
    EXPECT_TRUE(logShows(QStringLiteral("REQ_throws parameter event failed: bad parameter text")));
}

TEST_F(LoggedInTest, SlowReplyIsDroppedAfterTheTimeOut)
{
    // The reply is held back for longer than the skipped clock takes to drop the request.
    server_->call([](DataServer& server) { server.faults().setReplyDelay({Quotes, Level1}, std::chrono::seconds(1)); });
    SkippingClock clock;
    QuoteRole role(QStringLiteral("REQ_SLOW"));
    // Given in seconds: 1 appears as 1000 ms in the log line below.
    role.role().SetSVCTimeOut(1);
    // The counter is shared by the tests of this program, so it is compared with its value before
    // the command, not with a fixed number.
    const int requestsBefore = plainQuoteRequests;
    role.role().SendCommand(QStringLiteral("600000"));
    // The request must have reached the server before time is moved. Then its reply is sure to be
    // sent later and to find nobody waiting.
    ASSERT_TRUE(waitUntil([&] { return plainQuoteRequests > requestsBefore; }));
    clock.skip(std::chrono::seconds(1));

    EXPECT_TRUE(logShows(QStringLiteral("(REQ_SLOW) dropped: no reply within 1000 ms")));
    // Waits for the held reply to come in. Only after that does an event count of 0 prove that it
    // was discarded and not just slow.
    EXPECT_TRUE(logShows(QStringLiteral("ignored: its request is no longer waiting")));
    EXPECT_EQ(role.eventCount(), 0u);

    // Without the delay the next reply beats the time-out of one second, which the role still has.
    server_->call([](DataServer& server) { server.faults().clear(); });
    const std::optional<TDMessage> reply = role.ask(QStringLiteral("000001"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->GetAscii(QStringLiteral("Echo")), "000001");
    EXPECT_EQ(role.eventCount(), 1u);
}

namespace {

enum class DownloadEventKind { File, Stream, Fail };

struct DownloadEvent {
    DownloadEventKind kind;
    QString serverFile;
    QString localFile;
    GETFILEERROR result;
    QByteArray stream;
};

// Downloads from the content folder of the test server. The server's file
// service is wrapped so that the tests see the requests it answers.
class FileDownloadTest : public LoggedInTest {
protected:
    void SetUp() override
    {
        LoggedInTest::SetUp();
        content_.write(QStringLiteral("BaseData/QG.dat"), qg_);
        content_.write(QStringLiteral("SORT/SortData.dat"), sort_);
        // This file really exists beside the content folder, so a GFE_NoFile for a path leading to
        // it shows a refusal and not a file that is absent.
        content_.write(QStringLiteral("../secret.txt"), "outside the content folder");
        server_->call([this](DataServer& server) {
            server.registerHandler(dataserver::FileService::key().service, dataserver::FileService::key().messageId,
                                   [this](dataserver::Session& session, Request& request) {
                                       // Noted before the answer is made, on the server's thread.
                                       // Once an event from the server is in, its request can
                                       // therefore be found in requests_.
                                       requests_.add(request.fields());
                                       return files_.handle(session, request);
                                   });
        });
        role_.SetComponentName(QStringLiteral("TestFiles"));
        const auto record = [this](DownloadEventKind kind) {
            return [this, kind](TQPLAsynDownFileRole*, const QString& serverFile, const QString& localFile,
                                GETFILEERROR result) { events_.add({kind, serverFile, localFile, result, {}}); };
        };
        role_.SetOnReciveAFile(record(DownloadEventKind::File));
        role_.SetOnReciveAFileFail(record(DownloadEventKind::Fail));
        role_.SetOnReciveStearm([this](TQPLAsynDownFileRole*, const QString& serverFile, const QString& localFile,
                                       GETFILEERROR result, const QByteArray& stream) {
            events_.add({DownloadEventKind::Stream, serverFile, localFile, result, stream});
        });
    }

    std::optional<DownloadEvent> nextEvent()
    {
        // Uses up one position per call, so each command needs exactly one nextEvent to stay in
        // step.
        const size_t index = seen_++;
        if (!waitUntil([&] { return events_.size() > index; }))
            return std::nullopt;
        return events_.values()[index];
    }

    const QByteArray qg_ = "ex-rights records";
    const QByteArray sort_ = QByteArray(6912, '\x5A');
    // Has to stand before files_, which is built from it; members are set up in the order of their
    // declaration.
    dataserver::ContentFiles contentFiles_{content_.folder()};
    dataserver::FileService files_{contentFiles_, [](std::uint64_t, const QString&) {}};
    Collector<TDFieldSet> requests_;
    Collector<DownloadEvent> events_;
    size_t seen_ = 0;
    TQPLAsynDownFileRole role_;  // last: gone before what its events use
};

}  // namespace

TEST_F(FileDownloadTest, DownloadOutcomes)
{
    struct Case {
        const char* name;
        const char* serverFile;
        const char* localName;          // below the application folder; empty: none
        std::optional<QByteArray> old;  // the local file before the download
        bool compress;
        DownloadEventKind kind;
        GETFILEERROR result;
        const char* landing;  // below the application folder
        std::optional<QByteArray> content;  // the local file afterwards; nothing: none
    };
    const QByteArray qg = qg_;
    // The second case asks for "basedata\qg.DAT" and gets BaseData/QG.dat, so the server finds
    // files regardless of letter case. In the last two cases the local name is harmless: the
    // request does go out, and it is the server that turns the path down.
    const Case cases[] = {
        {"no local name", "BaseData\\QG.dat", "", std::nullopt, false, DownloadEventKind::File, GFE_NoError,
         "BaseData/QG.dat", qg},
        {"replaces an older copy", "basedata\\qg.DAT", "custom/QG.dat", QByteArray("old"), false,
         DownloadEventKind::File, GFE_NoError, "custom/QG.dat", qg},
        {"compressed", "SORT\\SortData.dat", "custom/sort.dat", std::nullopt, true, DownloadEventKind::File,
         GFE_NoError, "custom/sort.dat", sort_},
        {"local file is newest", "BaseData\\QG.dat", "custom/QG.dat", qg, false, DownloadEventKind::File,
         GFE_LocalNewest, "custom/QG.dat", qg},
        {"missing file keeps the old copy", "BaseData\\None.dat", "custom/QG.dat", QByteArray("old"), false,
         DownloadEventKind::Fail, GFE_NoFile, "custom/QG.dat", QByteArray("old")},
        {"server path leaving the content folder", "..\\secret.txt", "custom/secret.txt", std::nullopt, false,
         DownloadEventKind::Fail, GFE_NoFile, "custom/secret.txt", std::nullopt},
        {"server path climbing out below a folder", "BaseData/../../secret.txt", "custom/secret.txt",
         std::nullopt, false, DownloadEventKind::Fail, GFE_NoFile, "custom/secret.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the last case left. Three cases in a row use custom/QG.dat, and a case's
        // LocalHash must come from its own old copy or be empty.
        QDir(folder("app")).removeRecursively();
        const QString landing = folder("app") + u'/' + QLatin1StringView(c.landing);
        if (c.old)
            testsupport::writeFile(landing, *c.old);
        const size_t asked = requests_.size();
        role_.SetIsCompress(c.compress);
        // An empty local name counts as none, so the landing place then follows from the server
        // path.
        role_.SendCommand(QString::fromLatin1(c.serverFile), QString::fromLatin1(c.localName), 0, 0);

        const std::optional<DownloadEvent> event = nextEvent();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, c.kind);
        EXPECT_EQ(event->result, c.result);
        // A given local name comes back as it was passed, still relative. Without one the event
        // carries the full path below the application folder.
        EXPECT_EQ(event->localFile, *c.localName ? QString::fromLatin1(c.localName) : landing);
        EXPECT_EQ(QFileInfo::exists(landing), c.content.has_value());
        if (c.content) {
            EXPECT_EQ(testsupport::readFile(landing), *c.content);
        }
        if (QFileInfo::exists(landing)) {
            EXPECT_EQ(QDir(QFileInfo(landing).path()).entryList(QDir::Files),
                      QStringList({QFileInfo(landing).fileName()}))
                << "no temporary file is left behind";
        }

        // One request for each case, also where nothing is downloaded: both the newest copy and
        // the refused path are decided by the server.
        ASSERT_EQ(requests_.size(), asked + 1);
        const TDFieldSet request = requests_.values().back();
        EXPECT_EQ(request.GetUInt32(QStringLiteral("Compress")), c.compress ? 1u : 0u);
        EXPECT_EQ(request.GetAscii(QStringLiteral("LocalHash")), c.old ? md5Hex(*c.old) : "");
    }
}

TEST_F(FileDownloadTest, PathLeavingTheApplicationFolderIsRefusedBeforeAsking)
{
    role_.SendCommand(QStringLiteral("..\\secret.txt"), 0, 0);
    const std::optional<DownloadEvent> event = nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, DownloadEventKind::Fail);
    EXPECT_EQ(event->result, GFE_NoFile);
    // From the application folder "..\secret.txt" would lead to this place, one level up. The
    // server holds a file of that name, so a download would have had something to write.
    EXPECT_FALSE(QFileInfo::exists(temp_.path() + QStringLiteral("/secret.txt")));
    EXPECT_EQ(requests_.size(), 0u);
}

TEST_F(FileDownloadTest, StreamRoleReceivesTheContentAndWritesNothing)
{
    role_.SetIsStream(true);
    role_.SetIsCompress(true);
    role_.SendCommand(QStringLiteral("SORT\\SortData.dat"), 0, 0);

    const std::optional<DownloadEvent> event = nextEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, DownloadEventKind::Stream);
    EXPECT_EQ(event->result, GFE_NoError);
    EXPECT_EQ(event->stream, sort_);
    // Not even the application folder has been created, as nothing else in this test would make
    // it.
    EXPECT_FALSE(QFileInfo::exists(folder("app")));
}

TEST_F(FileDownloadTest, BatchAsksForEveryQueuedFile)
{
    role_.AddCommand(QStringLiteral("BaseData\\QG.dat"), 0, 0);
    role_.AddCommand(QStringLiteral("SORT\\SortData.dat"), QStringLiteral("custom/sort.dat"), 0, 0);
    role_.AddCommand(QStringLiteral("BaseData\\None.dat"), 0, 0);
    role_.AddCommandExecute();

    // Keyed by the server path, because the three answers may arrive in an order other than that
    // of the queue.
    std::map<QString, std::pair<DownloadEventKind, GETFILEERROR>> outcomes;
    for (int i = 0; i < 3; ++i) {
        const std::optional<DownloadEvent> event = nextEvent();
        ASSERT_TRUE(event);
        outcomes[event->serverFile] = {event->kind, event->result};
    }
    EXPECT_EQ(outcomes, (std::map<QString, std::pair<DownloadEventKind, GETFILEERROR>>{
                            {"BaseData\\QG.dat", {DownloadEventKind::File, GFE_NoError}},
                            {"SORT\\SortData.dat", {DownloadEventKind::File, GFE_NoError}},
                            {"BaseData\\None.dat", {DownloadEventKind::Fail, GFE_NoFile}},
                        }));
    EXPECT_EQ(testsupport::readFile(folder("app/BaseData/QG.dat")), qg_);
    EXPECT_EQ(testsupport::readFile(folder("app/custom/sort.dat")), sort_);
}

TEST_F(ServerIntegrationTest, LoginOpensTheSessionAndLogoutsEndIt)
{
    // The role is made before the login and used throughout, so its changing answers reflect the
    // state of the connection and not of the role.
    QuoteRole role(QStringLiteral("REQ_AFTER_LOGIN"));
    EXPECT_EQ(errCode(role.ask(QStringLiteral("600000"))), 401u) << "not logged in yet";

    LoginProbe probe;
    const QString user = QString::fromLatin1(dataserver::test::Active);
    const std::optional<TDMessage> answer = probe.logIn(user, digest(dataserver::test::passwordOf(user)));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetUInt32(QStringLiteral("ErrorCode")), 0u);
    EXPECT_EQ(answer->GetUtf8(QStringLiteral("ErrorDscr")), "");
    EXPECT_EQ(answer->GetUtf8(QStringLiteral("UIN")), "10001");
    // The digest that was sent as the machine id comes back under HDSerial.
    EXPECT_EQ(answer->GetAscii(QStringLiteral("HDSerial")), digest(QStringLiteral("machine")));
    EXPECT_EQ(answer->GetUtf8(QStringLiteral("Address")), "127.0.0.1");
    EXPECT_EQ(answer->GetAscii(QStringLiteral("Ticket")).size(), 32);
    // The date is packed as year, month and day in decimal digits: 20240315 / 10000 is 2024,
    // 20240315 / 100 % 100 is 3, and 20240315 % 100 is 15.
    const std::uint32_t serverTime = answer->GetUInt32(QStringLiteral("ServerTime"));
    const QDate serverDate(static_cast<int>(serverTime / 10000), static_cast<int>(serverTime / 100 % 100),
                           static_cast<int>(serverTime % 100));
    // One day of difference is allowed, because midnight may pass between the answer and this
    // check.
    EXPECT_LE(std::abs(serverDate.daysTo(classlib::chinaToday())), 1) << serverTime;
    const TDSequence rights = answer->GetSequence(QStringLiteral("RightDataList"));
    ASSERT_EQ(rights.Size(), 1);
    EXPECT_FALSE(rights.GetEntryByIndex(0).GetBytes(QStringLiteral("FuncRight")).isEmpty());
    EXPECT_FALSE(rights.GetEntryByIndex(0).GetBytes(QStringLiteral("ParaRight")).isEmpty());

    const std::optional<TDMessage> reply = role.ask(QStringLiteral("600000"));
    ASSERT_EQ(errCode(reply), 0u);
    EXPECT_EQ(reply->GetUtf8(QStringLiteral("User")), user);

    probe.login().Logout();
    EXPECT_EQ(errCode(role.ask(QStringLiteral("600000"))), 401u) << "logged out by the client";

    // A new login is needed first: the client has just logged out, and the server can end only an
    // open session.
    ASSERT_TRUE(probe.logIn(user, digest(dataserver::test::passwordOf(user))));
    server_->call([&](DataServer& server) { server.logOutAccount(user); });
    // Exactly 1: the logout made by the client further up raised no event of its own.
    EXPECT_TRUE(waitUntil([&] { return probe.logouts() == 1; }));
    EXPECT_EQ(errCode(role.ask(QStringLiteral("600000"))), 401u) << "logged out by the server";
}

namespace {

class ShortLoginTimeOutTest : public ServerIntegrationTest {
protected:
    // A limit of 300 ms makes the server close a connection that has not logged in while the test
    // looks on.
    ShortLoginTimeOutTest()
        : ServerIntegrationTest([](ServerConfig& config) { config.limits.loginTimeout = std::chrono::milliseconds(300); })
    {
    }
};

class LoginRefusedTest : public ServerIntegrationTest {
protected:
    // With this setting an account that is online elsewhere is turned down, which the last case of
    // the test needs.
    LoginRefusedTest() : ServerIntegrationTest([](ServerConfig& config) { config.refuseSecondLogin = true; }) {}
};

}  // namespace

TEST_F(LoginRefusedTest, EachErrorCodeReachesTheAnswerEvent)
{
    using namespace dataserver::test;
    // Holds the second account online from a connection of its own. It has to live until the last
    // case has run, or that login would succeed.
    RawClient elsewhere(server_->port());
    ASSERT_EQ(elsewhere.logIn(QString::fromLatin1(SecondActive)).GetUInt32(QStringLiteral("ErrorCode")), 0u);

    struct Case {
        const char* userName;
        QString password;  // as sent
        std::uint32_t code;
        const char* text;
    };
    const auto digestOf = [](const char* userName) { return digest(passwordOf(QString::fromLatin1(userName))); };
    // Passwords are sent as digests, except in the "***10001" case, which sends 32 hex digits as a
    // ticket and gets the error for a wrong ticket.
    const Case cases[] = {
        // The server does not tell an unknown name from a wrong password.
        {"nobody", digestOf("nobody"), 0x80005, "登录失败：密码错误"},
        {DisabledUser, digestOf(DisabledUser), 0x80002, "登录失败：帐号被禁用"},
        {NotActivatedUser, digestOf(NotActivatedUser), 0x80003, "登录失败：帐号未激活"},
        {FrozenUser, digestOf(FrozenUser), 0x80004, "登录失败：帐号被冻结(临时限制登陆)"},
        {Active, digest(QStringLiteral("wrong")), 0x80005, "登录失败：密码错误"},
        {"***10001", QStringLiteral("00112233445566778899AABBCCDDEEFF"), 0x80006, "登录失败：票据不正确"},
        {WithoutRights, digestOf(WithoutRights), 1006, "登录失败：用户对应的权限文件不存在"},
        {SecondActive, digestOf(SecondActive), 1009, "登录失败：用户已在线"},
    };
    // One component makes these attempts one after the other, so a refusal must leave it and the
    // connection fit for the next login.
    LoginProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userName);
        const std::optional<TDMessage> answer = probe.logIn(QString::fromUtf8(c.userName), c.password);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->GetUInt32(QStringLiteral("ErrorCode")), c.code);
        EXPECT_EQ(answer->GetUtf8(QStringLiteral("ErrorDscr")), QString::fromUtf8(c.text));
        EXPECT_FALSE(answer->IsHasField(QStringLiteral("RightDataList")));
    }
    QuoteRole role(QStringLiteral("REQ_REFUSED"));
    // After the refusals the connection is still not logged in, so none of them opened a session
    // in passing.
    EXPECT_EQ(errCode(role.ask(QStringLiteral("600000"))), 401u);
}

// The login window's account requests, sent before any login, as the
// server's sign-up and reset read them and answer.
TEST_F(ServerIntegrationTest, SignUpAndPasswordResetAreAnsweredBeforeALogin)
{
    std::vector<TDMessage> answers;
    const auto gather = [&](TQPLCComponent*, const TDMessage& msg) { answers.push_back(msg); };
    // Sends, waits for one more answer and gives its code. Nothing comes back both when no answer
    // arrived and when the field is absent, and either fails the comparison with a number.
    const auto answerTo = [&](const std::function<void()>& send, const char* codeName) {
        const size_t before = answers.size();
        send();
        return waitUntil([&] { return answers.size() > before; })
                   ? answers.back().findUInt32(QString::fromLatin1(codeName))
                   : std::nullopt;
    };
    TQPLRegister reg;
    reg.SetAPPMessageID(10013);
    reg.SetQPLOnRegBackEven(gather);
    TQPLOthers others;
    others.SetAPPMessageID(10010);
    others.SetQPLOnRegBackEven(gather);
    const auto signUp = [&](const char* phone) {
        const QString info = QStringLiteral("KTLV_0_0_0|74");
        return answerTo([&] { reg.SendQPLRegister(QString::fromLatin1(phone), 74, 0, info); }, "ErrorCode");
    };
    // The reset reports its result under ErrCode, the sign-up above under ErrorCode, although both
    // answers land in the same list.
    const auto reset = [&](const char* phone) {
        return answerTo([&] { others.GetPassword(QString::fromLatin1(phone), 10); }, "ErrCode");
    };

    // The order counts from here on: this sign-up creates the account that the second one finds
    // taken and that the reset needs. The number 13900000000 was not signed up, so its reset gives
    // 103.
    EXPECT_EQ(signUp("13800138000"), 0u);
    EXPECT_FALSE(answers.back().GetUtf8(QStringLiteral("ErrorDscr")).isEmpty());
    EXPECT_EQ(signUp("13800138000"), 1376269u) << "signed up already";
    EXPECT_EQ(signUp("12345"), 2000u);
    EXPECT_EQ(reset("13800138000"), 0u);
    EXPECT_EQ(reset("13900000000"), 103u);
    EXPECT_FALSE(answers.back().GetUtf8(QStringLiteral("ErrMsg")).isEmpty());
}

TEST_F(LoggedInTest, DirectoryServiceGivesTheContentAddress)
{
    // Written into the content folder while the server runs, and fetched below through the address
    // that the directory service hands out.
    content_.write(QStringLiteral("info/index.html"), "<html>news</html>");
    TQPLOthers directory;
    directory.SetComponentName(QStringLiteral("QPL_OTHERSLoginDM"));
    directory.SetUrlTypeAsyn(QStringLiteral("qpl.rs.dirsvc"), QStringLiteral("VIP"));
    ASSERT_TRUE(waitUntil([&] { return !directory.GetUrls().isEmpty(); }));
    const QString webInfo = directory.GetUrl(QStringLiteral("WebInfo"));
    EXPECT_EQ(webInfo, QStringLiteral("http://127.0.0.1:%1/").arg(server_->httpPort()));

    QNetworkAccessManager network;
    // The page is on this machine, so a proxy set for the program or the system must not come into
    // play.
    network.setProxy(QNetworkProxy::NoProxy);
    const QUrl pageUrl(webInfo + QStringLiteral("info/index.html"));
    // Declared after the network manager, so the reply is deleted before the manager it belongs
    // to.
    std::unique_ptr<QNetworkReply> page(network.get(QNetworkRequest(pageUrl)));
    ASSERT_TRUE(waitUntil([&] { return page->isFinished(); }));
    EXPECT_EQ(page->error(), QNetworkReply::NoError) << page->errorString().toStdString();
    EXPECT_EQ(page->readAll(), "<html>news</html>");
}

TEST_F(LoggedInTest, AfterAServerRestartTheSubscriptionsPushAgain)
{
    QuoteRole role(QStringLiteral("SUB_RESTART"));
    ASSERT_EQ(errCode(role.ask(QStringLiteral("+600000,000001"))), 0u);
    // One code is dropped again so that the state differs from the first command. Repeating that
    // command after the restart would give a count of 2, not 1.
    ASSERT_EQ(errCode(role.ask(QStringLiteral("-000001"))), 0u);
    publish(QStringLiteral("600000"), 10.0);
    ASSERT_TRUE(role.sync());
    EXPECT_EQ(role.pushedCodes(), QStringList({"600000"}));

    const quint16 port = server_->port();
    // The old server must be gone before the new one starts, as both use the same port. That port
    // cannot change, because qpl.ini names it and is not written again.
    server_.reset();
    startServer(port);

    // The framework sends the subscription by itself, and its reply reaches the role like any
    // other. An error code of 0 also shows that the login came first, since a request without one
    // gets 401.
    const std::optional<TDMessage> resent = role.nextReply();
    ASSERT_TRUE(resent) << "the subscription was sent again";
    EXPECT_EQ(errCode(resent), 0u) << GetStringOptional(*resent, QStringLiteral("ErrMsg")).toStdString();
    EXPECT_EQ(numberOf(resent, QStringLiteral("Count")), 1u) << "only what is still subscribed";
    EXPECT_TRUE(logShows(QStringLiteral("reconnected to 127.0.0.1:%1").arg(port)));
    EXPECT_TRUE(logShows(QStringLiteral("logged in again")));

    // The dropped code is published first, so if it were still subscribed its push would stand
    // ahead of 600000 in the list.
    publish(QStringLiteral("000001"), 11.0);
    publish(QStringLiteral("600000"), 11.0);
    ASSERT_TRUE(role.sync());
    EXPECT_EQ(role.pushedCodes(), QStringList({"600000", "600000"}));
}

// A terminal waiting in its login window is closed by the server's login
// time-out: it stays away until it has something to send, instead of coming
// back to be closed again.
TEST_F(ShortLoginTimeOutTest, AConnectionClosedBeforeLoginIsOpenedAgainWhenNeeded)
{
    const auto log = [&] { return QString::fromUtf8(testsupport::readFile(folder("log") + QStringLiteral("/qpl.log"))); };
    ASSERT_TRUE(logShows(QStringLiteral("closed by the server while idle"))) << log().toStdString();
    waitUntil([] { return false; }, std::chrono::seconds(1));  // several reconnection pauses
    // Starts at -1, so the check for 0 passes only if the server's thread has really filled in its
    // count.
    int connections = -1;
    server_->call([&](DataServer& server) { connections = server.connectionCount(); });
    EXPECT_EQ(connections, 0);
    EXPECT_FALSE(log().contains(QStringLiteral("reconnected"))) << log().toStdString();

    // The login is the first thing there is to send, so it has to open the connection again before
    // it can be answered.
    LoginProbe session;
    const QString user = QString::fromLatin1(dataserver::test::Active);
    const std::optional<TDMessage> answer = session.logIn(user, digest(dataserver::test::passwordOf(user)));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetUInt32(QStringLiteral("ErrorCode")), 0u);
}
