/*
 * Puts a filter on the application object for as long as the catcher lives, so that wheel events
 * for the page reach one handler first, whose verdict decides whether they go on to their widget.
 */
#include "IntradayChartL2/window/WheelCatcher.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWheelEvent>
#include <QWidget>

namespace IntradayChartL2 {

TWheelCatcher::TWheelCatcher(QWidget& page, THandler handler) : page_(&page), handler_(std::move(handler))
{
    QCoreApplication::instance()->installEventFilter(this);
}

TWheelCatcher::~TWheelCatcher()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TWheelCatcher::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel event sent from inside the handler comes back through this filter; handling_ lets it
    // pass to its receiver instead of calling the handler again.
    if (event->type() != QEvent::Wheel || handling_ || !OnPage(watched))
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    bool handled = false;
    handling_ = true;
    const auto done = qScopeGuard([this] { handling_ = false; });
    handler_(watched, wheel->modifiers(), wheel->angleDelta().y(), wheel->globalPosition().toPoint(), handled);
    if (handled)
        event->accept();
    return handled;
}

bool TWheelCatcher::OnPage(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // page_ reads null once the page is destroyed, so later turns pass through untouched.
    return widget && page_ && (widget == page_ || page_->isAncestorOf(widget));
}

}  // namespace IntradayChartL2
