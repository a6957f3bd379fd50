#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/web/DocHostUIHandler.h"
#include "ZorControl/general/web/WebView.h"

#include <QWidget>

#include <memory>

namespace ZorControl {

// The browser of the windows that show the program's own service pages (the
// external-account login, the advertising windows): no context menu, border
// or scroll bars; links and forms navigate in place; every navigation, each
// loaded page and each click in a page reach the window's handlers.
class ZORCONTROL_EXPORT TWebBrowser : public QWidget, public TDocHostUIHandler {
public:
    // view: the web view to use; MakeWebView's when none is given.
    explicit TWebBrowser(QWidget* parent = nullptr, std::unique_ptr<IWebView> view = nullptr);
    ~TWebBrowser() override;

    void Navigate(const QString& url);
    void Stop();
    // The address of the top-level page shown.
    QString GetUrl() const;

    // Before each navigation; false cancels it.
    void SetOnBeforeNavigate(IWebView::TNavigationHandler handler);
    // When a new top-level page begins to load.
    void SetOnLoadStarted(IWebView::TLoadStartedHandler handler);
    void SetOnDocumentComplete(IWebView::TLoadedHandler handler);
    // Clicks in the pages loaded from now on, with the values of the elements
    // named valueNames.
    void SetOnDocumentClick(QStringList valueNames, IWebView::TClickHandler handler);

    IWebView& View() { return *view_; }

private:
    std::unique_ptr<IWebView> view_;
};

}  // namespace ZorControl
