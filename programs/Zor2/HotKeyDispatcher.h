#pragma once

#include "host_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace host {

// Hands the keys typed in the main window (and the pages inside it) to the
// hot-key manager: its key receivers first, then, on release, the hot-key
// table. A key a receiver cleared goes no further. A key counts with the
// modifiers held when it went down: Ctrl let go a moment before the digit
// still makes Ctrl+digit.
class HOST_EXPORT HotKeyDispatcher : public QObject {
public:
    // True when it took the character.
    using TypedCharacterReceiver = std::function<bool(char32_t)>;

    explicit HotKeyDispatcher(QWidget* mainWindow);

    // A letter or digit typed without Ctrl or Alt that no key receiver
    // cleared and no hot key holds goes to this receiver (the keyboard
    // wizard), as a Unicode code point, and no further when it took it.
    void setTypedCharacterReceiver(TypedCharacterReceiver receiver) { typedCharacters_ = std::move(receiver); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFirstReceiverInMainWindow(QObject* watched) const;
    bool keyDown(const QKeyEvent& event);
    bool keyUp(const QKeyEvent& event);
    bool handOverTyping(QChar typed, const QKeyEvent& event) const;
    Qt::KeyboardModifiers modifiersOfChord(const QKeyEvent& release);

    QPointer<QWidget> mainWindow_;
    QHash<quint32, Qt::KeyboardModifiers> modifiersAtPress_;  // by physical key
    TypedCharacterReceiver typedCharacters_;
};

}  // namespace host
