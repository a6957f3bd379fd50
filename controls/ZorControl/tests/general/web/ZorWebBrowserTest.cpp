/*
 * Tests TZorWebBrowser on a fake view, so that each key, link and navigation can be followed from
 * the view through the browser to the parent widget or the opener. The browser installs its
 * handlers in the view when it is built; the tests then either send Qt events to the view or call
 * those handlers directly. The style bits decide what happens to a key: whether Ctrl+N is
 * swallowed, whether the key events run and whether the parent receives the key. The parent and
 * the fake view record keys in the same way, so the two lists can be compared.
 */
#include "ZorControl/general/web/detail/TextBrowserView.h"
#include "ZorControl/general/web/ZorWebBrowser.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <vector>

using namespace ZorControl;
using ZorPlugInterface::ssCtrl;
using ZorPlugInterface::ssShift;

namespace {

// A key as a widget received it.
struct ReceivedKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The defaulted comparison lets the tests compare whole vectors of keys, order included.
    bool operator==(const ReceivedKey&) const = default;
};

struct KeyRecorder : QWidget {
    std::vector<ReceivedKey> keys;
    void keyPressEvent(QKeyEvent* event) override { record(event); }
    void keyReleaseEvent(QKeyEvent* event) override { record(event); }
    // Keeps the key, as a web view does.
    void record(QKeyEvent* event)
    {
        keys.push_back({event->type(), event->key(), event->modifiers()});
        // An accepted key is not passed on by Qt to the parent widget. A key in the parent's list
        // was therefore sent there by the browser, not by Qt's own propagation.
        event->accept();
    }
};

// A view that records what reaches it.
class FakeWebView : public KeyRecorder, public IWebView {
public:
    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override { navigated.push_back(url); }
    // The address is fixed and does not depend on navigate, so GetUrl can be shown to ask the view
    // instead of repeating the last request.
    QUrl url() const override { return QUrl(QStringLiteral("https://a.cn/shown")); }
    void setScrollBarsVisible(bool visible) override { scrollBarsVisible = visible; }
    void setLinkHandler(TLinkHandler handler) override { linkHandler = std::move(handler); }
    void setKeyFilter(TKeyFilter filter) override { keyFilter = std::move(filter); }
    void stop() override {}
    void setNavigationHandler(TNavigationHandler handler) override { navigationHandler = std::move(handler); }
    void setLoadStartedHandler(TLoadStartedHandler) override {}
    void setLoadedHandler(TLoadedHandler) override {}
    void setClickSink(QStringList, TClickHandler) override {}

    bool event(QEvent* event) override
    {
        const auto type = event->type();
        // The filter runs before the widget handles the key, so a key it keeps is not recorded by
        // the view. ShortcutOverride is included because accepting it tells Qt that the widget
        // wants the key, which stops a matching shortcut from firing.
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
            keyFilter && keyFilter(static_cast<QKeyEvent*>(event))) {
            // The filter may have run a handler that deleted the browser, and this view with it.
            // Only the event and the return value may be used from here on, not a member.
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }

    std::vector<QUrl> navigated;
    bool scrollBarsVisible = true;
    TLinkHandler linkHandler;
    TKeyFilter keyFilter;
    TNavigationHandler navigationHandler;
};

// A browser on a fake view inside a parent that records keys, opening nothing.
struct ZorWebBrowserTest : ::testing::Test {
    ZorWebBrowserTest()
    {
        auto fake = std::make_unique<FakeWebView>();
        // The pointer is taken before the unique_ptr is moved into the browser, which owns the
        // view from then on.
        view = fake.get();
        // The browser is a child of parent, which deletes it at the end of the test. A test may
        // also delete it earlier, since a QObject removes itself from its parent.
        browser = new TZorWebBrowser(&parent, std::move(fake));
        browser->SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }

