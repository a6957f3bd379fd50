// The view on the browser engine, with pages from the data server started in
// the test's process.
#include "ZorWebEngine/WebEngine.h"
#include "ZorWebEngine/WebEngineView.h"
#include "ZorWebEngine/detail/ClickSink.h"

#include "EventWait.h"
#include "TestServer.h"

#include "ZorControl/general/web/WebBrowser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTcpServer>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ZorWebEngine;
using namespace Qt::StringLiterals;
using ZorControl::TPageClick;
using testsupport::waitUntil;

namespace {

// Before the test program's application object exists. The pages are the
// test's own: the engine runs without its sandbox whoever runs the tests, as a
// container may not allow one.
const bool webEnginePrepared = (qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1"), PrepareWebEngine(), true);

constexpr std::chrono::seconds Patience(60);

// Pages of the data server's HTTP port, written into its content folder.
class PageSite {
public:
    QUrl write(const QString& name, const QByteArray& html) const
    {
        // The folder web/ is also the path in the address, so pages written here can link to each
        // other by bare file name.
        server_->content().write(u"web/"_s + name, html);
        return url(name);
    }
    QUrl url(const QString& name) const
    {
        return QUrl(u"http://127.0.0.1:%1/web/%2"_s.arg(server_->httpPort()).arg(name));
    }

private:
    std::shared_ptr<dataserver::test::TestServer> server_ = server();

    static std::shared_ptr<dataserver::test::TestServer> server()
    {
        // Created on first use and shared by every PageSite until the process ends, so pages
        // written by one test are still served in the next.
        static const auto shared = std::make_shared<dataserver::test::TestServer>();
        return shared;
    }
};

// A block at the page's top left corner, 200 × 40 pixels, for the mouse to hit.
QByteArray atTopLeft(const QByteArray& element)
{
    return "<style>body{margin:0} #hit{position:absolute;left:0;top:0;width:200px;height:40px;display:block}</style>" +
           element;
}

// In the page widget's coordinates, inside the 200 × 40 block; the element given to atTopLeft must
// carry the id hit to be placed there.
const QPoint HitPoint(20, 20);

// The window around the view; it counts the keys that reach it.
struct KeyCountingWindow : QWidget {
    int keys = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// A page that records the keys it gets, each followed by a blank.
const QByteArray KeyRecordingPage =
    "<script>var keys = ''; document.addEventListener('keydown', e => keys += e.key + ' ');</script>";

// Shows a view in a small window and records what it reports. Each address the navigation handler
// is asked about goes into offered, refused ones included, and refused decides the answer by exact
// address. Each load that succeeds or fails adds one entry to loads; a stopped one adds none.
struct WebEngineViewTest : ::testing::Test {
    WebEngineViewTest()
    {
        EXPECT_TRUE(webEnginePrepared);
        window.resize(400, 300);
        view.resize(400, 300);
        view.setNavigationHandler([this](const QUrl& url) {
            offered.push_back(url);
            return !refused.contains(url);
        });
        view.setLoadedHandler([this](bool ok) { loads.push_back(ok); });
        window.show();
    }

    QWebEngineView& engine() { return *view.findChild<QWebEngineView*>(); }
    // Input has to be sent to this inner widget, where the engine takes it and where the view's
    // key filter is installed. It belongs to the page's renderer and may be null.
    QWidget* pageWidget() { return engine().focusProxy(); }

    // Navigates and waits for the page.
    bool show(const QUrl& url)
    {
        // Counts from the present size instead of clearing, so that tests can compare the whole
        // list of loads at their end.
        const size_t before = loads.size();
        view.navigate(url);
        return waitUntil([&] { return loads.size() > before; }, Patience) && loads.back() && view.url() == url;
    }
    // Runs a script in the page and waits for its answer.
    QVariant run(const QString& script)
    {
        // The answer arrives through a callback from the event loop, hence the wait. The script
        // runs in the page's own world, so it sees what the page's scripts see.
        QVariant result;
        bool done = false;
        engine().page()->runJavaScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; }, Patience)) << script.toStdString();
        return result;
    }
    void mouseClick(Qt::MouseButton button, QPoint at = HitPoint)
    {
        QWidget* target = pageWidget();
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(target, nullptr);
        // A press names its button as held down, while the release below holds none. The page
        // handles both later, so callers must wait for the effect.
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    bool offeredOnce(const QUrl& url) const { return std::ranges::count(offered, url) == 1; }

    // A page takes keys only some time after it has loaded: presses Shift
    // until the key-recording page has seen one, then clears its record.
    bool waitForPageKeys()
    {
        view.activateWindow();
        view.setFocus();
        const bool ready = waitUntil(
            [&] {
                QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
                QCoreApplication::sendEvent(pageWidget(), &shift);
                return !pageKeys().isEmpty();
            },
            Patience);
        run(u"keys = ''"_s);
        return ready;
    }
    QString pageKeys() { return run(u"keys"_s).toString(); }

    PageSite site;
    KeyCountingWindow window;
    // Owned by the window as its Qt child, so the window has to be declared first.
    TWebEngineView& view = *new TWebEngineView(&window);
    std::vector<QUrl> offered;
    QList<QUrl> refused;
    std::vector<bool> loads;
};

TEST_F(WebEngineViewTest, EveryRequestIsOfferedOnceInEveryFrameAndRefusedOnesGoNowhere)
{
    const QUrl frame = site.write(u"frame.html"_s, "<p>frame</p>");
    const QUrl page = site.write(u"page.html"_s, "<p>page</p><iframe src=\"frame.html\"></iframe>");
    int starts = 0;
    view.setLoadStartedHandler([&] { ++starts; });
    // Nothing is committed yet, so the history has no valid current item and the address is empty.
    EXPECT_TRUE(view.url().isEmpty());
    ASSERT_TRUE(show(page));
    EXPECT_TRUE(waitUntil([&] { return offeredOnce(frame); }, Patience));
    // navigate offers the address itself, and the typed request that follows is let through on the
    // ownLoads_ count. Offering it there as well would make this two.
    EXPECT_TRUE(offeredOnce(page));
    EXPECT_EQ(loads, std::vector<bool>{true});  // one page, whatever its frames
    EXPECT_EQ(starts, 1);

    // The page's own navigations, refused: the page stays and loads nothing.
    const QUrl command(u"http://ktlv.close/?a=1"_s);
    const QUrl subCommand(u"http://ktlv.open/?"_s);
    // The refusals must be in place before the scripts run, or the page would be left.
    refused << command << subCommand;
    run(u"location.href = '%1'"_s.arg(command.toString()));
    run(u"document.querySelector('iframe').src = '%1'"_s.arg(subCommand.toString()));
    EXPECT_TRUE(waitUntil([&] { return offeredOnce(command) && offeredOnce(subCommand); }, Patience));
    EXPECT_EQ(run(u"document.body.firstChild.textContent"_s).toString(), u"page"_s);
    EXPECT_EQ(view.url(), page);
    // The engine announces a start even for the refused top-level request; lastTopLevelAccepted_
    // is false by then, so the handler stays quiet and the count stays at 1.
    EXPECT_EQ(starts, 1) << "neither a refused request nor a frame's begins a page";

    // A refused navigate loads nothing either.
    const QUrl other = site.write(u"other.html"_s, "<p>other</p>");
    refused << other;
    view.navigate(other);
    // No wait is needed: navigate asks the handler before it returns, and on a refusal it starts
    // no load.
    EXPECT_TRUE(offeredOnce(other));
    ASSERT_TRUE(show(site.write(u"last.html"_s, "<p>last</p>")));
    // One entry each for page.html and last.html; the refused requests added none.
    EXPECT_EQ(loads, (std::vector<bool>{true, true}));
    EXPECT_EQ(starts, 2);
}

TEST_F(WebEngineViewTest, AFailedLoadIsReportedAndAStoppedOneIsNot)
{
    QTcpServer silent;  // takes the connection and never answers
    // Without a port given, the system picks a free one.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    bool connected = false;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { connected = true; });
    view.navigate(QUrl(u"http://127.0.0.1:%1/slow.html"_s.arg(silent.serverPort())));
    // The connection shows that the load is under way; stopping earlier might find nothing to
    // stop.
    ASSERT_TRUE(waitUntil([&] { return connected; }, Patience));
    view.stop();
    const QUrl page = site.write(u"after.html"_s, "<p>after</p>");
    ASSERT_TRUE(show(page));
    // The stopped load reaches the view as neither succeeded nor failed, so only after.html is
    // listed.
    EXPECT_EQ(loads, std::vector<bool>{true});

    silent.close();
    // A closed QTcpServer reports port 0, so this address names port 0 and not the earlier one.
    // The load cannot succeed, and loads gets a false after its first true.
    view.navigate(QUrl(u"http://127.0.0.1:%1/none.html"_s.arg(silent.serverPort())));
    ASSERT_TRUE(waitUntil([&] { return loads.size() == 2; }, Patience));
    EXPECT_FALSE(loads.back());
}

TEST_F(WebEngineViewTest, FollowedLinksGoToTheLinkHandlerOrAreFollowedInPlace)
{
    const QUrl target = site.write(u"target.html"_s, "<p>target</p>");
    const QUrl page = site.write(u"links.html"_s, atTopLeft("<a id=\"hit\" href=\"target.html\">link</a>"));
    std::vector<QUrl> followed;
    // With a handler set, a clicked link is first offered, then handed to the handler, and the
    // engine is told to refuse it. That is why the target is offered once and yet the view stays
    // on its page.
    view.setLinkHandler([&](const QUrl& url) { followed.push_back(url); });
    ASSERT_TRUE(show(page));
    mouseClick(Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !followed.empty(); }, Patience));
    EXPECT_EQ(followed, std::vector<QUrl>{target});
    EXPECT_TRUE(offeredOnce(target));
    EXPECT_EQ(view.url(), page);

    // Without a link handler the same click is accepted, and the engine follows it in place.
    view.setLinkHandler(nullptr);
    mouseClick(Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return view.url() == target; }, Patience));
    EXPECT_EQ(followed.size(), 1u);
}

