#pragma once

#include "ZorControl_export.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

// The web view behind the browser controls: the one place that knows which
// engine shows the pages, so that another engine can stand behind it later.
namespace ZorControl {

// What a page's document-click sink reports: the element clicked and, read at
// the click, the values of the elements the sink was asked for by name.
struct TPageClick {
    QString tag;   // lower case
    QString name;
    QString type;  // lower case
    QString href;
    QHash<QString, QString> values;  // by element name; absent when the page has no such element
};

class ZORCONTROL_EXPORT IWebView {
public:
    // A link the user followed.
    using TLinkHandler = std::function<void(const QUrl& url)>;
    // Sees every key event meant for the view first; true keeps it from the view.
    using TKeyFilter = std::function<bool(QKeyEvent* event)>;
    // Offered every address the view is about to open, whether asked by
    // navigate, a link, a form, a script or a redirect, in any frame; false
    // cancels the navigation.
    using TNavigationHandler = std::function<bool(const QUrl& url)>;
    // A new top-level page begins to load: a navigation the navigation handler
    // accepted, not one inside a frame of the page.
    using TLoadStartedHandler = std::function<void()>;
    // A page has loaded (ok false when it could not be shown).
    using TLoadedHandler = std::function<void(bool ok)>;
    using TClickHandler = std::function<void(const TPageClick& click)>;

    virtual ~IWebView() = default;

    // The widget to place; it belongs to the view.
    virtual QWidget* widget() = 0;
    // Shows the page at url.
    virtual void navigate(const QUrl& url) = 0;
    // Stops loading; the page shown stays.
    virtual void stop() = 0;
    // The address of the top-level page shown (empty before the first).
    virtual QUrl url() const = 0;
    virtual void setScrollBarsVisible(bool visible) = 0;
    // With a handler, followed links (once the navigation handler accepted
    // them) go to it and the view does not follow them; without one the view
    // follows them itself.
    virtual void setLinkHandler(TLinkHandler handler) = 0;
    // The view keeps every key event it gets: none travels on to its parents.
    virtual void setKeyFilter(TKeyFilter filter) = 0;
    virtual void setNavigationHandler(TNavigationHandler handler) = 0;
    virtual void setLoadStartedHandler(TLoadStartedHandler handler) = 0;
    virtual void setLoadedHandler(TLoadedHandler handler) = 0;
    // Every click in the document of each page loaded from now on reaches the
    // handler, with the values of the elements named valueNames. A view that
    // runs no scripts never reports a click.
    virtual void setClickSink(QStringList valueNames, TClickHandler handler) = 0;
};

using TWebViewFactory = std::function<std::unique_ptr<IWebView>()>;

// A new view of the engine the program installed; a QTextBrowser view (no
// scripts, works offscreen) unless a factory was installed.
ZORCONTROL_EXPORT std::unique_ptr<IWebView> MakeWebView();
// Installs the factory of every view made from now on; none restores the default.
ZORCONTROL_EXPORT void SetWebViewFactory(TWebViewFactory factory);

}  // namespace ZorControl
