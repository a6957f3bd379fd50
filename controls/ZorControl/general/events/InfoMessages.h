#pragma once

#include "ZorControl_export.h"

#include <QEvent>
#include <QtGlobal>

class QObject;

// The messages that the information frames, pages and windows send each
// other, each an event type of its own with the message's two parameters.
namespace ZorControl {

enum class TInfoMessage : int {
    // A page is focused and takes the terminal's current security.
    FormFocused = 1124,
    // The navigation frame dispatches a node; the first parameter is its id.
    NavigateNode = 1126,
    // A page tells its navigation frame that its security caption changed.
    CaptionChanged = 1127,
    // A navigation frame tells the page it has just docked to refresh itself
    // (both parameters 0).
    PageDocked = 1134,
    // The theme's colours changed; the first parameter is the style.
    ThemeChanged = 11026,
    // A window registered with the information service refreshes itself.
    InfoRefresh = 11029,
};

class ZORCONTROL_EXPORT TInfoMessageEvent : public QEvent {
public:
    explicit TInfoMessageEvent(TInfoMessage message, qint64 wParam = 0, qint64 lParam = 0);

    // The event type of a message, registered once per process.
    static QEvent::Type TypeOf(TInfoMessage message);
    // The event as a message of this kind; null for any other event.
    static const TInfoMessageEvent* As(const QEvent* event, TInfoMessage message);

    TInfoMessage Message() const { return message_; }
    qint64 WParam() const { return wParam_; }
    qint64 LParam() const { return lParam_; }

private:
    TInfoMessage message_;
    qint64 wParam_;
    qint64 lParam_;
};

// Posts the message to receiver's thread; safe from any thread.
ZORCONTROL_EXPORT void PostInfoMessage(QObject* receiver, TInfoMessage message, qint64 wParam = 0, qint64 lParam = 0);
// Delivers the message at once on the calling thread, which must be receiver's;
// the receiver's answer.
ZORCONTROL_EXPORT bool SendInfoMessage(QObject* receiver, TInfoMessage message, qint64 wParam = 0, qint64 lParam = 0);

}  // namespace ZorControl