TEST_F(WebEngineViewTest, NewWindowsOpenInTheViewThroughTheNavigationHandler)
{
    const QUrl opened = site.write(u"opened.html"_s, "<p>opened</p>");
    const QUrl blank = site.write(u"blank.html"_s, "<p>blank</p>");
    const QUrl page =
        site.write(u"windows.html"_s, atTopLeft("<a id=\"hit\" href=\"blank.html\" target=\"_blank\">new</a>"));
    std::vector<QUrl> followed;
    view.setLinkHandler([&](const QUrl& url) { followed.push_back(url); });
    ASSERT_TRUE(show(page));
    // A link with target _blank comes in as a new window request, not as a navigation of this
    // page. As the user started it, openNewWindow gives it to the link handler.
    mouseClick(Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !followed.empty(); }, Patience));
    EXPECT_EQ(followed, std::vector<QUrl>{blank});
    EXPECT_EQ(view.url(), page);

    view.setLinkHandler(nullptr);
    mouseClick(Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return view.url() == blank; }, Patience));
    // openNewWindow offers the address and then calls load, which counts it in ownLoads_, so the
    // request that results is not offered again.
    EXPECT_EQ(std::ranges::count(offered, blank), 2);  // once for each click

    refused << opened;
    run(u"window.open('opened.html')"_s);
    // The refusal must have happened before the list is cleared, or the first window.open could be
    // accepted as well.
    ASSERT_TRUE(waitUntil([&] { return offeredOnce(opened); }, Patience));
    refused.clear();
    run(u"window.open('opened.html')"_s);
    ASSERT_TRUE(waitUntil([&] { return view.url() == opened; }, Patience));
}