    bool sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(type, key, modifiers);
        // A new QKeyEvent starts out accepted. Clearing that first makes a true result mean that a
        // receiver accepted the key.
        event.ignore();
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    }

    KeyRecorder parent;
    FakeWebView* view = nullptr;
    TZorWebBrowser* browser = nullptr;
    std::vector<QUrl> opened;
};

TEST_F(ZorWebBrowserTest, TheDefaultStyleHandsKeysToTheParentAndShieldsCtrlN)
{
    // The number is checked as well as the behaviour, because the translate cases below pass 12 as
    // the default style.
    EXPECT_EQ(browser->GetZorWebBrowserStyle(), 12);
    EXPECT_FALSE(view->scrollBarsVisible);
}

struct HostInfoCase {
    TZorWebBrowserStyle style;
    // The expected flags are 7 with scroll bars and 15 without, so hiding them adds 8 and changes
    // nothing else. The other style bits have no effect on the flags in these cases.
    std::uint32_t flags;
    bool scrollBars;
};

class ZorWebBrowserHostInfoTest : public ZorWebBrowserTest, public ::testing::WithParamInterface<HostInfoCase> {};

TEST_P(ZorWebBrowserHostInfoTest, TheFlagsTellWhetherScrollBarsShow)
{
    // The style is changed after construction, so the setter must also update the view that
    // already exists.
    browser->SetZorWebBrowserStyle(GetParam().style);
    TDocHostUIInfo info;
    EXPECT_EQ(browser->GetHostInfo(info), S_OK);
    EXPECT_EQ(info.cbSize, 12u);
    EXPECT_EQ(info.dwFlags, GetParam().flags);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    EXPECT_EQ(view->scrollBarsVisible, GetParam().scrollBars);
}

INSTANTIATE_TEST_SUITE_P(Styles, ZorWebBrowserHostInfoTest,
                         ::testing::Values(HostInfoCase{WBSVisibleScrollBar, 7, true},
                                           HostInfoCase{WBSVisibleScrollBar | WBSShieldCTRLN, 7, true},
                                           HostInfoCase{0, 15, false},
                                           HostInfoCase{DefaultZorWebBrowserStyle, 15, false}));

TEST_F(ZorWebBrowserTest, TheOtherHostAnswersAreFixed)
{
    // The outputs start with a value so that the checks can show they are cleared even when the
    // answer is S_FALSE or E_NOTIMPL. They are filled again before each later call for the same
    // reason.
    QString text = QStringLiteral("x");
    QObject* object = &parent;
    EXPECT_EQ(browser->ShowContextMenu(), S_OK);
    EXPECT_EQ(browser->ShowUI(), S_OK);
    EXPECT_EQ(browser->HideUI(), S_OK);
    EXPECT_EQ(browser->UpdateUI(), S_OK);
    EXPECT_EQ(browser->EnableModeless(true), S_OK);
    EXPECT_EQ(browser->OnDocWindowActivate(true), S_OK);
    EXPECT_EQ(browser->OnFrameWindowActivate(false), S_OK);
    EXPECT_EQ(browser->ResizeBorder(), S_OK);
    EXPECT_EQ(browser->GetOptionKeyPath(text), S_FALSE);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(browser->GetDropTarget(object), E_NOTIMPL);
    EXPECT_EQ(object, nullptr);
    object = &parent;
    EXPECT_EQ(browser->GetExternal(object), S_FALSE);
    EXPECT_EQ(object, nullptr);
    text = QStringLiteral("x");
    EXPECT_EQ(browser->TranslateUrl(QStringLiteral("http://a.cn"), text), S_FALSE);
    EXPECT_TRUE(text.isEmpty());
    object = &parent;
    EXPECT_EQ(browser->FilterDataObject(object), S_FALSE);
    EXPECT_EQ(object, nullptr);
}

struct ShieldCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

