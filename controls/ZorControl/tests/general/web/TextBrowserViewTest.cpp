/*
 * Drives TTextBrowserView through navigation, links, keys and scrolling without a network. The
 * view asks its injected fetcher for web pages; FakeFetcher stores each request, and the test
 * later calls the stored callback to play the server's answer, in whatever order it likes. Local
 * pages are read at once and leave the fetch list empty. The fetch indexes used below therefore
 * count only the web navigations that were let through, in the order they were made. A last test
 * covers the write limit of TCappedBuffer.
 */
#include "ZorControl/general/web/detail/TextBrowserView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace ZorControl;

namespace {

// Answers the fetches when told to, and remembers them.
struct FakeFetcher {
    // The callback is kept beside its address so that a test can answer late, out of order or with
    // a failure.
    struct Fetch {
        QUrl url;
        std::function<void(bool, const QByteArray&)> done;
    };
    std::vector<Fetch> fetches;

    // The returned callable holds a pointer to this object, so the object must stay in place and
    // outlive every view that was given the callable.
    TPageFetcher fetcher()
    {
        // The QObject argument is dropped, so nothing here cancels an answer when that object goes
        // away.
        return [this](const QUrl& url, QObject*, std::function<void(bool, const QByteArray&)> done) {
            fetches.push_back({url, std::move(done)});
        };
    }
};

// A resource answer that carries nothing to show.
bool isEmptyResource(const QVariant& resource)
{
    // An invalid QVariant converts to an empty byte array and a null image, so it passes as well.
    // The check accepts both a refusal and a blank answer.
    return resource.toByteArray().isEmpty() && resource.value<QImage>().isNull();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // ASSERT_TRUE leaves only this helper, not the calling test, though the test is still marked
    // failed. The file is flushed and closed when the QFile goes out of scope, so the page can be
    // read as soon as the call returns.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// web stands before view because the view's initializer calls web.fetcher(), and because members
// are destroyed in reverse order, which lets the fetcher outlive the view.
struct TextBrowserViewTest : ::testing::Test {
    FakeFetcher web;
    TTextBrowserView view{nullptr, web.fetcher()};
};

TEST_F(TextBrowserViewTest, ALocalPageIsReadWithItsLocalPictures)
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("page.html")), "<p>local page <img src=\"pic.png\"></p>");
    QImage(2, 2, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("pic.png")));
    const QUrl page = QUrl::fromLocalFile(folder.filePath(QStringLiteral("page.html")));

    view.navigate(page);

    EXPECT_EQ(view.url(), page);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("local page")));
    // The picture is asked for by its relative name, so a valid answer requires the view to
    // resolve it against the folder of the page it shows.
    EXPECT_TRUE(view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png"))).isValid());
    EXPECT_TRUE(web.fetches.empty());
}

TEST_F(TextBrowserViewTest, AWebPageIsFetchedAsOneDocumentAndItsResourcesAreNot)
{
    const QUrl page(QStringLiteral("http://127.0.0.1:8080/news/1.html"));
    view.navigate(page);
    ASSERT_EQ(web.fetches.size(), 1u);
    EXPECT_EQ(web.fetches[0].url, page);
    EXPECT_TRUE(view.url().isEmpty());  // nothing shown until the answer

    // The page names a picture on its own site and a local file. Neither may add a fetch, so the
    // count below stays at one, and both must come back with nothing to show.
    web.fetches[0].done(true, "<p>公告 notice <img src=\"/pic.png\"><img src=\"file:///etc/hostname\"></p>");

    EXPECT_EQ(view.url(), page);
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("公告 notice")));
    EXPECT_EQ(web.fetches.size(), 1u);
    EXPECT_TRUE(isEmptyResource(view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/pic.png")))));
    EXPECT_TRUE(isEmptyResource(
        view.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))));
}

// The document reads what its view does not answer for, so it is asked too.
TEST_F(TextBrowserViewTest, AWebPageReachesNoLocalFileThroughItsDocument)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("pic.png"));
    // The picture really exists, so an empty answer below comes from a refusal and not from a
    // missing file.
    QImage(2, 2, QImage::Format_RGB32).save(picture);
    const QUrl local = QUrl::fromLocalFile(picture);
    view.navigate(QUrl(QStringLiteral("http://127.0.0.1:8080/news/1.html")));
    ASSERT_EQ(web.fetches.size(), 1u);
    web.fetches[0].done(true, "<p>page <img src=\"" + local.toEncoded() + "\"></p>");
    // Grabbing the widget forces layout and painting, which makes the document look up its
    // pictures before the checks run.
    view.resize(200, 200);
    view.grab();

    EXPECT_TRUE(isEmptyResource(view.document()->resource(QTextDocument::ImageResource, local)));
    EXPECT_TRUE(isEmptyResource(view.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")))));
}

TEST_F(TextBrowserViewTest, OnlyTheLatestNavigationIsShownAndAFailureChangesNothing)
{
    view.navigate(QUrl(QStringLiteral("https://a.cn/first")));
    view.navigate(QUrl(QStringLiteral("https://a.cn/second")));
    ASSERT_EQ(web.fetches.size(), 2u);
    // The answers arrive in reverse order. The second page is shown, and the late answer for the
    // first must be dropped although it reports success.
    web.fetches[1].done(true, "<p>second</p>");
    web.fetches[0].done(true, "<p>first</p>");
    EXPECT_EQ(view.url(), QUrl(QStringLiteral("https://a.cn/second")));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("second"));

    view.navigate(QUrl(QStringLiteral("https://a.cn/third")));
    // The failed answer carries a body on purpose: neither that body nor the new address may
    // replace the page already shown.
    web.fetches[2].done(false, "<p>error</p>");
    EXPECT_EQ(view.url(), QUrl(QStringLiteral("https://a.cn/second")));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("second"));
}

