#pragma once

#include <QCursor>
#include <QTimer>
#include <QWidget>

namespace ZorControl {

// Hides a pop-up list once the pointer has left it: while the watch runs, the
// pop-up is looked at every CheckMs; a pop-up that is hidden, or that the
// pointer is not over, ends the watch (and is hidden).
class TPointerAwayHide {
public:
    static constexpr int CheckMs = 1000;

    // The watch's timer is a child of popup.
    explicit TPointerAwayHide(QWidget& popup) : popup_(popup), timer_(&popup)
    {
        timer_.setInterval(CheckMs);
        QObject::connect(&timer_, &QTimer::timeout, &popup, [this] { Check(); });
    }
    TPointerAwayHide(const TPointerAwayHide&) = delete;
    TPointerAwayHide& operator=(const TPointerAwayHide&) = delete;

    void Start() { timer_.start(); }
    bool IsActive() const { return timer_.isActive(); }

    // One look, as a tick of the timer takes it.
    void Check()
    {
        if (popup_.isVisible() && popup_.rect().contains(popup_.mapFromGlobal(QCursor::pos())))
            return;
        timer_.stop();
        popup_.hide();
    }

private:
    QWidget& popup_;
    QTimer timer_;
};

}  // namespace ZorControl
