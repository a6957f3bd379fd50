#pragma once

#include <QObject>

class QMenu;

namespace L2MainMenu {

class TMenuTabSet;

// Follows the mouse over the second row while a group's pop-up is open: onto
// another group's tab it closes the pop-up and clicks that tab, which opens
// the other group's; onto a plain tab it closes the pop-up; over the tab whose
// pop-up is open, off every tab or off the row it changes nothing. It lives
// as long as the pop-up.
class TPopupSwitcher : public QObject {
public:
    TPopupSwitcher(QMenu& popup, TMenuTabSet& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followMouse(const QPoint& global);

    QMenu& popup_;
    TMenuTabSet& row_;
};

}  // namespace L2MainMenu