class ZorWebBrowserShieldTest : public ZorWebBrowserTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ZorWebBrowserShieldTest, CtrlNReachesNoKeyEventNoParentAndNoShortcut)
{
    // The key events are switched on so that a shielded key that slipped through would be counted.
    // Without this bit the count would stay at 0 anyway.
    browser->SetZorWebBrowserStyle(DefaultZorWebBrowserStyle | WBSHoldKeyEvent);
    int keyEvents = 0;
    browser->SetOnKeyDown([&](QObject*, std::uint16_t&, TShiftState) { ++keyEvents; });
    browser->SetOnKeyUp([&](QObject*, std::uint16_t&, TShiftState) { ++keyEvents; });

    // The shortcut query must be accepted too; otherwise the press could still trigger a shortcut
    // of the window even though the view never handles the key.
    EXPECT_TRUE(sendKey(QEvent::ShortcutOverride, GetParam().key, GetParam().modifiers));
    sendKey(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
    sendKey(QEvent::KeyRelease, GetParam().key, GetParam().modifiers);

    EXPECT_EQ(keyEvents, 0);
    EXPECT_TRUE(parent.keys.empty());
    EXPECT_TRUE(view->keys.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ZorWebBrowserShieldTest,
    ::testing::Values(ShieldCase{"CtrlN", Qt::Key_N, Qt::ControlModifier},
                      ShieldCase{"CtrlShiftN", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier},
                      ShieldCase{"CtrlKeypadDecimal", Qt::Key_Period, Qt::ControlModifier | Qt::KeypadModifier}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZorWebBrowserTest, WithoutTheShieldCtrlNGoesOn)
{
    browser->SetZorWebBrowserStyle(WBSParentKeyView);
    // False means that the key stays available to shortcuts, in contrast to the shielded case
    // above.
    EXPECT_FALSE(sendKey(QEvent::ShortcutOverride, Qt::Key_N, Qt::ControlModifier));
    sendKey(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    const std::vector<ReceivedKey> expected{{QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier}};
    EXPECT_EQ(parent.keys, expected);
    // The view and the parent each get the key once: passing it to the parent does not take it
    // from the view.
    EXPECT_EQ(view->keys, expected);
}

TEST_F(ZorWebBrowserTest, OtherKeysGoToTheViewAndToTheParent)
{
    sendKey(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    sendKey(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    const std::vector<ReceivedKey> expected{{QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier},
                                            {QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier}};
    EXPECT_EQ(view->keys, expected);
    EXPECT_EQ(parent.keys, expected);

    // This style drops the bit for the parent and keeps the shield. F6 raises the view's count to
    // 3 while the parent stays at the 2 events from F5.
    browser->SetZorWebBrowserStyle(WBSShieldCTRLN);
    sendKey(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    EXPECT_EQ(parent.keys.size(), 2u);  // no more for the parent
    EXPECT_EQ(view->keys.size(), 3u);
}

TEST_F(ZorWebBrowserTest, KeyEventsRunOnlyWhenHeldAndMayReplaceTheKey)
{
    std::vector<std::pair<std::uint16_t, TShiftState>> downs;
    // The key comes by reference, so the handler can change what happens next: another code
    // replaces the key, and 0 drops it.
    browser->SetOnKeyDown([&](QObject* sender, std::uint16_t& key, TShiftState shift) {
        EXPECT_EQ(sender, browser);
        downs.emplace_back(key, shift);
        if (key == 'A')
            key = 'B';
        else if (key == 'C')
            key = 0;
    });
    sendKey(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(downs.empty());  // not held

    browser->SetZorWebBrowserStyle(DefaultZorWebBrowserStyle | WBSHoldKeyEvent);
    // The unheld A above still reached both recorders, so they are emptied before the exact lists
    // are compared.
    view->keys.clear();
    parent.keys.clear();
    sendKey(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
    sendKey(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier);
    sendKey(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier);

    // The handler notes the key before changing it, so the list holds A and C as they arrived.
    const std::vector<std::pair<std::uint16_t, TShiftState>> expectedDowns{{'A', ssShift}, {'C', 0}, {'D', 0}};
    EXPECT_EQ(downs, expectedDowns);
    // Shift+A arrives as Shift+B: the key is replaced and the modifiers are kept. D was left alone
    // by the handler and passes unchanged.
    const std::vector<ReceivedKey> expected{{QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier},
                                            {QEvent::KeyPress, Qt::Key_D, Qt::NoModifier}};
    EXPECT_EQ(view->keys, expected);  // C was cleared
    EXPECT_EQ(parent.keys, expected);
}

// A handler may clear itself or free the browser (closing its page); the key
// then goes no further.
TEST_F(ZorWebBrowserTest, AKeyHandlerMayClearItselfOrFreeTheBrowser)
{
    browser->SetZorWebBrowserStyle(DefaultZorWebBrowserStyle | WBSHoldKeyEvent);
    int calls = 0;
    // The captured string belongs to the stored handler. Reading it after the handler has cleared
    // itself checks that the browser keeps the running callable alive until it returns.
    browser->SetOnKeyDown([&, captured = std::string(64, 'x')](QObject*, std::uint16_t&, TShiftState) {
        browser->SetOnKeyDown({});
        ++calls;
        EXPECT_EQ(captured.size(), 64u);
    });
    sendKey(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    sendKey(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Two presses give one call, since the first one removed the handler.
    EXPECT_EQ(calls, 1);
    parent.keys.clear();

    // Deleting the browser from inside its own handler means that the code after the handler call
    // must notice this before it touches a member or forwards the key.
    browser->SetOnKeyUp([&](QObject*, std::uint16_t&, TShiftState) { delete browser; });
    // The release must count as kept, because there is no browser left to carry it further.
    EXPECT_TRUE(sendKey(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier));
    EXPECT_TRUE(parent.findChildren<TZorWebBrowser*>().isEmpty());
    EXPECT_TRUE(parent.keys.empty());
}

struct TranslateCase {
    const char* name;
    TZorWebBrowserStyle style;
    TKeyMessage::TKind kind;
    std::uint16_t key;
    TShiftState shift;
    HRESULT result;
    // This is separate from result: an S_FALSE answer can come with or without a copy for the
    // parent, depending on the style.
    bool parentGetsIt;
};

class ZorWebBrowserTranslateTest : public ZorWebBrowserTest, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(ZorWebBrowserTranslateTest, TheAcceleratorAnswerAndTheParent)
{
    browser->SetZorWebBrowserStyle(GetParam().style);
    TKeyMessage message;
    message.kind = GetParam().kind;
    message.key = GetParam().key;
    message.shift = GetParam().shift;
    // For the letters, the key code and the Qt key are the same number, for example 78 for N. For
    // 110 they differ, but that case is shielded and its Qt key never reaches the parent.
    message.qtKey = GetParam().key;
    // S_OK says that the key was consumed, S_FALSE that it goes on. The message is handed over
    // directly, so the view and its filter take no part.
    EXPECT_EQ(browser->TranslateAccelerator(message), GetParam().result);
    EXPECT_EQ(parent.keys.size(), GetParam().parentGetsIt ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ZorWebBrowserTranslateTest,
    ::testing::Values(TranslateCase{"CtrlNDown", 12, TKeyMessage::KeyDown, 78, ssCtrl, S_OK, false},
                      TranslateCase{"CtrlNUp", 12, TKeyMessage::KeyUp, 78, ssCtrl, S_OK, false},
                      TranslateCase{"CtrlDecimal", 12, TKeyMessage::KeyDown, 110, ssCtrl, S_OK, false},
                      TranslateCase{"PlainN", 12, TKeyMessage::KeyDown, 78, 0, S_FALSE, true},
                      TranslateCase{"CtrlM", 12, TKeyMessage::KeyDown, 77, ssCtrl, S_FALSE, true},
                      TranslateCase{"CtrlNUnshielded", WBSParentKeyView, TKeyMessage::KeyDown, 78, ssCtrl, S_FALSE,
                                    true},
                      TranslateCase{"NoParentView", WBSShieldCTRLN, TKeyMessage::KeyUp, 65, 0, S_FALSE, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* url;
    bool opened;
};

class ZorWebBrowserLinkTest : public ZorWebBrowserTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ZorWebBrowserLinkTest, OnlyWebAndMailLinksAreOpenedOutside)
{
    const QUrl url(QString::fromLatin1(GetParam().url));
    // Calling the handler that the browser installed stands for a click on a link in the page.
    view->linkHandler(url);
    EXPECT_EQ(opened.size(), GetParam().opened ? 1u : 0u);
    if (GetParam().opened) {
        EXPECT_EQ(opened[0], url);
    }
    // Opened or refused, a link must not change the page in the view.
    EXPECT_TRUE(view->navigated.empty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, ZorWebBrowserLinkTest,
                         ::testing::Values(LinkCase{"http://www.sse.com.cn/a.html", true},
                                           LinkCase{"HTTPS://www.szse.cn/", true}, LinkCase{"mailto:ir@a.cn", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"data:text/html,<p>x</p>", false},
                                           LinkCase{"ftp://a.cn/x", false}, LinkCase{"zor://page/12", false}));

TEST_F(ZorWebBrowserTest, NavigateReadsTheAddressAsTypedAndGetUrlIsTheViewsAddress)
{
    browser->Navigate(QStringLiteral("www.sse.com.cn"));
    browser->Navigate(QStringLiteral("/tmp/page.html"));
    ASSERT_EQ(view->navigated.size(), 2u);
    // Text without a scheme becomes an http address, while an absolute path becomes a file URL.
    EXPECT_EQ(view->navigated[0], QUrl(QStringLiteral("http://www.sse.com.cn")));
    EXPECT_EQ(view->navigated[1], QUrl::fromLocalFile(QStringLiteral("/tmp/page.html")));
    EXPECT_EQ(browser->GetUrl(), QStringLiteral("https://a.cn/shown"));
}

// Every address the view is about to open is offered to the event first,
// which may cancel it; without a handler the view opens it.
TEST_F(ZorWebBrowserTest, BeforeNavigate2SeesEveryAddressAndMayCancelIt)
{
    const QUrl page(QStringLiteral("https://a.cn/page.html"));
    const QUrl report(QStringLiteral("https://a.cn/r@SecuCode@/YJBG/1.pdf"));
    // The browser installs this handler even while no event is assigned. The test must stop here
    // if it is missing, since calling an empty std::function throws.
    ASSERT_TRUE(view->navigationHandler);
    EXPECT_TRUE(view->navigationHandler(page));

    std::vector<QUrl> offered;
    browser->SetOnBeforeNavigate2([&](TZorWebBrowser* sender, const QUrl& url, bool& cancel) {
        EXPECT_EQ(sender, browser);
        // cancel arrives as false, so a handler that does not touch it lets the navigation go on.
        EXPECT_FALSE(cancel);
        offered.push_back(url);
        cancel = url == report;
    });
    EXPECT_TRUE(view->navigationHandler(page));
    // The event's meaning is turned round on the way: cancel set to true becomes false for the
    // view, whose handler answers whether to go on.
    EXPECT_FALSE(view->navigationHandler(report));
    EXPECT_EQ(offered, (std::vector<QUrl>{page, report}));
}

TEST(ZorWebBrowserDefaultViewTest, TheDefaultViewIsATextBrowserWithoutScrollBars)
{
    TZorWebBrowser browser;
    // No view was passed in, so the browser had to make its own. The cast finds out which kind it
    // is, and the checks after it show that the view is a child of the browser and has the default
    // style applied.
    auto* view = dynamic_cast<TTextBrowserView*>(&browser.View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &browser);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

}  // namespace
