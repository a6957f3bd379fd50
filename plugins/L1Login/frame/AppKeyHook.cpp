#include "L1Login/frame/AppKeyHook.h"

#include "ZorShare100/EventTypes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace L1Login {
namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key press reaches the window, the focus widget and then each parent that
// leaves it unhandled: it counts once, where it is first given to a widget.
bool firstWidgetOf(QObject* watched)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return focus ? widget == focus : widget->isWindow();
}

}  // namespace

TAppKeyHook::TAppKeyHook(std::function<void()> onEnter, std::function<void()> onWindowShown, QObject* parent)
    : QObject(parent), onEnter_(std::move(onEnter)), onWindowShown_(std::move(onWindowShown))
{
    qApp->installEventFilter(this);
}

TAppKeyHook::~TAppKeyHook()
{
    qApp->removeEventFilter(this);
}

bool TAppKeyHook::eventFilter(QObject* watched, QEvent* event)
{
    if (isEnter(event) && firstWidgetOf(watched))
        onEnter_();
    else if (event->type() == ZorShare100::eventType(ZorShare100::ZorEvent::LoginWindowShown))
        onWindowShown_();
    return false;
}

}  // namespace L1Login
