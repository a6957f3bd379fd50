#pragma once

#include "ZorControl/general/web/WebView.h"

#include <QWidget>

#include <memory>

// A web view without an engine for the tests of the windows that show pages:
// it records what the window asks of it, and the test plays the page's part
// (a navigation the page starts, a page loaded, a click).
class FakeWebView : public ZorControl::IWebView {
public:
    // What the window asked of the view; the test reads it after handing the view over.
    struct Record {
        QList<QUrl> navigated;  // navigate calls the navigation handler accepted
        int stops = 0;
        bool scrollBarsVisible = true;
        QStringList clickValueNames;
    };

    FakeWebView() : record_(std::make_shared<Record>()) {}

    std::shared_ptr<Record> record() const { return record_; }

    QWidget* widget() override { return &widget_; }
    void navigate(const QUrl& url) override
    {
        if (offer(url))
            record_->navigated << url;
    }
    void stop() override { ++record_->stops; }
    QUrl url() const override { return url_; }
    void setScrollBarsVisible(bool visible) override { record_->scrollBarsVisible = visible; }
    void setLinkHandler(TLinkHandler handler) override { linkHandler_ = std::move(handler); }
    void setKeyFilter(TKeyFilter) override {}
    void setNavigationHandler(TNavigationHandler handler) override { navigationHandler_ = std::move(handler); }
    void setLoadStartedHandler(TLoadStartedHandler handler) override { loadStartedHandler_ = std::move(handler); }
    void setLoadedHandler(TLoadedHandler handler) override { loadedHandler_ = std::move(handler); }
    void setClickSink(QStringList valueNames, TClickHandler handler) override
    {
        record_->clickValueNames = std::move(valueNames);
        clickHandler_ = std::move(handler);
    }

    // The page opens an address, in its top-level frame unless inFrame; true
    // when the window let it. An accepted top-level one begins to load.
    bool offer(const QUrl& url, bool inFrame = false)
    {
        const bool accepted = !navigationHandler_ || navigationHandler_(url);
        if (accepted && !inFrame && loadStartedHandler_)
            loadStartedHandler_();
        return accepted;
    }
    // A page at url has loaded and is the one shown.
    void load(const QUrl& url, bool ok = true)
    {
        if (ok)
            url_ = url;
        if (loadedHandler_)
            loadedHandler_(ok);
    }
    void click(const ZorControl::TPageClick& click)
    {
        if (clickHandler_)
            clickHandler_(click);
    }

private:
    std::shared_ptr<Record> record_;
    QWidget widget_;
    QUrl url_;
    TLinkHandler linkHandler_;
    TNavigationHandler navigationHandler_;
    TLoadStartedHandler loadStartedHandler_;
    TLoadedHandler loadedHandler_;
    TClickHandler clickHandler_;
};
