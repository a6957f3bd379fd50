/*
 * Tests the login component and the directory service against scripted answers of the fake server.
 * Requests are recorded by server_, and the handlers tell them apart by service and fields. The
 * events arrive on the test's own thread while it sits in waitUntil, so plain vectors and counters
 * hold the results without a lock. In the first test the steps build on each other: login, logout
 * by the client, then a logout pushed by the server.
 */
#include "QplFixture.h"

#include "qpl/Directory.h"
#include "qpl/Login.h"

using namespace qpl;
using namespace qpltest;

namespace {

class LoginTest : public QplFixture {};

bool isLogin(const Received& r)
{
    return r.frame.service == "LOGIN" && r.frame.kind == FrameKind::Request;
}

}  // namespace

TEST_F(LoginTest, AnswerAndServerSideLogoutRaiseTheirEventsOnTheCreatingThread)
{
    server_.setHandler([](FakeServer& server, const Received& request) {
        if (!isLogin(request))
            return;
        TDFieldSet answer;
        answer.AddUInt32("ErrorCode", 0);
        // A logout is sent to the same service as a login and differs by its Logout field. Its
        // answer goes without a UIN and must not raise the login event.
        if (!request.frame.fields.IsHasField("Logout"))
            answer.AddAscii("UIN", QByteArray("U1000"));
        server.reply(request, answer);
    });
    TQPLLogin login;
    login.SetComponentName("QPL_LOGINACTIVE");
    login.SetInstallVer("5.0");
    std::vector<TDMessage> answers;
    std::vector<QThread*> threads;
    int logouts = 0;
    login.SetQPLOnAuthBackEven([&](TQPLCComponent* sender, const TDMessage& msg) {
        EXPECT_EQ(sender, &login);
        answers.push_back(msg);
        threads.push_back(QThread::currentThread());
    });
    login.SetQPLOnLogoutEven([&](TQPLCComponent* sender) {
        EXPECT_EQ(sender, &login);
        ++logouts;
        threads.push_back(QThread::currentThread());
    });

    login.Login("trader", "0123456789ABCDEF0123456789ABCDEF", false, "6.1", "FEDCBA9876543210FEDCBA9876543210");
    EXPECT_EQ(login.GetUserName(), "trader");
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers.front().GetAscii("UIN"), "U1000");

    // This is the first request the server recorded, so it is the login; a later logout is read
    // with back().
    const Frame request = server_.received().front().frame;
    EXPECT_EQ(request.service, "LOGIN");
    EXPECT_EQ(request.messageId, 10012u);
    EXPECT_EQ(request.typeName, "Logon");
    EXPECT_EQ(request.channel, 0u);
    EXPECT_EQ(request.fields.GetUtf8("UserName"), "trader");
    EXPECT_EQ(request.fields.GetAscii("Password"), "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(request.fields.GetUInt32("IsFreeUser"), 0u);
    EXPECT_EQ(request.fields.GetAscii("InstallVer"), "5.0");
    EXPECT_EQ(request.fields.GetAscii("Version"), "6.1");
    EXPECT_EQ(request.fields.GetAscii("MachineDigest"), "FEDCBA9876543210FEDCBA9876543210");

    login.Logout();
    // The name is cleared within Logout itself, before the server is known to have received
    // anything.
    EXPECT_EQ(login.GetUserName(), "");
    ASSERT_TRUE(waitUntil([&] { return server_.received().size() == 2; }));
    EXPECT_EQ(server_.received().back().frame.fields.GetUInt32("Logout"), 1u);
    TDFieldSet pushed;
    pushed.AddUInt32("Logout", 1);
    // The server's own logout comes as a publication, not as a reply. The count reaching exactly 1
    // also shows that the client's Logout above raised no logout event.
    server_.publish(0, 0, "LOGIN", 10012, pushed);
    ASSERT_TRUE(waitUntil([&] { return logouts == 1; }));
    EXPECT_EQ(answers.size(), 1u) << "the answer to the logout is no login answer";
    for (QThread* thread : threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

TEST_F(LoginTest, DirectoryServiceKeepsTheAddressesItGetsBack)
{
    server_.setHandler([](FakeServer& server, const Received& request) {
        if (request.frame.service != "DIRSVC")
            return;
        TDFieldSet answer;
        // VIP1 gets a list of two addresses and other types get error 3, so a second call with
        // another type produces a failure after a success.
        if (request.frame.fields.GetUtf8("UrlType") == "VIP1") {
            TDSequence urls;
            for (const auto& [name, url] : {std::pair{"WebInfo", "http://127.0.0.1:9180/"},
                                            std::pair{"Upgrade", "http://127.0.0.1:9180/up/"}}) {
                TDFieldSet entry;
                entry.AddUtf8("Name", name);
                entry.AddUtf8("Url", url);
                urls.AddEntry(entry);
            }
            answer.AddUInt32("ErrCode", 0);
            answer.AddSequence("Urls", urls);
        } else {
            answer.AddUInt32("ErrCode", 3);
            answer.AddUtf8("ErrMsg", "unknown url type");
        }
        server.reply(request, answer);
    });
    TQPLOthers directory;
    directory.SetComponentName("QPL_OTHERSLoginDM");
    directory.SetUrlTypeAsyn("qpl.rs.dirsvc", "VIP1");
    ASSERT_TRUE(waitUntil([&] { return !directory.GetUrls().isEmpty(); }));
    // The list keeps the order in which the server sent its entries.
    EXPECT_EQ(directory.GetUrls(), (QList<TQPLUrl>{{"WebInfo", "http://127.0.0.1:9180/"},
                                                   {"Upgrade", "http://127.0.0.1:9180/up/"}}));
    EXPECT_EQ(directory.GetUrl("WebInfo"), "http://127.0.0.1:9180/");
    EXPECT_EQ(directory.GetUrl("Missing"), "");
    const Frame request = server_.received().front().frame;
    EXPECT_EQ(request.messageId, 1u);
    EXPECT_EQ(request.fields.GetUtf8("DirServerName"), "qpl.rs.dirsvc");

    // The addresses look the same before and after this failure, so the test waits for the log
    // line to know that the answer was handled.
    directory.SetUrlTypeAsyn("qpl.rs.dirsvc", "NONE");
    EXPECT_TRUE(logShows(QStringLiteral("directory service error 3: unknown url type")));
    EXPECT_EQ(directory.GetUrl("WebInfo"), "http://127.0.0.1:9180/") << "a failure keeps the addresses";
}
