/*
 * Asks a running test server for the pages of the simulated account site and checks their status
 * lines and HTML. Most tests fetch through the fixture, which checks the status and returns the
 * text to search. The external login tests read the answer out of the page's link and compare it
 * with what externalUin gives for the page number and machine digest, and the log test carries
 * such an answer on into a login through a raw client. The last test takes its addresses from the
 * shipped settings texts, so a page added there has to be served as well.
 */
#include "LogCapture.h"
#include "SiteLoginReads.h"
#include "TestServer.h"

#include "DataServer/accounts/SitePages.h"
#include "DataServer/accounts/SkinArchives.h"

#include <QFile>
#include <QRegularExpression>

#include <QUrl>

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

namespace {

// A well-formed digest has 32 hex digits; the test for missing digests shows that a shorter one,
// or one with a G in it, yields no ticket.
const QString Machine = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

// The test framework builds a new fixture for each test, so each one talks to a freshly started
// server.
class SitePagesTest : public ::testing::Test {
protected:
    // Returns the body whatever the status, since the checks here are not fatal and the test goes
    // on after a mismatch. The content type is looked at only for a 200 answer, so a caller
    // expecting 404 says nothing about the type of the error page.
    QString page(const QByteArray& target, const QByteArray& status = "HTTP/1.1 200 OK")
    {
        const HttpResponse response = httpGet(server.httpPort(), target);
        EXPECT_EQ(response.statusLine, status) << target.constData();
        if (response.statusLine == "HTTP/1.1 200 OK") {
            EXPECT_TRUE(response.head.contains("Content-Type: text/html; charset=utf-8")) << target.constData();
        }
        return QString::fromUtf8(response.body);
    }

    TestServer server;
};

}  // namespace

TEST_F(SitePagesTest, AnExternalLoginPageOpensHandsTheLoginAnswerOnAndCloses)
{
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        const QByteArray body = siteLoginPage(server.httpPort(), number, Machine);
        const QString html = QString::fromUtf8(body);
        EXPECT_TRUE(html.contains(QStringLiteral("window.location.href = \"http://ktlv.open/?\"")));
        EXPECT_TRUE(html.contains(QStringLiteral("[模拟]")));

        // An answer that the pattern does not find comes back with empty fields, which the size
        // checks below then report.
        const SiteLoginAnswer answer = siteLoginAnswer(body);
        EXPECT_EQ(answer.uin, externalUin(number, Machine));
        // The request sends login_type=3 for each page, so the type in the answer follows the page
        // number and not the query: page 1 gives 3, page 2 gives 4 and page 3 gives 5.
        EXPECT_EQ(answer.loginType, QString::number(number + 2));
        EXPECT_EQ(answer.ticket.size(), 32);
        EXPECT_EQ(answer.accessToken.size(), 32);
        // fromPercentEncoding leaves a plus sign alone, so it is turned into a blank first. Done
        // after decoding, the replacement would also change a plus that had been encoded as %2B.
        const QString name = QUrl::fromPercentEncoding(answer.name.toLatin1().replace('+', ' '));
        EXPECT_EQ(name, QStringLiteral("模拟 用户%1").arg(number));
        EXPECT_TRUE(answer.name.contains(u'+')) << "the blank is a plus sign";
        EXPECT_TRUE(html.contains(QStringLiteral("/Site/OtherLogin/Done?http://ktlv.login/?uin=")))
            << "the answer rides on the way to the page that closes the window";
    }
    EXPECT_NE(siteLoginAnswer(siteLoginPage(server.httpPort(), 1, Machine)).ticket,
              siteLoginAnswer(siteLoginPage(server.httpPort(), 1, Machine)).ticket)
        << "every page gets a ticket of its own";

    // The whole login address is the query of this page. The page has to ask for the window to be
    // closed without repeating what that query holds.
    const QString done = page("/Site/OtherLogin/Done?http://ktlv.login/?uin=1&ticket=X");
    EXPECT_TRUE(done.contains(QStringLiteral("http://ktlv.close/?")));
    EXPECT_FALSE(done.contains(QStringLiteral("ticket"))) << "the page shows nothing of its address";
}