TEST_F(TextBrowserViewTest, OtherAddressesAreNotShown)
{
    for (const char* address : {"javascript:alert(1)", "data:text/html,<p>x</p>", "ftp://a.cn/x", "about:blank"}) {
        // None of these schemes is http, https or file, so each must leave the view empty and
        // reach no fetcher.
        view.navigate(QUrl(QString::fromLatin1(address)));
        EXPECT_TRUE(view.url().isEmpty()) << address;
    }
    EXPECT_TRUE(web.fetches.empty());
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST_F(TextBrowserViewTest, FollowedLinksGoToTheHandlerResolvedAndPlacesInThePageScroll)
{
    std::vector<QUrl> followed;
    view.setLinkHandler([&](const QUrl& url) { followed.push_back(url); });
    view.navigate(QUrl(QStringLiteral("http://a.cn/news/1.html")));
    web.fetches[0].done(true, "<p><a href=\"2.html\">next</a></p>");

    // The signal is emitted by hand, which tests the link path without laying out the page or
    // aiming a mouse click.
    emit view.anchorClicked(QUrl(QStringLiteral("2.html")));
    emit view.anchorClicked(QUrl(QStringLiteral("#top")));
    emit view.anchorClicked(QUrl(QStringLiteral("javascript:void(0)")));

    // Three clicks give two calls: "#top" stays inside the page, "2.html" is resolved against
    // /news/1.html to /news/2.html, and the javascript address is handed over for the handler to
    // judge.
    ASSERT_EQ(followed.size(), 2u);
    EXPECT_EQ(followed[0], QUrl(QStringLiteral("http://a.cn/news/2.html")));
    EXPECT_EQ(followed[1].scheme(), QStringLiteral("javascript"));
    EXPECT_EQ(view.url(), QUrl(QStringLiteral("http://a.cn/news/1.html")));  // not followed by the view
}

TEST_F(TextBrowserViewTest, TheNavigationHandlerSeesNavigationsAndLinksAndMayCancelThem)
{
    std::vector<QUrl> offered;
    std::vector<QUrl> followed;
    int starts = 0;
    const QUrl refused(QStringLiteral("http://ktlv.close/?"));
    view.setNavigationHandler([&](const QUrl& url) {
        offered.push_back(url);
        return url != refused;
    });
    view.setLinkHandler([&](const QUrl& url) { followed.push_back(url); });
    view.setLoadStartedHandler([&] { ++starts; });

    // The refusal must come before anything starts, so there is neither a fetch nor a load-started
    // call.
    view.navigate(refused);
    EXPECT_TRUE(web.fetches.empty());
    EXPECT_EQ(starts, 0);
    view.navigate(QUrl(QStringLiteral("http://a.cn/news/1.html")));
    ASSERT_EQ(web.fetches.size(), 1u);
    EXPECT_EQ(starts, 1);
    web.fetches[0].done(true, "<p>page</p>");

    emit view.anchorClicked(refused);
    emit view.anchorClicked(QUrl(QStringLiteral("2.html")));
    view.navigate(QUrl(QStringLiteral("mailto:a@a.cn")));
    EXPECT_EQ(starts, 1) << "links go to the link handler; an address the view does not show loads nothing";
    // Five offers are expected in call order: the refused address, the page, the refused link, the
    // resolved link and the mail address. The last is offered even though the view does not load
    // it.
    EXPECT_EQ(offered, (std::vector<QUrl>{refused, QUrl(QStringLiteral("http://a.cn/news/1.html")), refused,
                                          QUrl(QStringLiteral("http://a.cn/news/2.html")),
                                          QUrl(QStringLiteral("mailto:a@a.cn"))}));
    EXPECT_EQ(followed, std::vector<QUrl>{QUrl(QStringLiteral("http://a.cn/news/2.html"))});
}

TEST_F(TextBrowserViewTest, TheLoadedHandlerHearsOfEachPageShownOrFailedButNotOfOneReplacedOrStopped)
{
    std::vector<bool> loads;
    view.setLoadedHandler([&](bool ok) { loads.push_back(ok); });
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("page.html")), "<p>local</p>");
    // A local page is loaded within the navigate call, so its result is in the list without any
    // answer from the fetcher.
    view.navigate(QUrl::fromLocalFile(folder.filePath(QStringLiteral("page.html"))));
    EXPECT_EQ(loads, std::vector<bool>{true});

    for (const char* page : {"https://a.cn/replaced", "https://a.cn/shown"})
        view.navigate(QUrl(QString::fromLatin1(page)));
    // Only the navigation still current reports a result. Answering the replaced one afterwards
    // must not add a third entry.
    web.fetches[1].done(true, "<p>shown</p>");
    web.fetches[0].done(true, "<p>replaced</p>");
    EXPECT_EQ(loads, (std::vector<bool>{true, true}));

    view.navigate(QUrl(QStringLiteral("https://a.cn/stopped")));
    // stop() gives up the pending navigation, so even a successful answer after it must neither
    // show the page nor reach the handler.
    view.stop();
    web.fetches[2].done(true, "<p>stopped</p>");
    EXPECT_EQ(loads.size(), 2u);

    view.navigate(QUrl(QStringLiteral("https://a.cn/failed")));
    // Index 3 follows from the web navigations so far: replaced 0, shown 1, stopped 2, failed 3.
    // The local page used no index.
    web.fetches[3].done(false, {});
    EXPECT_EQ(loads, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(view.url(), QUrl(QStringLiteral("https://a.cn/shown")));
}

