#include "L1Login/frame/AppKeyHook.h"

#include "ZorShare100/EventTypes.h"

#include <QApplication>
#include <QKeyEvent>

namespace L1Login {
namespace {

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key press from the keyboard comes to its window first, and only then to
// the focus widget and each parent that leaves it unhandled, by which time a
// login may have moved the focus: it counts once, at its window.
bool atItsWindow(const QObject* watched)
{
    return watched->isWindowType();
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
    if (isEnter(event) && atItsWindow(watched))
        onEnter_();
    else if (event->type() == ZorShare100::eventType(ZorShare100::ZorEvent::LoginWindowShown))
        onWindowShown_();
    return false;
}

}  // namespace L1Login
