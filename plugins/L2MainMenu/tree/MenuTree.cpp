/*
 * Builds and walks a menu tree made of plain QActions and QMenus, with no node type of its own.
 * The links upward rest on two things set when an item is added: the item's QObject parent is the
 * menu that holds it, and that menu names its owner item in a property. The walks to the top
 * follow these links, and those downward use menu() and actions(). An item added to a menu in
 * another way lacks the first link and is taken for a top-level one.
 */
#include "L2MainMenu/tree/MenuTree.h"

#include <QAction>
#include <QMenu>

namespace L2MainMenu {
namespace {

const char* const tagProperty = "l2MainMenuTag";
const char* const ownerProperty = "l2MainMenuOwner";

// An item's children live in a QMenu that the item's own menu holds and that
// goes when the item goes; the menu names the item it belongs to.
QMenu* ChildMenuOf(QMenu& root, QAction* parent)
{
    if (!parent)
        return &root;
    if (!parent->menu()) {
        auto* menu = new QMenu(parent->text(), &root);
        // Stored as QObject*, the type ParentItem reads back; another pointer type in the variant
        // would not be found there.
        menu->setProperty(ownerProperty, QVariant::fromValue<QObject*>(parent));
        // The menu is a QObject child of root, so without this it would outlive its item. Deleting
        // it deletes the items it holds, whose own menus follow in the same way.
        QObject::connect(parent, &QObject::destroyed, menu, [menu] { delete menu; });
        parent->setMenu(menu);
    }
    return parent->menu();
}

QMenu* MenuHolding(QMenu& root, const QAction& item)
{
    auto* holder = qobject_cast<QMenu*>(item.parent());
    return holder ? holder : &root;
}

}  // namespace

int MenuTag(const QAction& item)
{
    // An item never tagged has no such property, and the invalid variant reads as 0.
    return item.property(tagProperty).toInt();
}

void SetMenuTag(QAction& item, int tag)
{
    item.setProperty(tagProperty, tag);
}

QList<QAction*> Children(const QAction& item)
{
    return item.menu() ? item.menu()->actions() : QList<QAction*>{};
}

bool HasChildren(const QAction& item)
{
    // A menu stays after its last item is removed, so having one is not enough.
    return item.menu() && !item.menu()->actions().isEmpty();
}

QAction* ParentItem(const QAction& item)
{
    const auto* holder = qobject_cast<const QMenu*>(item.parent());
    // The root menu has no owner property, so the value is null for its items, which ends the
    // upward loops in Depth and CaptionPath.
    return holder ? qobject_cast<QAction*>(holder->property(ownerProperty).value<QObject*>()) : nullptr;
}

int Depth(const QAction& item)
{
    int depth = 1;
    for (const QAction* parent = ParentItem(item); parent; parent = ParentItem(*parent))
        ++depth;
    return depth;
}

QString CaptionPath(const QAction& item, const QString& separator)
{
    QStringList captions{item.text()};
    for (const QAction* parent = ParentItem(item); parent; parent = ParentItem(*parent))
        captions.prepend(parent->text());
    return captions.join(separator);
}

QList<QAction*> SubtreeBottomUp(const QAction& item)
{
    QList<QAction*> items;
    const QList<QAction*> children = Children(item);
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        items += SubtreeBottomUp(**child);
    items << const_cast<QAction*>(&item);
    return items;
}

QStringList SplitMenuPath(const QString& path)
{
    return path.split(u'|');
}

QString ParentMenuPath(const QString& path)
{
    const qsizetype last = path.lastIndexOf(u'|');
    // For "a||b" the last bar is at 2, giving "a|"; a bar at 0 leaves nothing before it.
    return last > 0 ? path.left(last) : QString();
}

QString PlainCaption(const QString& caption)
{
    QString plain = caption;
    return plain.remove(u'&');
}

QAction* FindByCaption(const QList<QAction*>& items, const QString& caption)
{
    // The marker is removed from both sides, so "&File" also finds "File".
    const QString wanted = PlainCaption(caption);
    for (QAction* item : items)
        if (PlainCaption(item->text()).compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

QAction* AddChild(QMenu& root, QAction* parent, const QString& caption, int before)
{
    QMenu* menu = ChildMenuOf(root, parent);
    // Making the menu the parent is what ParentItem and MenuHolding rely on; adding the action
    // alone would not set it.
    auto* item = new QAction(caption, menu);
    item->setSeparator(caption == u"-");
    const QList<QAction*> siblings = menu->actions();
    // With three siblings, 0 to 2 insert before one of them; -1, 3 or more append.
    if (before >= 0 && before < siblings.size())
        menu->insertAction(siblings[before], item);
    else
        menu->addAction(item);
    return item;
}

int IndexInParent(QMenu& root, const QAction& item)
{
    // Gives -1 if the menu does not list the item.
    return MenuHolding(root, item)->actions().indexOf(const_cast<QAction*>(&item));
}

}  // namespace L2MainMenu
