/*
 * Shows pages in a QTextBrowser, which runs no scripts. navigate asks the navigation handler, then
 * loads a local address at once or hands a web address to the fetcher, whose answer reaches
 * showFetched later. The counter navigation_ ties the two together: an accepted navigate and a
 * stop both raise it, which makes earlier answers stale. Clicked links come in through followLink,
 * and keys pass the key filter in event before QTextBrowser sees them.
 */
#include "ZorControl/general/web/detail/TextBrowserView.h"

#include "ZorShare100/InetDownload.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QThreadPool>

namespace ZorControl {

namespace {

bool isLocal(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

bool isWeb(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString htmlText(const QByteArray& body)
{
    // The decoder follows the charset the page declares; when Qt cannot decode that charset it is
    // invalid, and the body is read as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    return decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body);
}

bool isKeyEvent(const QEvent* event)
{
    // ShortcutOverride counts as a key because Qt sends it before it tries the shortcuts;
    // accepting it keeps the key from triggering one.
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

}  // namespace

TPageFetcher defaultPageFetcher()
{
    return [](const QUrl& url, QObject* context, std::function<void(bool, const QByteArray&)> done) {
        QPointer<QObject> receiver(context);
        QThreadPool::globalInstance()->start([url, receiver, done = std::move(done)] {
            TCappedBuffer buffer(MaxPageBytes);
            buffer.open(QIODevice::WriteOnly);
            const bool ok = ZorShare100::InetFileToStream(url.toString(), buffer);
            // The answer is posted to the application object, so the QPointer is tested on the
            // application's thread and not on the pool thread. When the context has been destroyed
            // meanwhile, done is not called.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [receiver, done, ok, body = buffer.data()] {
                    if (receiver)
                        done(ok, body);
                },
                Qt::QueuedConnection);
        });
    };
}

qint64 TCappedBuffer::writeData(const char* data, qint64 length)
{
    // A write that would pass the limit is refused whole: with a limit of 100 and the position at
    // 90, 10 bytes fit, while 11 give -1 and store nothing.
    if (length > maxBytes_ - pos())
        return -1;
    return QBuffer::writeData(data, length);
}

TTextBrowserView::TTextBrowserView(QWidget* parent, TPageFetcher fetcher)
    : QTextBrowser(parent), fetcher_(std::move(fetcher))
{
    setFrameShape(QFrame::NoFrame);
    // With this off, QTextBrowser only emits anchorClicked, and followLink decides where the link
    // leads.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
}

void TTextBrowserView::navigate(const QUrl& url)
{
    // A refused address returns before the counter is raised, so a fetch already running may still
    // show its page.
    if (navigationHandler_ && !navigationHandler_(url))
        return;
    const bool shown = isLocal(url) || (isWeb(url) && fetcher_);
    if (shown && loadStartedHandler_)
        loadStartedHandler_();
    // Raised for an address of any scheme, so even one that shows nothing here makes a pending
    // fetch stale.
    const quint64 navigation = ++navigation_;
    if (isLocal(url)) {
        // Must come before setSource, which calls loadResource: that refuses everything while url_
        // is not local.
        url_ = url;
        setSource(url);
        if (loadedHandler_)
            loadedHandler_(true);
    } else if (isWeb(url) && fetcher_) {
        fetcher_(url, this, [this, url, navigation](bool ok, const QByteArray& body) {
            showFetched(url, navigation, ok, body);
        });
    }
}

// Only the answer to the latest navigation is shown; a failed one leaves the page as it was.
void TTextBrowserView::showFetched(const QUrl& url, quint64 navigation, bool ok, const QByteArray& body)
{
    // A stale answer does not reach the loaded handler either.
    if (navigation != navigation_)
        return;
    if (ok) {
        // Set before the content, so that loadResource judges the new page's images and style
        // sheets by the new address.
        url_ = url;
        document()->setBaseUrl(url);
        setHtml(htmlText(body));
    }
    if (loadedHandler_)
        loadedHandler_(ok);
}

void TTextBrowserView::stop()
{
    // The fetch itself runs on; its answer no longer matches the counter and is dropped.
    ++navigation_;
}

void TTextBrowserView::setScrollBarsVisible(bool visible)
{
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

QVariant TTextBrowserView::loadResource(int type, const QUrl& name)
{
    // Both the page and the resource must be local: "b.png" in qrc:/a/index.html resolves to
    // qrc:/a/b.png and loads, while a fetched web page gets no resources at all.
    if (isLocal(url_) && isLocal(url_.resolved(name)))
        return QTextBrowser::loadResource(type, name);
    // Refused with an empty answer: with none at all the document would read
    // a local address itself.
    return QByteArray();
}

// A link to a place in the page shown scrolls there; any other goes to the handler.
void TTextBrowserView::followLink(const QUrl& link)
{
    const QUrl target = url_.resolved(link);
    if (target.hasFragment() && target.adjusted(QUrl::RemoveFragment) == url_.adjusted(QUrl::RemoveFragment)) {
        scrollToAnchor(target.fragment());
        return;
    }
    if (!linkHandler_) {
        // navigate asks the navigation handler itself; asking here as well would offer the address
        // twice.
        navigate(target);
        return;
    }
    if (!navigationHandler_ || navigationHandler_(target))
        linkHandler_(target);
}

bool TTextBrowserView::event(QEvent* event)
{
    if (isKeyEvent(event) && keyFilter_ && keyFilter_(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTextBrowser::event(event);
}

void TTextBrowserView::keyPressEvent(QKeyEvent* event)
{
    QTextBrowser::keyPressEvent(event);
    // QTextBrowser ignores keys it has no use for, and Qt passes an ignored key on to the parent
    // widget. Accepting it afterwards ends it here.
    event->accept();
}

void TTextBrowserView::keyReleaseEvent(QKeyEvent* event)
{
    QTextBrowser::keyReleaseEvent(event);
    event->accept();
}

void TTextBrowserView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

}  // namespace ZorControl
