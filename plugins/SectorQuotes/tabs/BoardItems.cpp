/*
 * Stores a board item's tag, caption and hint in its QAction and walks the menu tree. The way down
 * goes through an item's own menu, the way up through Qt object parents. A leaf must therefore be
 * a child of the menu that lists it, as AddLeafItem makes it.
 */
#include "SectorQuotes/tabs/BoardItems.h"

#include <QAction>
#include <QMenu>

namespace SectorQuotes {

namespace {

constexpr const char* BoardItemHintProperty = "boardFile";
constexpr const char* BoardItemBreakProperty = "menuBreak";

// The menu that lists item among its actions.
QMenu* ListingMenu(const QAction& item)
{
    auto* owner = qobject_cast<QMenu*>(item.parent());
    // A sub-menu's own action is a child of that sub-menu, so the listing menu is one parent
    // further up. When that parent is no QMenu the cast gives null, which marks a root and ends
    // the walk in RootItem.
    if (owner && owner->menuAction() == &item)
        return qobject_cast<QMenu*>(owner->parent());
    return owner;
}

}  // namespace

int ItemTag(const QAction& item) { return item.data().toInt(); }

QString ItemHint(const QAction& item) { return item.property(BoardItemHintProperty).toString(); }

void SetItem(QAction& item, int tag, const QString& caption, const QString& hint)
{
    item.setData(tag);
    item.setText(caption);
    item.setProperty(BoardItemHintProperty, hint);
}

QAction* AddLeafItem(QMenu& menu, int tag, const QString& caption, const QString& hint)
{
    auto* item = new QAction(&menu);
    SetItem(*item, tag, caption, hint);
    item->setCheckable(true);
    menu.addAction(item);
    return item;
}

QAction* ParentItem(const QAction& item)
{
    QMenu* menu = ListingMenu(item);
    return menu ? menu->menuAction() : nullptr;
}

const QAction& RootItem(const QAction& item)
{
    const QAction* root = &item;
    while (const QAction* parent = ParentItem(*root))
        root = parent;
    return *root;
}

QList<QAction*> SubItems(const QAction& item)
{
    const auto* menu = item.menu<QMenu*>();
    return menu ? menu->actions() : QList<QAction*>();
}

bool StartsMenuColumn(const QAction& item) { return item.property(BoardItemBreakProperty).toBool(); }

void SetStartsMenuColumn(QAction& item, bool value) { item.setProperty(BoardItemBreakProperty, value); }

}  // namespace SectorQuotes