TEST_F(SitePagesTest, TheExternalAccountIsTheMachinesOwnForEachPage)
{
    // The digest's letter case does not change the account, while another page number or another
    // digest does.
    EXPECT_EQ(externalUin(1, Machine), externalUin(1, Machine.toLower()));
    EXPECT_NE(externalUin(1, Machine), externalUin(2, Machine));
    EXPECT_NE(externalUin(1, Machine), externalUin(1, QStringLiteral("FEDCBA9876543210FEDCBA9876543210")));
    for (int number = 1; number <= 3; ++number) {
        const QString uin = externalUin(number, Machine);
        EXPECT_EQ(uin.size(), 9);
        // The account is nine characters long and names its page in the second one, so accounts of
        // page 2 begin with 92. This keeps the three pages' accounts apart even on one machine.
        EXPECT_TRUE(uin.startsWith(QStringLiteral("9") + QString::number(number)));
    }
}

TEST_F(SitePagesTest, APageAskedWithoutTheMachinesDigestGivesNoTicket)
{
    // The digest is missing, too short, or of the right length but with a G at its end. The page
    // still answers 200, but asks to be closed instead of handing on a login.
    for (const QByteArray target : {"/Site/OtherLogin/1", "/Site/OtherLogin/2?disk_sn=12345",
                                    "/Site/OtherLogin/3?disk_sn=0123456789ABCDEF0123456789ABCDEG"}) {
        SCOPED_TRACE(target.constData());
        const QString html = page(target);
        EXPECT_FALSE(html.contains(QStringLiteral("ktlv.login")));
        EXPECT_TRUE(html.contains(QStringLiteral("http://ktlv.close/?")));
    }
    // Pages 0 and 4 lie outside 1 to 3 and stay unknown even with a good digest. The number has to
    // be written plainly too, so 01 is not page 1.
    for (const QByteArray target : {"/Site/OtherLogin/0?disk_sn=0123456789ABCDEF0123456789ABCDEF",
                                    "/Site/OtherLogin/4?disk_sn=0123456789ABCDEF0123456789ABCDEF",
                                    "/Site/OtherLogin/01", "/Site/OtherLogin/", "/Site/Nothing", "/Site/Contest/Prize",
                                    "/Site/Service/Other"})
        page(target, "HTTP/1.1 404 Not Found");
}