TEST_F(WebEngineViewTest, ClicksReportTheElementAndTheNamedValues)
{
    std::vector<TPageClick> clicks;
    // Set before the page is shown, because the script is injected when a document becomes ready.
    view.setClickSink({u"mobile"_s, u"adid"_s}, [&](const TPageClick& click) { clicks.push_back(click); });
    const QUrl page = site.write(
        u"form.html"_s, atTopLeft("<button id=\"hit\" name=\"register\" type=\"Submit\">sign up</button>"
                                  "<p><input name=\"mobile\" value=\"13812345678\"><input name=\"mobile\" value=\"2\">"
                                  "<a id=\"link\" href=\"Page.html?X=1\">link</a></p>"));
    ASSERT_TRUE(show(page));
    mouseClick(Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !clicks.empty(); }, Patience));
    EXPECT_EQ(clicks[0].tag, u"button"_s);
    EXPECT_EQ(clicks[0].name, u"register"_s);
    EXPECT_EQ(clicks[0].type, u"submit"_s);
    EXPECT_EQ(clicks[0].href, QString());
    // Two inputs are named mobile and the script takes the first. No element is named adid, so it
    // is absent from the map rather than empty.
    EXPECT_EQ(clicks[0].values, (QHash<QString, QString>{{u"mobile"_s, u"13812345678"_s}}));

    // The value as it stands at the click; a link's address as written.
    refused << site.url(u"Page.html?X=1"_s);
    // Refusing the link's address keeps this page loaded for the clicks that follow. Assigning the
    // value property leaves the value attribute at 13812345678, so the new number shows that the
    // property is what gets read.
    run(u"document.getElementsByName('mobile')[0].value = '13900000000'; document.getElementById('link').click()"_s);
    ASSERT_TRUE(waitUntil([&] { return clicks.size() == 2; }, Patience));
    EXPECT_EQ(clicks[1].tag, u"a"_s);
    EXPECT_EQ(clicks[1].href, u"Page.html?X=1"_s);
    EXPECT_EQ(clicks[1].values.value(u"mobile"_s), u"13900000000"_s);

    // A value longer than the sink takes drops the click; the longest one passes whole.
    for (const qsizetype length : {MaxClickTextLength + 1000, MaxClickTextLength}) {
        // The first pass sets 66536 characters; the script cuts them to 65537, still one too many,
        // and the sink drops the click. The second sets exactly 65536, which pass uncut.
        run(u"document.getElementsByName('mobile')[0].value = 'x'.repeat(%1); document.getElementById('link').click()"_s
                .arg(length));
    }
    // The oversized click was sent first, so once the good one arrives the other has had its turn.
    // Waiting for at least three and then demanding exactly three catches one that slipped
    // through.
    ASSERT_TRUE(waitUntil([&] { return clicks.size() >= 3; }, Patience));
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[2].values.value(u"mobile"_s).size(), MaxClickTextLength);
}