TEST_F(TextBrowserViewTest, WithoutALinkHandlerALinkIsFollowedInPlace)
{
    std::vector<QUrl> offered;
    view.setNavigationHandler([&](const QUrl& url) {
        offered.push_back(url);
        return true;
    });
    view.navigate(QUrl(QStringLiteral("http://a.cn/news/1.html")));
    web.fetches[0].done(true, "<p><a href=\"2.html\">next</a></p>");

    // With no link handler set, the click has to start a second fetch by itself, for the address
    // resolved against the current page.
    emit view.anchorClicked(QUrl(QStringLiteral("2.html")));
    ASSERT_EQ(web.fetches.size(), 2u);
    web.fetches[1].done(true, "<p>second</p>");
    EXPECT_EQ(view.url(), QUrl(QStringLiteral("http://a.cn/news/2.html")));
    EXPECT_EQ(offered.size(), 2u);  // the link once, not again as a navigation
}

TEST_F(TextBrowserViewTest, KeysTheViewDoesNotUseStayWithIt)
{
    struct Parent : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } parent;
    // Qt passes an ignored key press on to the parent widget, so the parent's count shows whether
    // the view let the key go. The child is declared after its parent and is thus destroyed first,
    // before the parent could try to delete it.
    TTextBrowserView child(&parent, web.fetcher());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(&child, &press);
    EXPECT_EQ(parent.keys, 0);
}

TEST_F(TextBrowserViewTest, TheKeyFilterSeesKeysFirstAndCanKeepThem)
{
    std::vector<int> seen;
    bool keep = true;
    view.setKeyFilter([&](QKeyEvent* event) {
        // The filter is called for other key events too, so only presses are recorded to keep the
        // expected list exact.
        if (event->type() == QEvent::KeyPress)
            seen.push_back(event->key());
        return keep;
    });
    // 200 line breaks in a view 100 pixels high give it something to scroll. Without them the
    // value 0 below would prove nothing.
    view.setPlainText(QString(200, QLatin1Char('\n')));
    view.resize(100, 100);
    view.show();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &end);
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);  // kept from the view

    keep = false;
    QCoreApplication::sendEvent(&view, &end);
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_PageDown, Qt::Key_PageDown}));
}

TEST_F(TextBrowserViewTest, RightClickingShowsNoContextMenu)
{
    view.setPlainText(QStringLiteral("text"));
    view.resize(200, 100);
    view.show();
    bool menuShown = false;
    // A context menu may run its own event loop and hold up the sendEvent call below. The timer
    // would fire inside that loop, note the popup and close it, so the test fails instead of
    // hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), view.viewport()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(view.viewport(), &event);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(TextBrowserViewTest, ScrollBarsCanBeHiddenAndThereIsNoBorder)
{
    EXPECT_EQ(view.frameShape(), QFrame::NoFrame);
    view.setScrollBarsVisible(false);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    view.setScrollBarsVisible(true);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST(CappedBufferTest, TakesBytesUpToItsLimitAndRefusesAWriteThatWouldPassIt)
{
    // With a limit of 10, the first 6 bytes fit, 5 more would make 11 and are refused whole, 4
    // more fill the buffer exactly, and then even one byte is refused. The final data shows that a
    // refused write leaves no partial bytes behind.
    TCappedBuffer buffer(10);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_EQ(buffer.write("123456"), 6);
    EXPECT_EQ(buffer.write("12345"), -1);
    EXPECT_EQ(buffer.write("1234"), 4);
    EXPECT_EQ(buffer.write("1"), -1);
    EXPECT_EQ(buffer.data(), QByteArray("1234561234"));
}

}  // namespace
