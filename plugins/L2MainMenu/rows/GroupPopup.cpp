#include "L2MainMenu/rows/GroupPopup.h"

#include "L2MainMenu/tree/MenuTree.h"

#include <QActionGroup>
#include <QHash>
#include <QMenu>
#include <QPointer>

namespace L2MainMenu {

namespace {

bool GroupPopupIsRadio(const QAction& item)
{
    return item.actionGroup() && item.actionGroup()->isExclusive();
}

QAction* GroupPopupCopy(QAction& child, QMenu& popup, QHash<QActionGroup*, QActionGroup*>& radioGroups)
{
    if (child.isSeparator())
        return popup.addSeparator();
    QAction* copy = popup.addAction(child.text());
    copy->setCheckable(child.isCheckable());
    copy->setChecked(child.isChecked());
    copy->setEnabled(child.isEnabled());
    copy->setVisible(child.isVisible());
    if (GroupPopupIsRadio(child)) {
        QActionGroup*& group = radioGroups[child.actionGroup()];
        if (!group)
            group = new QActionGroup(&popup);
        group->addAction(copy);
    }
    // The original runs once the pop-up has finished with the click: its
    // address may run a message loop (a skin download) in which the pop-up,
    // hidden by the click, is freed.
    QObject::connect(copy, &QAction::triggered, copy, [original = QPointer<QAction>(&child)] {
        if (original)
            QMetaObject::invokeMethod(original, &QAction::trigger, Qt::QueuedConnection);
    });
    return copy;
}

}  // namespace

QMenu* MakeGroupPopup(const QAction& group, QWidget* parent)
{
    auto* popup = new QMenu(parent);
    QHash<QActionGroup*, QActionGroup*> radioGroups;
    for (QAction* child : Children(group))
        GroupPopupCopy(*child, *popup, radioGroups);
    return popup;
}

}  // namespace L2MainMenu
