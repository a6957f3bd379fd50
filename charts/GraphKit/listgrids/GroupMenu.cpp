/*
 * Keeps a popup menu and an exclusive action group in step: Add puts each item into both, Clear
 * takes it out of both, and a click goes through OnClick.
 */
#include "GraphKit/listgrids/GroupMenu.h"

#include <QAction>
#include <QActionGroup>

namespace GraphKit {

TGroupMenu::TGroupMenu(QWidget* owner) : menu_(new QMenu(owner)), group_(new QActionGroup(menu_))
{
    group_->setExclusive(true);
}

TGroupMenu::~TGroupMenu() { delete menu_.data(); }

int TGroupMenu::Count() const { return menu_ ? static_cast<int>(menu_->actions().size()) : 0; }

QAction* TGroupMenu::Add(const QString& caption)
{
    auto* item = new QAction(caption.trimmed(), menu_);
    item->setCheckable(true);
    // Count is read before the item joins the menu, so the third item gets tag 2.
    item->setData(Count());
    group_->addAction(item);
    QObject::connect(item, &QAction::triggered, item, [this, item] {
        // The copy keeps the handler alive if it replaces OnClick while running.
        if (const auto handler = OnClick)
            handler(item);
    });
    menu_->addAction(item);
    return item;
}

void TGroupMenu::Clear()
{
    for (QAction* item : menu_->actions()) {
        group_->removeAction(item);
        menu_->removeAction(item);
        // Deferred, so a click handler may clear the menu that called it.
        item->deleteLater();
    }
}

QAction* TGroupMenu::Item(int index) const
{
    const QList<QAction*> items = menu_->actions();
    return index >= 0 && index < items.size() ? items[index] : nullptr;
}

QAction* TGroupMenu::FirstChecked() const
{
    for (QAction* item : menu_->actions()) {
        if (item->isChecked())
            return item;
    }
    return nullptr;
}

void TGroupMenu::Popup(const QPoint& screenPoint) { menu_->popup(screenPoint); }

}  // namespace GraphKit
