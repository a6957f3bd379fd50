#pragma once

#include "ZorShare100_export.h"

#include <QString>
#include <Qt>

#include <variant>
#include <vector>

// Synthesised keyboard input from a key-sequence text, so that a page or a
// chart can make the terminal believe keys were typed.
//
// Syntax: + ^ % hold Shift, Ctrl, Alt until the next key has been sent;
// "(...)" keeps them held for every key up to ")"; ~ is Enter; {X} is the
// character X (so {{} {}} {+} {~} {(} type those characters); {NAME} a named
// key (BACKSPACE, TAB, F12, LEFT, ... exactly in capitals); {X n} and
// {NAME n} repeat the key n times. Characters map to keys as on a US layout.
//
// The keys go to this application only: each key event is posted to the focus
// widget, or else to the active window. Toggling NumLock and activating
// another program's window cannot be done portably here, so {NUMLOCK} and
// AppActivate do nothing.
namespace ZorShare100 {

// One key going down or up.
struct TKeyStroke {
    bool down = true;
    Qt::Key key = Qt::Key_unknown;
    // The modifiers held once this event has happened.
    Qt::KeyboardModifiers modifiers;
    QString text;
    // The navigation keys (page up and down, end, home, arrows, insert,
    // delete), as opposed to their twins on the numeric keypad.
    bool extended = false;

    bool operator==(const TKeyStroke&) const = default;
};

// A mistake in the text, shown to the user where it was found.
struct TKeyError {
    QString message;

    bool operator==(const TKeyError&) const = default;
};

using TKeyStep = std::variant<TKeyStroke, TKeyError>;

struct TParsedKeys {
    std::vector<TKeyStep> steps;
    // False for an empty text and for an opening brace without a closing one;
    // the steps before that brace are still there.
    bool ok = false;
};

// The key events a text stands for, in order, with the errors among them.
// Modifiers still held at the end (a missing ')' or a trailing '+') are released.
ZORSHARE100_EXPORT TParsedKeys ParseKeys(const QString& keys);

// Posts the text's key events; each error shows a message box captioned
// "SendKeys" and sending goes on. With wait, every key event is handled before
// the next is posted, so a key that moves the focus sends the following keys
// to the new focus widget. Returns ParseKeys' ok. Call on the main thread.
ZORSHARE100_EXPORT bool SendKeys(const QString& keys, bool wait);

// The Windows virtual-key code of a key as Qt reports it, on a US layout:
// letters and digits are their capitals and digits; a symbol key has one code
// whichever of its two characters Qt names (Shift+1 is 49); digits and
// operators with Qt::KeypadModifier are the numeric keypad's codes. 0 for a
// key without a code.
ZORSHARE100_EXPORT int VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers);

// Always false: bringing another program's window to the front is not
// possible portably.
ZORSHARE100_EXPORT bool AppActivate(const QString& windowName);

}  // namespace ZorShare100