TEST_F(SitePagesTest, AnAdvertisingPageEchoesThePlaceholdersEscaped)
{
    const QString html =
        page("/Site/Ad/Register?uin=10001&hd=WD-123&pid=2&version=5.3&username=%3Cscript%3Ealert(1)%3C%2Fscript%3E"
             "&password=0c9669ec677a29edba9daea8a68227df&lctime=1700000000&key=%22onmouseover%3D%22x&skey=a+b"
             "&login_type=3&access_token=T0K3N");
    // Values are expected in decoded form, so the a+b of the query appears as "a b" in its table
    // cell.
    for (const QString& value :
         {QStringLiteral("10001"), QStringLiteral("WD-123"), QStringLiteral("5.3"), QStringLiteral("1700000000"),
          QStringLiteral("0c9669ec677a29edba9daea8a68227df"), QStringLiteral("T0K3N"), QStringLiteral("a b")})
        EXPECT_TRUE(html.contains(QStringLiteral("<td>%1</td>").arg(value))) << value.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // Quotes need escaping as well as angle brackets, since a bare one could end an attribute and
    // start another.
    EXPECT_TRUE(html.contains(QStringLiteral("&quot;onmouseover=&quot;x")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>alert"))) << "no markup from the query";
    EXPECT_FALSE(html.contains(QStringLiteral("\"onmouseover")));

    // The query has a pid but neither productid nor adid, so the form falls back to 74 and 0. The
    // result address is absolute and has to carry the port this server really listens on.
    // Ampersands inside an href are expected as &amp;.
    for (const QString& element :
         {QStringLiteral("name=\"mobile\""), QStringLiteral("type=\"submit\" name=\"register\""),
          QStringLiteral("name=\"productid\" id=\"productid\" value=\"74\""),
          QStringLiteral("name=\"adid\" id=\"adid\" value=\"0\""),
          QStringLiteral(
              "name=\"resultPage\" id=\"resultPage\" value=\"http://127.0.0.1:%1/Site/Ad/Result?ErrorCode=\"")
              .arg(server.httpPort()),
          QStringLiteral("type=\"button\" name=\"closead\""), QStringLiteral("type=\"button\" name=\"relogin\""),
          QStringLiteral("href=\"#closead\""),
          QStringLiteral("href=\"http://ktlv.bind/?opt=1&amp;login_type=3&amp;access_token="),
          QStringLiteral("href=\"http://ktlv.bind/?opt=2&amp;login_type=0\"")})
        EXPECT_TRUE(html.contains(element)) << element.toStdString();
}

TEST_F(SitePagesTest, TheSignUpElementsTakeTheQuerysNumbersOnly)
{
    const QString given = page("/Site/Ad/Phone?productid=12&adid=345");
    EXPECT_TRUE(given.contains(QStringLiteral("id=\"productid\" value=\"12\"")));
    EXPECT_TRUE(given.contains(QStringLiteral("id=\"adid\" value=\"345\"")));
    // The first value decodes to 1 followed by a quote and a bracket, the second is ten digits
    // long. Both give way to the defaults, so being all digits is not enough for a value to be
    // taken.
    const QString bad = page("/Site/Ad/Phone?productid=1%22%3E&adid=1234567890");
    EXPECT_TRUE(bad.contains(QStringLiteral("id=\"productid\" value=\"74\"")));
    EXPECT_TRUE(bad.contains(QStringLiteral("id=\"adid\" value=\"0\"")));
    EXPECT_TRUE(page("/Site/Ad/Phone").contains(QStringLiteral("（没有参数）")));
}

TEST_F(SitePagesTest, TheResultPageTellsTheSignUpsOutcome)
{
    // The first three codes have a text of their own. 429 falls through to the general sentence
    // that quotes the code, and the last case shows that a quoted code is escaped.
    const struct {
        QByteArray code;
        QString says;
    } cases[] = {
        {"0", QStringLiteral("注册已受理")},
        {"2000", QStringLiteral("手机号码长度不正确")},
        {"1376269", QStringLiteral("已经申请过账号")},
        {"429", QStringLiteral("注册没有完成（代码 429）")},
        {"%3Cb%3E", QStringLiteral("（代码 &lt;b&gt;）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.constData());
        const QString html = page("/Site/Ad/Result?ErrorCode=" + c.code);
        EXPECT_TRUE(html.contains(c.says));
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"closead\"")));
    }
}

TEST_F(SitePagesTest, TheServicePagesAreThere)
{
    const QString retrieval = page("/Site/FindPassword");
    EXPECT_TRUE(retrieval.contains(QStringLiteral("href=\"#login\"")));
    EXPECT_TRUE(retrieval.contains(QStringLiteral("href=\"#register\"")));
    // The targets with a small "stocks" and a capital "SITE" show that letter case does not matter
    // in these paths.
    const struct {
        QByteArray target;
        QString caption;
    } pages[] = {
        {"/Site/Contest/Main", QStringLiteral("炒股大赛")},   {"/Site/Contest/stocks", QStringLiteral("大赛牛股")},
        {"/Site/Contest/Traders", QStringLiteral("大赛牛人")}, {"/SITE/contest/Teams", QStringLiteral("三人行")},
        {"/Site/Service/Kefu", QStringLiteral("我的客服")},
    };
    for (const auto& p : pages)
        EXPECT_TRUE(page(p.target).contains(QStringLiteral("<title>[模拟]%1</title>").arg(p.caption)))
            << p.target.constData();
}

TEST_F(SitePagesTest, PathsOfPagesArePlainNames)
{
    for (const QByteArray target : {"/Site/Ad/a%20b", "/Site/Ad/..", "/Site/Ad/%2E%2E", "/Site/Ad/a*b", "/Site/Ad/"})
        page(target, "HTTP/1.1 404 Not Found");
    // Encoded slashes do not smuggle a longer path past the check on names, whereas the encoded
    // backslashes of the next request part the folders and the page is served.
    page("/Site/Ad/..%2F..%2Fsecret", "HTTP/1.1 404 Not Found");
    page("/Site%5CAd%5CBackslashed");
}

TEST_F(SitePagesTest, NoTicketOrTokenReachesTheLog)
{
    // Capturing begins before this test's own server is started, so lines from its start are
    // searched too. The fixture's server is not used here; the login needs one configured with
    // external rights.
    const testsupport::LogCapture log("dataserver");
    TestServer site([](ServerConfig& config) { config.accountSite.externalRights = testRights(); });
    const SiteLoginAnswer answer = siteLoginAnswer(siteLoginPage(site.httpPort(), 1, Machine));
    httpGet(site.httpPort(), "/Site/OtherLogin/Done?http://ktlv.login/?uin=" + answer.uin.toLatin1() + "&ticket="
                                 + answer.ticket.toLatin1() + "&access_token=" + answer.accessToken.toLatin1());
    // Here the ticket is part of the path and not only of the query, so a log line that names an
    // unknown path would give it away.
    httpGet(site.httpPort(),
            "/Site/Missing/" + answer.ticket.toLatin1() + "?access_token=" + answer.accessToken.toLatin1());

    RawClient client(site.port());
    // The external account logs in under its uin with three asterisks in front, and the ticket
    // from the page goes along with it.
    qpl::TDFieldSet request = loginRequest(QStringLiteral("***") + answer.uin, answer.ticket);
    const qpl::TDFieldSet reply = client.ask(QStringLiteral("LOGIN"), 10012, request, 0);
    ASSERT_EQ(reply.GetUInt32("ErrorCode"), 0u);
    // The same request a second time is refused with 0x80006, as a ticket is good for one login.
    // The refusal is also a path whose logging must not show the ticket.
    EXPECT_EQ(client.ask(QStringLiteral("LOGIN"), 10012, request, 0).GetUInt32("ErrorCode"), 0x80006u);
    // Waiting for the line about the successful login keeps the search below from passing merely
    // because the log has not been written yet.
    ASSERT_TRUE(log.waitFor(QStringLiteral("logged in on session")));

    for (const QString& secret : {answer.ticket, answer.accessToken, reply.GetAscii("Ticket")})
        EXPECT_EQ(log.count(secret), 0) << log.lines().join(u'\n').toStdString();
}

namespace {

// The addresses the terminal ships below the local server's base, as the
// server's paths: every value of a settings text that starts with its
// recorded HttpBase, less a trailing ",height,width". Folder bases (ending
// "/") name no page of their own.
QList<QByteArray> shippedPagePaths(const QString& text)
{
    static const QRegularExpression recordedBase(QStringLiteral("^HttpBase=(\\S+)"), QRegularExpression::MultilineOption);
    const QString base = recordedBase.match(text).captured(1);
    // The key part admits no semicolon or bracket, which leaves out comment lines and section
    // headings. The value stops at a comma or blank, so the window size behind an address falls
    // away.
    static const QRegularExpression address(QStringLiteral("^[^=;\\[\\n]+=(http[^,\\s]*)"), QRegularExpression::MultilineOption);
    QList<QByteArray> paths;
    for (auto found = address.globalMatch(text); found.hasNext();) {
        const QString value = found.next().captured(1);
        if (!base.isEmpty() && value.startsWith(base) && value != base && !value.endsWith(u'/'))
            paths << "/" + value.mid(base.size()).toUtf8();
    }
    return paths;
}

}  // namespace

TEST_F(SitePagesTest, EveryPageTheTerminalShipsAnAddressOfIsServed)
{
    QFile webInfo(QStringLiteral(TERMINAL_DEFAULT_SOURCES "/WebInfo.txt"));
    ASSERT_TRUE(webInfo.open(QIODevice::ReadOnly));
    const QList<QByteArray> pages = shippedPagePaths(QString::fromUtf8(webInfo.readAll()));
    // Without a lower bound, a text that yields no addresses would let the loop pass without
    // asking for a page.
    EXPECT_GE(pages.size(), 8);
    for (const QByteArray& path : pages)
        page(path);
    // The archives are not HTML, so they are fetched directly; page() would fail them on their
    // content type. The hash entries of the same text do not begin with http and are not picked
    // up.
    const QList<QByteArray> skins = shippedPagePaths(QString::fromUtf8(skinInfoFile()));
    EXPECT_EQ(skins.size(), 3);
    for (const QByteArray& path : skins)
        EXPECT_EQ(httpGet(server.httpPort(), path).statusLine, "HTTP/1.1 200 OK") << path.constData();
}
