#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace L1Login {

// While it lives, the visible top-level windows other than the given one take
// no input, as under a modal window, even before that window is shown. It
// then enables the windows it disabled and gives the focus back to the window
// that had it.
class TOtherWindowsDisabled {
public:
    explicit TOtherWindowsDisabled(const QWidget* modal);
    ~TOtherWindowsDisabled();
    TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
    TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;

private:
    QList<QPointer<QWidget>> disabled_;
    QPointer<QWidget> active_;
};

}  // namespace L1Login
