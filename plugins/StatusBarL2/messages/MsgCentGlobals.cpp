/*
 * Holds the message centre's one shared state and a locked list of notice windows, which hands out
 * copies of itself.
 */
#include "StatusBarL2/messages/MsgCentGlobals.h"

#include <QWidget>

namespace StatusBarL2 {

void TNoticeWindows::Add(QWidget* window)
{
    std::lock_guard lock(lock_);
    if (!windows_.contains(window))
        windows_.append(window);
}

void TNoticeWindows::Remove(QWidget* window)
{
    std::lock_guard lock(lock_);
    windows_.removeAll(window);
}

QList<QWidget*> TNoticeWindows::Windows() const
{
    std::lock_guard lock(lock_);
    return windows_;
}

void TNoticeWindows::FreeAll()
{
    QList<QWidget*> open;
    {
        std::lock_guard lock(lock_);
        // Swapped out first, so that windows taking themselves off through Remove while being
        // deleted do not change the list being walked.
        open.swap(windows_);
    }
    qDeleteAll(open);
}

TMsgCentGlobals& MsgCent()
{
    static TMsgCentGlobals globals;
    return globals;
}

}  // namespace StatusBarL2
