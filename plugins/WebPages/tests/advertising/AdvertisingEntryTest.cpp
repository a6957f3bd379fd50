// Entering the docked advertising page and the pop-up windows with an
// advertising parameter.
#include "WebPagesFakes.h"

#include "WebPages/package/WebPagesAddrPlugInUnit.h"

#include <gtest/gtest.h>

namespace WebPages {
namespace {

using ZorControl::TPageClick;

// The tests that use this template compare the address only up to skey=, as the key after it is
// computed.
const QString Template = QStringLiteral("http://127.0.0.1:9101/site/ad/gg01?adid=1&uin=%uin%&skey=%key%");
const QString Binding = QStringLiteral("&login_type=3&access_token=T0K");

// Builds the six fields split by semicolons: kind, close flag, title, width, height and address
// template. The three values go in with a single arg call, so a percent sign inside the template
// is not taken for another place marker.
QString param(const QString& kind, const QString& closeFlag = QStringLiteral("0"),
              const QString& addressTemplate = Template)
{
    return QStringLiteral("%1;%2;岳通资讯;175;200;%3").arg(kind, closeFlag, addressTemplate);
}

// Logs in before each test, so the login type 3 and the token T0K are already cached when an
// address is entered. The two items are members of this class and are destroyed before the base
// fixture, so the windows that the pop-up item frees go while the members of that fixture still
// exist.
class AdvertisingEntryTest : public webpagesfakes::WebPagesFixture {
protected:
    void SetUp() override
    {
        WebPagesFixture::SetUp();
        // The corner window is placed from this rectangle: its right edge is at 900 and its bottom
        // edge at 650.
        host->mainForm->setGeometry(100, 50, 800, 600);
        logIn(QStringLiteral("3"), QStringLiteral("T0K"));
    }

    QString lastAddress() const { return views.back()->record()->navigated.last().toString(); }

