// The pop-up advertising window in the browser engine, showing the data
// server's advertising page: its buttons sign a phone number up with the
// server and close the window, its links bind an external account.
#include "WebPagesFakes.h"

#include "EnginePage.h"
#include "TestServer.h"

#include "WebPages/package/WebPagesAddrPlugInUnit.h"

#include "qpl/Control.h"

#include <QUrlQuery>

#include <optional>

#include <gtest/gtest.h>

namespace WebPages {
namespace {

const bool webEnginePrepared = testsupport::PrepareWebEngineTests();

// The browser engine starts with the first page.
constexpr std::chrono::milliseconds Patience = 2 * dataserver::test::Patience;

class AdvertisingWebEngineTest : public webpagesfakes::WebPagesFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEnginePrepared);
        // The allowed hosts of WebInfo.txt are the loopback host's.
        WebPagesFixture::SetUp();
        ZorWebEngine::InstallWebEngineViews();
        host->mainForm->setGeometry(0, 0, 800, 600);
        testsupport::writeFile(folder("cfg/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_.port()).toUtf8());
        control_.SetAppFootPath(folder("app"));
        control_.SetLogFullPath(folder("log"));
        control_.SetCfgFullPath(folder("cfg"));
        control_.SetActive(true);
    }

    void TearDown() override
    {
        WebPagesFixture::TearDown();
        control_.SetActive(false);
    }

    QString folder(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }
    QUrl site(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.httpPort()).arg(path));
    }

    // Enters "广告管理弹出窗" with a window of kind 1 that shows the server's
    // advertising page; the page of the window when it shows.
    std::optional<testsupport::EnginePage> enterPopUp()
    {
        windows.EnterAddress(QStringLiteral("1;0;广告;640;480;") + site(QStringLiteral("Site/Ad/gg01")).toString()
                             + QStringLiteral("?adid=1&uin=%uin%&skey=%key%"));
        if (!FmAdvertisingDC || !FmAdvertisingDC->isVisible())
            return std::nullopt;
        return testsupport::EnginePage(*FmAdvertisingDC, Patience);
    }

    QUrl shownUrl() const { return FmAdvertisingDC->WebBrowserAdvertising->View().url(); }

    dataserver::test::TestServer server_;
    qpl::TQPLOSGIControl control_;
    TMarketAdvertisingDCAddrItem windows;
};

}  // namespace

// A new phone number is signed up, the same one again is refused as taken:
// the page lands on its result page with the server's code each time, and its
// close button closes the window.
TEST_F(AdvertisingWebEngineTest, TheRegisterButtonSignsUpAndThePageLandsOnTheResultWithTheCode)
{
    const QString phone = QStringLiteral("13912345678");
    for (const int code : {0, 1376269}) {
        SCOPED_TRACE(code);
        const std::optional<testsupport::EnginePage> page = enterPopUp();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->type(QStringLiteral("mobile"), phone));
        ASSERT_TRUE(page->click(QStringLiteral("register")));
        const QUrl result = site(QStringLiteral("Site/Ad/Result?ErrorCode=%1").arg(code));
        EXPECT_TRUE(testsupport::waitUntil([&] { return shownUrl() == result; }, Patience)) << shownUrl().toString().toStdString();
        EXPECT_EQ(FmAdvertisingDC->PhoneText(), phone);

        ASSERT_TRUE(page->click(QStringLiteral("closead")));
        EXPECT_TRUE(testsupport::waitUntil([&] { return !FmAdvertisingDC->isVisible(); }, Patience));
        deleteClosedWindows();
        EXPECT_FALSE(FmAdvertisingDC) << "the window goes when it closes";
    }
}

// The bind link stores the page's token and login type for the next login;
// the unbind link clears the token. The page stays.
TEST_F(AdvertisingWebEngineTest, TheBindLinksStoreTheTokenAndTheLoginType)
{
    const std::optional<testsupport::EnginePage> page = enterPopUp();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->click(QStringLiteral("bind")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved("Login_Type") == u"3"; }, Patience));
    const QUrl bind(page->run(QStringLiteral("document.getElementById('bind').getAttribute('href')")).toString());
    const QString token = QUrlQuery(bind).queryItemValue(QStringLiteral("access_token"));
    EXPECT_EQ(token.size(), 32);
    EXPECT_EQ(saved("Access_Token"), token);

    ASSERT_TRUE(page->click(QStringLiteral("unbind")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved("Login_Type") == u"0"; }, Patience));
    EXPECT_EQ(saved("Access_Token"), QString());
    EXPECT_TRUE(shownUrl().path().endsWith(u"/site/ad/gg01")) << shownUrl().toString().toStdString();
}

}  // namespace WebPages
