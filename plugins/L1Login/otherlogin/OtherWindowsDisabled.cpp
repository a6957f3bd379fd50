/*
 * Keeps a list of the windows it disables itself, so that the destructor enables just those and
 * not every window it finds.
 */
#include "L1Login/otherlogin/OtherWindowsDisabled.h"

#include <QApplication>

namespace L1Login {

TOtherWindowsDisabled::TOtherWindowsDisabled(const QWidget* modal) : active_(QApplication::activeWindow())
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window that is already disabled stays off the list, so it remains disabled afterwards.
        if (window == modal || !window->isVisible() || !window->isEnabled() || window->windowType() == Qt::Desktop)
            continue;
        window->setEnabled(false);
        disabled_ << window;
    }
}

TOtherWindowsDisabled::~TOtherWindowsDisabled()
{
    for (const QPointer<QWidget>& window : disabled_)
        if (window)
            window->setEnabled(true);
    if (active_ && active_->isVisible())
        active_->activateWindow();
}

}  // namespace L1Login
