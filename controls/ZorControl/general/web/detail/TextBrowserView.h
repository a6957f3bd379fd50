#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/web/WebView.h"

#include <QBuffer>
#include <QTextBrowser>

namespace ZorControl {

// Fetches the document at an http or https address and hands done its body
// (ok false when the transfer failed), later, on the caller's thread.
using TPageFetcher =
    std::function<void(const QUrl& url, QObject* context, std::function<void(bool ok, const QByteArray& body)> done)>;

// The most of a page the default fetcher takes; a longer page fails.
inline constexpr qint64 MaxPageBytes = 4 * 1024 * 1024;

// The default fetcher: one transfer on a worker thread, of at most MaxPageBytes.
ZORCONTROL_EXPORT TPageFetcher defaultPageFetcher();

// A buffer of at most maxBytes: a write that would pass the limit writes
// nothing and fails, which ends the transfer writing into it.
class ZORCONTROL_EXPORT TCappedBuffer : public QBuffer {
public:
    explicit TCappedBuffer(qint64 maxBytes) : maxBytes_(maxBytes) {}

protected:
    qint64 writeData(const char* data, qint64 length) override;

private:
    qint64 maxBytes_;
};

// A web view on QTextBrowser, the view of programs without a browser engine:
// HTML without scripts, without a context menu or
// a border, that works offscreen. Local pages (file, qrc) are read directly; http and
// https pages are fetched as one document through the fetcher. Pictures and
// other resources are read only for local pages and only from local files: a
// page never makes the view reach the network by itself. Other addresses are
// not shown. The view keeps every key it gets, so none travels on to its
// parents unasked.
class ZORCONTROL_EXPORT TTextBrowserView : public QTextBrowser, public IWebView {
public:
    explicit TTextBrowserView(QWidget* parent = nullptr, TPageFetcher fetcher = defaultPageFetcher());

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override;
    void stop() override;
    QUrl url() const override { return url_; }
    void setScrollBarsVisible(bool visible) override;
    void setLinkHandler(TLinkHandler handler) override { linkHandler_ = std::move(handler); }
    void setKeyFilter(TKeyFilter filter) override { keyFilter_ = std::move(filter); }
    void setNavigationHandler(TNavigationHandler handler) override { navigationHandler_ = std::move(handler); }
    void setLoadStartedHandler(TLoadStartedHandler handler) override { loadStartedHandler_ = std::move(handler); }
    void setLoadedHandler(TLoadedHandler handler) override { loadedHandler_ = std::move(handler); }
    // Runs no scripts, so reports no click.
    void setClickSink(QStringList, TClickHandler) override {}

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showFetched(const QUrl& url, quint64 navigation, bool ok, const QByteArray& body);
    void followLink(const QUrl& link);

    TPageFetcher fetcher_;
    TLinkHandler linkHandler_;
    TKeyFilter keyFilter_;
    TNavigationHandler navigationHandler_;
    TLoadStartedHandler loadStartedHandler_;
    TLoadedHandler loadedHandler_;
    QUrl url_;
    quint64 navigation_ = 0;
};

}  // namespace ZorControl
