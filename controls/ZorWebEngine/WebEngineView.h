#pragma once

#include "ZorWebEngine_export.h"

#include "ZorControl/general/web/WebView.h"

#include <QWidget>

class QWebEngineView;

namespace ZorWebEngine {

class TClickSink;
class TWebEnginePage;

// A web view on Qt WebEngine: pages with their scripts, without a context
// menu, a border or (when asked) scroll bars. Every navigation request of the
// page, in any frame, is offered to the navigation handler; a page's request
// for a new window opens in this view. The key filter sees every key event
// of the page, and no key travels on to the view's parents, not even one the
// page left unused.
//
// The handlers run inside the engine's own calls: a handler that closes the
// window must not delete the view at once (deleteLater does).
class ZORWEBENGINE_EXPORT TWebEngineView : public QWidget, public ZorControl::IWebView {
public:
    explicit TWebEngineView(QWidget* parent = nullptr);
    ~TWebEngineView() override;

    QWidget* widget() override { return this; }
    void navigate(const QUrl& url) override;
    void stop() override;
    QUrl url() const override;
    void setScrollBarsVisible(bool visible) override;
    void setLinkHandler(TLinkHandler handler) override { linkHandler_ = std::move(handler); }
    void setKeyFilter(TKeyFilter filter) override { keyFilter_ = std::move(filter); }
    void setNavigationHandler(TNavigationHandler handler) override { navigationHandler_ = std::move(handler); }
    void setLoadStartedHandler(TLoadStartedHandler handler) override { loadStartedHandler_ = std::move(handler); }
    void setLoadedHandler(TLoadedHandler handler) override { loadedHandler_ = std::move(handler); }
    void setClickSink(QStringList valueNames, TClickHandler handler) override;

protected:
    // A key sent to the view itself goes to the page.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads an address already offered.
    void load(const QUrl& url);
    bool acceptRequest(const QUrl& url, int type, bool isMainFrame);
    bool decideRequest(const QUrl& url, int type, bool isMainFrame);
    void openNewWindow(const QUrl& url, bool userInitiated);
    bool offer(const QUrl& url) const { return !navigationHandler_ || navigationHandler_(url); }

    QWidget* keyStop_;  // the engine view's parent: keys the page leaves unused come back to it and stop there
    QWebEngineView* engine_;
    TWebEnginePage* page_;
    TClickSink* clickSink_ = nullptr;
    TLinkHandler linkHandler_;
    TKeyFilter keyFilter_;
    TNavigationHandler navigationHandler_;
    TLoadStartedHandler loadStartedHandler_;
    TLoadedHandler loadedHandler_;
    int ownLoads_ = 0;  // navigations asked by navigate whose request has not come yet
    // The engine reports a start even for a top-level request it was told to refuse.
    bool lastTopLevelAccepted_ = true;
};

}  // namespace ZorWebEngine
