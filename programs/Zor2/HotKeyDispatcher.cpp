/*
 * Filters the key events of the main window and feeds them to the hot-key manager as key strokes.
 * A press runs through the manager's receivers and may end at the typed-character receiver; a
 * release completes the stroke. The two halves share modifiersAtPress_, which a press fills and
 * the matching release empties. Returning true from the filter stops Qt from delivering the event
 * to the widget.
 */
#include "host/HotKeyDispatcher.h"

#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace host {

using namespace ZorPlugInterface;

HotKeyDispatcher::HotKeyDispatcher(QWidget* mainWindow) : mainWindow_(mainWindow)
{
}

// A key event travels up the parents of the focus widget; the manager sees it
// once, at the widget it was sent to.
bool HotKeyDispatcher::isFirstReceiverInMainWindow(QObject* watched) const
{
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    // The order matters: receiver is null when nothing has the focus, and comparing it with
    // watched first keeps window() from being called on it.
    return mainWindow_ && watched == receiver && receiver->window() == mainWindow_;
}

bool HotKeyDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Releases that happen while another window is active never arrive here, so the remembered
    // presses are dropped, or a later release could pick up stale modifiers.
    if (event->type() == QEvent::WindowDeactivate && watched == mainWindow_)
        modifiersAtPress_.clear();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    if (!GetHotKeyManage() || !isFirstReceiverInMainWindow(watched))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // While a key is held, Qt may report releases between the repeats. Only the real one may
    // count, or a held hot key would fire repeatedly and lose its remembered modifiers.
    if (key.isAutoRepeat() && event->type() == QEvent::KeyRelease)
        return false;
    return event->type() == QEvent::KeyPress ? keyDown(key) : keyUp(key);
}

namespace {

bool IsModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// The physical key: Shift+2 goes down as '@' and may come up as '2'.
quint32 PhysicalKey(const QKeyEvent& event)
{
    // Without a scan code the Qt key stands in, with the top bit set to keep it apart from small
    // scan codes: key 0x41 becomes 0x80000041.
    return event.nativeScanCode() != 0 ? event.nativeScanCode() : quint32(event.key()) | 0x80000000u;
}

bool HoldsHotKey(const THotKeyItems& manager, THotKeyStroke stroke)
{
    return std::ranges::any_of(manager.HotKeyList(), [&](const THotKeyItem& item) {
        return item.HotKey == stroke.Key && item.Shift == stroke.Shift;
    });
}

bool IsTypedInput(QChar typed, Qt::KeyboardModifiers modifiers)
{
    return (typed.isLetter() || typed.isDigit())
           && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

bool HotKeyDispatcher::keyDown(const QKeyEvent& event)
{
    if (!IsModifierKey(event.key()))
        modifiersAtPress_.insert(PhysicalKey(event), event.modifiers());
    THotKeyStroke stroke = HotKeyOfKeyEvent(event.key(), event.modifiers());
    if (stroke.Key != 0) {
        GetHotKeyManage()->ExecuteKeyDown(stroke.Key, stroke.Shift);
        // The manager takes the key by reference, so zero here means a receiver cleared it; a
        // stroke that was zero from the start never gets this far.
        if (stroke.Key == 0)
            return true;
    }
    if (event.text().size() != 1)
        return false;
    QChar typed = event.text().front();
    GetHotKeyManage()->Execute(typed);
    return typed.isNull() || handOverTyping(typed, event);
}

bool HotKeyDispatcher::handOverTyping(QChar typed, const QKeyEvent& event) const
{
    // Hot keys run on release, so a press that belongs to one is held back here; otherwise the
    // same key would both type a character and run its hot key.
    if (!typedCharacters_ || !IsTypedInput(typed, event.modifiers())
        || HoldsHotKey(*GetHotKeyManage(), HotKeyOfKeyEvent(event.key(), event.modifiers())))
        return false;
    return typedCharacters_(typed.unicode());
}

// A modifier's own release, and a key that went down elsewhere, keep the
// state the release reports.
Qt::KeyboardModifiers HotKeyDispatcher::modifiersOfChord(const QKeyEvent& release)
{
    // With Ctrl+1, the press of 1 stores Ctrl. If Ctrl is let go first, the release of 1 reports
    // no modifiers, but the stored Ctrl is returned and the entry removed.
    const auto pressed = modifiersAtPress_.constFind(PhysicalKey(release));
    if (pressed == modifiersAtPress_.cend())
        return release.modifiers();
    const Qt::KeyboardModifiers modifiers = *pressed;
    modifiersAtPress_.erase(pressed);
    return modifiers;
}

bool HotKeyDispatcher::keyUp(const QKeyEvent& event)
{
    THotKeyStroke stroke = HotKeyOfKeyEvent(event.key(), modifiersOfChord(event));
    if (stroke.Key == 0)
        return false;
    GetHotKeyManage()->ExecuteKeyUp(stroke.Key, stroke.Shift);
    return stroke.Key == 0;
}

}  // namespace host