TEST_F(WebEngineViewTest, ThePageSeesNoClickSink)
{
    view.setClickSink({}, [](const TPageClick&) {});
    ASSERT_TRUE(show(site.write(u"plain.html"_s, "<p>plain</p>")));
    // Qt's channel script and its transport live in the application world, while this runs in the
    // page's world, where both names must be unknown.
    EXPECT_EQ(run(u"typeof qt === 'undefined' && typeof QWebChannel === 'undefined'"_s).toBool(), true);
}

TEST_F(WebEngineViewTest, ARightClickShowsNoMenu)
{
    ASSERT_TRUE(show(site.write(u"menu.html"_s, atTopLeft("<p id=\"hit\">text</p>"))));
    mouseClick(Qt::RightButton);
    // Shows that the engine has handled the right click; without this wait the checks below would
    // also pass for a click still on its way.
    ASSERT_TRUE(waitUntil([&] { return engine().lastContextMenuRequest() != nullptr; }, Patience));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Also looks for a visible menu that is not the active popup.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(widget) && widget->isVisible());
}

TEST_F(WebEngineViewTest, TheKeyFilterSeesTheKeysFirstAndCanKeepThem)
{
    ASSERT_TRUE(show(site.write(u"keys.html"_s, KeyRecordingPage)));
    ASSERT_TRUE(waitForPageKeys());
    std::vector<int> seen;
    // The filter is called for releases and shortcut overrides too; recording presses alone keeps
    // one entry for each key.
    view.setKeyFilter([&](QKeyEvent* event) {
        if (event->type() == QEvent::KeyPress)
            seen.push_back(event->key());
        return event->key() == Qt::Key_X;
    });
    for (const auto& [key, text] : {std::pair{Qt::Key_X, u"x"_s}, std::pair{Qt::Key_Y, u"y"_s}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(pageWidget(), &press);
    }
    // A key sent to the view reaches the page through the filter too.
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, u"z"_s);
    QCoreApplication::sendEvent(&view, &z);
    // X was kept by the filter and is missing from the page's record, though seen still lists it.
    // Z went to the view, whose event method passes it to the page widget and so through the
    // filter.
    ASSERT_TRUE(waitUntil([&] { return pageKeys() == u"y z "_s; }, Patience)) << pageKeys().toStdString();
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_X, Qt::Key_Y, Qt::Key_Z}));
}

