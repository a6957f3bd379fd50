#include "L2MainMenu/rows/PopupSwitcher.h"

#include "L2MainMenu/rows/MenuTabSet.h"
#include "L2MainMenu/tree/MenuTree.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

namespace L2MainMenu {

TPopupSwitcher::TPopupSwitcher(QMenu& popup, TMenuTabSet& row) : QObject(&popup), popup_(popup), row_(row)
{
    popup_.installEventFilter(this);
}

bool TPopupSwitcher::eventFilter(QObject*, QEvent* event)
{
    // The pop-up holds the mouse while it is open: it hears the moves over the row too.
    if (event->type() == QEvent::MouseMove)
        followMouse(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return false;
}

void TPopupSwitcher::followMouse(const QPoint& global)
{
    if (QApplication::widgetAt(global) != &row_)
        return;
    const QPoint at = row_.mapFromGlobal(global);
    const int position = row_.ItemAtPos(at, false);
    if (position < 0 || position == row_.GetTabIndex())
        return;
    const QAction* item = row_.ItemAt(row_.AbsIndex(position));
    if (!item)
        return;
    popup_.close();
    if (!HasChildren(*item))
        return;
    // Clicked once the pop-up has gone: the click opens the other group's.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(&row_, new QMouseEvent(type, QPointF(at), QPointF(global), Qt::LeftButton, held,
                                                           Qt::NoModifier));
    }
}

}  // namespace L2MainMenu