    TMarketAdvertisingDCAddrItem windows;
    TMarketAdvertisingTCAddrItem docked;
};

// The binding is the one the login service cached at the login.
TEST_F(AdvertisingEntryTest, EachPopUpKindShowsItsWindowWithTheLoginBinding)
{
    // These values change after the login; the addresses must still end with 3 and T0K, which
    // shows that the cached pair is used.
    drive->loginType = QStringLiteral("9");
    drive->accessToken = QStringLiteral("NEW");
    // Kind 2 adds modality to the plain window of kind 1, kind 3 drops the frame, and kind 4 does
    // both. An unknown or empty kind still makes and navigates a window but leaves it hidden.
    const struct {
        const char* kind;
        bool shown;
        bool modal;
        bool frameless;
    } cases[] = {
        {"1", true, false, false}, {"2", true, true, false}, {"3", true, false, true},
        {"4", true, true, true},   {"7", false, false, false}, {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const TFmAdvertisingDC* before = FmAdvertisingDC;
        windows.EnterAddress(param(QString::fromUtf8(c.kind), QStringLiteral("1")));
        // A replaced window is deleted later and not at once, so the pending deletions are run
        // before the new state is checked.
        deleteClosedWindows();
        ASSERT_TRUE(FmAdvertisingDC);
        EXPECT_NE(FmAdvertisingDC.data(), before) << "a new window for each entering";
        EXPECT_TRUE(windows.GetIsWorkState());
        EXPECT_FALSE(FmAdvertisingDC->IsSlideIn());
        EXPECT_EQ(FmAdvertisingDC->isVisible(), c.shown);
        EXPECT_EQ(FmAdvertisingDC->isModal(), c.modal);
        EXPECT_EQ(FmAdvertisingDC->windowFlags().testFlag(Qt::FramelessWindowHint), c.frameless);
        EXPECT_EQ(FmAdvertisingDC->windowTitle(), "岳通资讯");
        EXPECT_EQ(FmAdvertisingDC->size(), QSize(175, 200));
        EXPECT_EQ(FmAdvertisingDC->CloseFlag(), "1");
        EXPECT_TRUE(lastAddress().startsWith(QStringLiteral("http://127.0.0.1:9101/site/ad/gg01?adid=1&uin=0&skey=")));
        EXPECT_TRUE(lastAddress().endsWith(Binding));
    }
    EXPECT_TRUE(openedOutside.isEmpty());
    // Six cases make six windows. The last one is still alive here, so five have gone and each of
    // them asked for one close.
    EXPECT_EQ(addresses->closes, int(std::size(cases)) - 1) << "each replaced window had the close flag 1";
    EXPECT_FALSE(ZorPlugInterface::DMLoginSrv()->GetIsKeyNotice()) << "the cached-values mode is restored";
}

// The window object is made but stays hidden, and the address goes to the outside opener. It is
// still filled and may carry the key; only the login type and the token are left out.
TEST_F(AdvertisingEntryTest, KindFiveOpensTheAddressOutsideWithoutTheLoginBinding)
{
    windows.EnterAddress(param(QStringLiteral("5")));
    ASSERT_TRUE(FmAdvertisingDC);
    EXPECT_FALSE(FmAdvertisingDC->isVisible());
    ASSERT_EQ(openedOutside.size(), 1);
    EXPECT_FALSE(openedOutside[0].contains(QStringLiteral("login_type")));
    EXPECT_TRUE(openedOutside[0].startsWith(QStringLiteral("http://127.0.0.1:9101/site/ad/gg01?adid=1&uin=0&skey=")));
}

TEST_F(AdvertisingEntryTest, APopUpPageOfAnotherHostOverHttpGetsNoSecrets)
{
    windows.EnterAddress(param(QStringLiteral("1"), QStringLiteral("0"),
                               QStringLiteral("http://ads.example.com/a?u=%uin%&skey=%key%")));
    // The uin is filled as usual, while the key stays empty and no login type follows.
    EXPECT_EQ(lastAddress(), QStringLiteral("http://ads.example.com/a?u=0&skey="));
}

TEST_F(AdvertisingEntryTest, TheCornerWindowSlidesInOnceAndLaterEnteringsOnlyNavigateIt)
{
    windows.EnterAddress(param(QStringLiteral("6")));
    ASSERT_TRUE(FmDianziKefuDC);
    TFmAdvertisingDC* corner = FmDianziKefuDC;
    EXPECT_FALSE(FmAdvertisingDC) << "the corner window is not the pop-up window";
    EXPECT_FALSE(windows.GetIsWorkState());
    EXPECT_TRUE(corner->IsSlideIn());
    EXPECT_TRUE(corner->isVisible());
    // Left at the main window's right edge, top 50 above its bottom edge less the window's height.
    EXPECT_EQ(corner->pos(), QPoint(100 + 800, 50 + 600 - 200 - 50));
    EXPECT_FALSE(lastAddress().contains(QStringLiteral("login_type")));

    // The window is moved away from its corner so that a second entering which placed it again
    // would be noticed.
    corner->move(10, 10);
    windows.EnterAddress(param(QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("http://127.0.0.1:9101/kefu")));
    EXPECT_EQ(FmDianziKefuDC.data(), corner);
    EXPECT_EQ(corner->pos(), QPoint(10, 10));
    EXPECT_EQ(views.size(), 1u);
    EXPECT_EQ(lastAddress(), QStringLiteral("http://127.0.0.1:9101/kefu"));

    // Closing deletes the window once the pending deletions run, which turns the global pointer
    // null; the next entering then makes a new window and places it at the corner again.
    corner->close();
    deleteClosedWindows();
    EXPECT_FALSE(FmDianziKefuDC);
    windows.EnterAddress(param(QStringLiteral("6")));
    ASSERT_TRUE(FmDianziKefuDC);
    EXPECT_EQ(views.size(), 2u) << "a closed corner window is made anew";
    // The place follows from the main window: 100 + 800 = 900 across, and 50 + 600 - 200 - 50 =
    // 400 down.
    EXPECT_EQ(FmDianziKefuDC->pos(), QPoint(900, 400));
}

// Both parameters stop after the height, so the address is missing. The items must refuse them
// before a window, a frame or a web view is made.
TEST_F(AdvertisingEntryTest, ParametersWithoutSixFieldsAreIgnored)
{
    windows.EnterAddress(QStringLiteral("1;0;岳通资讯;175;200"));
    docked.EnterAddress(QStringLiteral("0;0;岳通资讯;175;200"));
    EXPECT_FALSE(FmAdvertisingDC);
    EXPECT_FALSE(FrmAdvertisingTC);
    EXPECT_TRUE(views.empty());
}

TEST_F(AdvertisingEntryTest, TheDockedPageShowsInThePageAreaUntilItIsLeft)
{
    docked.EnterAddress(param(QStringLiteral("0")));
    ASSERT_TRUE(FrmAdvertisingTC);
    EXPECT_TRUE(docked.GetIsWorkState());
    EXPECT_EQ(host->shownFrames, QList<QWidget*>({FrmAdvertisingTC.data()}));
    EXPECT_TRUE(lastAddress().startsWith(QStringLiteral("http://127.0.0.1:9101/site/ad/gg01?adid=1&uin=0&skey=")));
    // The docked page gets the key but not the login type and token that the pop-up kinds 1 to 4
    // receive.
    EXPECT_FALSE(lastAddress().contains(QStringLiteral("login_type")));

    docked.EnterAddress(param(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("http://127.0.0.1:9101/b")));
    EXPECT_EQ(views.size(), 1u) << "the frame is kept";
    EXPECT_EQ(lastAddress(), QStringLiteral("http://127.0.0.1:9101/b"));

    // The record is shared with the view, so holding it here lets the stop be counted after
    // LeaveAddress has removed the frame.
    const std::shared_ptr<FakeWebView::Record> record = views.back()->record();
    docked.LeaveAddress();
    EXPECT_FALSE(docked.GetIsWorkState());
    EXPECT_EQ(record->stops, 1);
}

TEST_F(AdvertisingEntryTest, TheDockedPagesCloseadLinkClosesTheAdvertising)
{
    docked.EnterAddress(param(QStringLiteral("0")));
    FakeWebView& page = *views.back();
    // The docked page closes on a link whose address ends in #closead. A button named closead,
    // which closes a pop-up window, has no effect here.
    const TPageClick closeLink{
        QStringLiteral("a"), QString(), QString(), QStringLiteral("http://127.0.0.1:9101/a#closead"), {}};
    page.click(closeLink);
    EXPECT_EQ(addresses->closes, 0) << "no page loaded yet";
    page.load(QUrl(QStringLiteral("http://127.0.0.1:9101/a")));
    // The second argument marks a navigation inside a frame of the page; it must not count as
    // leaving the page, or the closing link would stop working.
    page.offer(QUrl(QStringLiteral("http://127.0.0.1:9101/frame")), true);
    page.click({QStringLiteral("a"), QString(), QString(), QStringLiteral("http://127.0.0.1:9101/more"), {}});
    page.click({QStringLiteral("button"), QStringLiteral("closead"), QStringLiteral("button"), QString(), {}});
    EXPECT_EQ(addresses->closes, 0);
    page.click(closeLink);
    EXPECT_EQ(addresses->closes, 1) << "a frame of the page leaves the page shown";

    // From this offer until the next page has loaded, clicks are ignored, so the count stays at 1.
    page.offer(QUrl(QStringLiteral("http://127.0.0.1:9101/b")));
    page.click(closeLink);
    EXPECT_EQ(addresses->closes, 1) << "the next page is on its way";
}

TEST_F(AdvertisingEntryTest, OnlyHttpAndHttpsAddressesAreOpenedOutside)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:9101/a", true}, {"https://ads.example.com/a", true},
        {"file:///etc/passwd", false},     {"javascript:alert(1)", false}, {"ftp://127.0.0.1/a", false},
    };
    for (const auto& [address, opened] : cases) {
        SCOPED_TRACE(address);
        openedOutside.clear();
        // Kind 5 makes the docked item hand the address to the outside opener, so no frame is
        // created, whether the address is accepted or refused.
        docked.EnterAddress(param(QStringLiteral("5"), QStringLiteral("0"), QString::fromUtf8(address)));
        EXPECT_EQ(openedOutside.size(), opened ? 1 : 0);
    }
    // The log is not cleared between the cases, so it holds one line for each of the three refused
    // schemes.
    EXPECT_EQ(debugLines().filter(QStringLiteral("not opened outside")).size(), 3);
    EXPECT_FALSE(FrmAdvertisingTC);
}

TEST_F(AdvertisingEntryTest, OtherDockedKindsDoNothing)
{
    // Kind 1 belongs to the pop-up windows; the docked item reacts to kinds 0 and 5 in these tests
    // and must leave this one alone.
    docked.EnterAddress(param(QStringLiteral("1")));
    EXPECT_FALSE(FrmAdvertisingTC);
    EXPECT_TRUE(openedOutside.isEmpty());
}

}  // namespace
}  // namespace WebPages