TEST_F(WebEngineViewTest, KeysThePageLeavesUnusedStayWithTheView)
{
    ASSERT_TRUE(show(site.write(u"unused.html"_s, KeyRecordingPage)));
    ASSERT_TRUE(waitForPageKeys());
    window.keys = 0;
    // The engine hands a key the page did not use back to its own parent, inside the view.
    QWidget* engineView = view.findChild<QWebEngineView*>();
    struct Returned : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            keys += event->type() == QEvent::KeyPress;
            return false;
        }
    } returned;
    // Qt runs the filter installed last first, so this one counts the key before the view's own
    // filter on the same widget accepts it and ends its way. Returning false leaves that filter
    // its turn.
    engineView->parentWidget()->installEventFilter(&returned);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(pageWidget(), &press);
    ASSERT_TRUE(waitUntil([&] { return returned.keys == 1; }, Patience));
    // The page's listener saw F5 but did not cancel it, so the engine treats it as unused and
    // gives it back.
    EXPECT_EQ(pageKeys(), u"F5 "_s);
    // If the view let the key pass, Qt would offer it to parent after parent and the window would
    // count it.
    EXPECT_EQ(window.keys, 0);
}

TEST_F(WebEngineViewTest, ScrollBarsShowOnlyWhenAsked)
{
    const QUrl tall = site.write(u"tall.html"_s, "<div style=\"height:3000px\">tall</div>");
    // innerWidth includes a vertical scroll bar and clientWidth does not, so the difference is the
    // bar's width. At 3000 pixels the page is far taller than the 300-pixel view and needs one.
    const QString scrollBarWidth = u"window.innerWidth - document.documentElement.clientWidth"_s;
    view.setScrollBarsVisible(false);
    ASSERT_TRUE(show(tall));
    EXPECT_EQ(run(scrollBarWidth).toInt(), 0);
    view.setScrollBarsVisible(true);
    ASSERT_TRUE(show(site.write(u"tall2.html"_s, "<div style=\"height:3000px\">tall</div>")));
    EXPECT_GT(run(scrollBarWidth).toInt(), 0);

    // The host-page browser asks for none.
    ZorControl::TWebBrowser browser(nullptr, std::make_unique<TWebEngineView>());
    // Qt WebEngine shows scroll bars by default and the view's constructor leaves that alone, so a
    // false here comes from the browser around it.
    EXPECT_FALSE(browser.findChild<QWebEngineView*>()->page()->settings()->testAttribute(
        QWebEngineSettings::ShowScrollBars));
}

TEST(WebEngineViewsTest, InstalledViewsAreEngineViews)
{
    InstallWebEngineViews();
    const std::unique_ptr<ZorControl::IWebView> made = ZorControl::MakeWebView();
    // The factory is shared by the whole process, so it is reset before the checks; the view
    // already made is not affected.
    ZorControl::SetWebViewFactory(nullptr);
    EXPECT_NE(dynamic_cast<TWebEngineView*>(made.get()), nullptr);
    // The cast gives null both for another kind of view and for no view at all, so either passes.
    EXPECT_EQ(dynamic_cast<TWebEngineView*>(ZorControl::MakeWebView().get()), nullptr);
}

}  // namespace
