#pragma once

#include "ZorControl_export.h"

#include <QUrl>

#include <functional>

class QKeyEvent;
class QWidget;

// The web view behind the browser control: the one place that knows which
// engine shows the pages, so that another engine can stand behind it later.
namespace ZorControl {

class ZORCONTROL_EXPORT IWebView {
public:
    // A link the user followed.
    using TLinkHandler = std::function<void(const QUrl& url)>;
    // Sees every key event meant for the view first; true keeps it from the view.
    using TKeyFilter = std::function<bool(QKeyEvent* event)>;

    virtual ~IWebView() = default;

    // The widget to place; it belongs to the view.
    virtual QWidget* widget() = 0;
    // Shows the page at url.
    virtual void navigate(const QUrl& url) = 0;
    // The address of the page shown (empty before the first).
    virtual QUrl url() const = 0;
    virtual void setScrollBarsVisible(bool visible) = 0;
    // Links are never followed by the view itself: they go to the handler.
    virtual void setLinkHandler(TLinkHandler handler) = 0;
    // The view keeps every key event it gets: none travels on to its parents.
    virtual void setKeyFilter(TKeyFilter filter) = 0;
};

}  // namespace ZorControl
