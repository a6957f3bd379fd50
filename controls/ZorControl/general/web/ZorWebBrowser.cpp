/*
 * Connects a web view to its owner's events, its parent widget and the programs outside. The
 * constructor installs three handlers in the view: followed links go to openLink, addresses about
 * to open go to beforeNavigate, and keys go to viewKeyEvent. A key is turned into a TKeyMessage
 * and run through TranslateAccelerator, which may swallow it, let the key events replace it and
 * copy it to the parent. viewKeyEvent then lets the original through, drops it or sends the view a
 * replacement. The style bits steer the key handling and the scroll bars.
 */
#include "ZorControl/general/web/ZorWebBrowser.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorShare100/SendKeys.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace ZorControl {

namespace {

constexpr std::uint16_t VK_N = 78;
constexpr std::uint16_t VK_DECIMAL = 110;

// The Qt key that stands for a virtual-key code (Qt::Key_unknown when none does).
int qtKeyOfVirtualKey(std::uint16_t key)
{
    // Digits and capital letters have the same number in both sets, such as 65 for A.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key;
    // For other codes the Qt keys are tried one by one until VirtualKeyOfQtKey gives the code. The
    // special keys come first, so they win over a printable key with the same code.
    for (const auto& [first, last] : {std::pair{int(Qt::Key_Escape), int(Qt::Key_F35)},
                                      std::pair{int(Qt::Key_Space), int(Qt::Key_AsciiTilde)}})
        for (int qtKey = first; qtKey <= last; ++qtKey)
            if (ZorShare100::VirtualKeyOfQtKey(qtKey, Qt::NoModifier) == key)
                return qtKey;
    return Qt::Key_unknown;
}

TKeyMessage messageOf(const QKeyEvent& event)
{
    const auto stroke = ZorPlugInterface::HotKeyOfKeyEvent(event.key(), event.modifiers());
    TKeyMessage message;
    message.kind = event.type() == QEvent::KeyRelease ? TKeyMessage::KeyUp : TKeyMessage::KeyDown;
    message.key = stroke.Key;
    message.shift = stroke.Shift;
    message.qtKey = event.key();
    message.text = event.text();
    return message;
}

bool isOpenedOutside(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

}  // namespace

TZorWebBrowser::TZorWebBrowser(QWidget* parent, std::unique_ptr<IWebView> view)
    : QWidget(parent),
      view_(view ? std::move(view) : MakeWebView()),
      urlOpener_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_->widget());
    // With a link handler set, the view does not follow links itself, so a link that openLink
    // turns down leads nowhere.
    view_->setLinkHandler([this](const QUrl& url) { openLink(url); });
    view_->setKeyFilter([this](QKeyEvent* event) { return viewKeyEvent(event); });
    view_->setNavigationHandler([this](const QUrl& url) { return beforeNavigate(url); });
    applyHostInfo();
}

TZorWebBrowser::~TZorWebBrowser() = default;

void TZorWebBrowser::Navigate(const QString& url)
{
    view_->navigate(QUrl::fromUserInput(url));
}

QString TZorWebBrowser::GetUrl() const
{
    return view_->url().toString();
}

void TZorWebBrowser::SetZorWebBrowserStyle(TZorWebBrowserStyle value)
{
    style_ = value;
    // Only the scroll bars need this push; the key bits are read from style_ at each key.
    applyHostInfo();
}

void TZorWebBrowser::applyHostInfo()
{
    TDocHostUIInfo info;
    GetHostInfo(info);
    view_->setScrollBarsVisible(!(info.dwFlags & DOCHOSTUIFLAG_SCROLL_NO));
}

void TZorWebBrowser::openLink(const QUrl& url)
{
    if (isOpenedOutside(url) && urlOpener_)
        urlOpener_(url);
}

bool TZorWebBrowser::beforeNavigate(const QUrl& url)
{
    // Stays false without a handler, so each address is then accepted.
    bool cancel = false;
    if (onBeforeNavigate2_)
        onBeforeNavigate2_(this, url, cancel);
    return !cancel;
}

HRESULT TZorWebBrowser::GetHostInfo(TDocHostUIInfo& info)
{
    TDocHostUIHandler::GetHostInfo(info);
    // Takes 8 out of the base class's 15, which leaves 7.
    if (style_ & WBSVisibleScrollBar)
        info.dwFlags &= ~DOCHOSTUIFLAG_SCROLL_NO;
    return S_OK;
}

// --- keys

bool TZorWebBrowser::shields(const TKeyMessage& message) const
{
    // Only the Ctrl bit is tested, so Ctrl+Shift+N is shielded too.
    return (style_ & WBSShieldCTRLN) && (message.shift & ZorPlugInterface::ssCtrl) &&
           (message.key == VK_N || message.key == VK_DECIMAL);
}

HRESULT TZorWebBrowser::TranslateAccelerator(TKeyMessage& message)
{
    // Checked first, so neither the key events nor the parent see a shielded key.
    if (shields(message))
        return S_OK;
    const QPointer<TZorWebBrowser> alive(this);
    if (style_ & WBSHoldKeyEvent) {
        // The handlers work on a copy, so comparing it with message.key shows whether they
        // replaced the key.
        std::uint16_t key = message.key;
        fireEvent(message.kind == TKeyMessage::KeyDown ? onKeyDown_ : onKeyUp_, this, key, message.shift);
        if (!alive)
            return S_OK;  // a handler freed the browser: nobody is left to take the key
        if (key != message.key) {
            message.key = key;
            // The Qt key and the text still describe the old key and must change with it: when a
            // handler turns 65 into 66, qtKey becomes 66 and the text is emptied.
            message.qtKey = qtKeyOfVirtualKey(key);
            message.text.clear();
        }
    }
    if (style_ & WBSParentKeyView)
        performOnParent(message);
    return S_FALSE;
}

// The parent widget gets the key too; a key the handlers cleared is not sent.
void TZorWebBrowser::performOnParent(const TKeyMessage& message)
{
    QWidget* parent = parentWidget();
    if (!parent || message.key == 0)
        return;
    QKeyEvent event(message.kind == TKeyMessage::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease, message.qtKey,
                    ZorPlugInterface::ModifiersOfShiftState(message.shift), message.text);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QCoreApplication::sendEvent(parent, &event);
}

// Every key event of the view passes here first. A shielded key is kept from
// the shortcuts too; a key the handlers replaced reaches the view as the new key.
bool TZorWebBrowser::viewKeyEvent(QKeyEvent* event)
{
    // Only the shield is tested here. The key press comes as an event of its own, and running
    // TranslateAccelerator for both would fire the key events twice.
    if (event->type() == QEvent::ShortcutOverride)
        return shields(messageOf(*event));
    // The replacement sent below passes this filter again; without the flag the handlers and the
    // parent would get it as another key.
    if (replaying_)
        return false;
    TKeyMessage message = messageOf(*event);
    const std::uint16_t original = message.key;
    const QPointer<TZorWebBrowser> alive(this);
    // TranslateAccelerator must run before alive is tested, since a handler or the parent may free
    // the browser in it. After that no member may be touched, and true keeps the key from the
    // view.
    if (TranslateAccelerator(message) == S_OK || !alive)
        return true;
    if (message.key == original)
        return false;
    // A key the handlers set to 0 is dropped: no replacement is sent, and the original is still
    // held back.
    if (message.key != 0) {
        QKeyEvent replacement(event->type(), message.qtKey, event->modifiers());
        replaying_ = true;
        QCoreApplication::sendEvent(view_->widget(), &replacement);
        replaying_ = false;
    }
    return true;
}

}  // namespace ZorControl
