#pragma once

#include <QList>
#include <QStringList>

#include <mutex>

class QWidget;

// What the message centre keeps for the whole time the package is entered:
// the pending and history lists, the notices' time-out and hold, and the list
// of open notice windows. Main thread only, but for the window list, which is
// locked for every change.
namespace StatusBarL2 {

// The open notice windows. A window adds itself when made and removes itself
// when destroyed.
class TNoticeWindows {
public:
    void Add(QWidget* window);
    void Remove(QWidget* window);
    QList<QWidget*> Windows() const;
    // Destroys every window still open; the list is empty afterwards.
    void FreeAll();

private:
    mutable std::recursive_mutex lock_;
    QList<QWidget*> windows_;
};

struct TMsgCentGlobals {
    // IDs of today's messages not read yet.
    QStringList GMsgCentDateList;
    // IDs already shown as a notice or read in the list window.
    QStringList GMsgCentHistList;
    // Seconds a notice stays.
    int GMsgCenterTimeout = 5;
    // False while the mouse is over a notice's title or text, which holds it open.
    bool GAllowClose = true;
    TNoticeWindows ThisList;
};

TMsgCentGlobals& MsgCent();

}  // namespace StatusBarL2
