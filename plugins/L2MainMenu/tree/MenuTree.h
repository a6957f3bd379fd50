#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// The main menu is a tree of QActions under one root QMenu: an item with
// children carries them in its own QMenu (menu()), made when its first child
// is added. These functions walk and change that tree; they own nothing.
namespace L2MainMenu {

// The tag of a group of the loaded menu (an entry without an address); every
// other item carries 0.
constexpr int kLoadedGroupTag = 1;
int MenuTag(const QAction& item);
void SetMenuTag(QAction& item, int tag);

QList<QAction*> Children(const QAction& item);
bool HasChildren(const QAction& item);
// The item whose children item is among; null for a top-level item. Items
// are made by AddChild, owned by the QMenu that holds them.
QAction* ParentItem(const QAction& item);
// 1 for a top-level item, 2 for its children, and so on.
int Depth(const QAction& item);
// Captions from the item up to the top level joined by separator, top level first.
QString CaptionPath(const QAction& item, const QString& separator);

// The items of item's subtree, each after its children, the children of an
// item last first, and item itself at the end: the order to take a subtree down in.
QList<QAction*> SubtreeBottomUp(const QAction& item);

// The captions of a menu path, "|" being the only separator: blanks and quotes
// belong to the captions.
QStringList SplitMenuPath(const QString& path);
// The text before the last "|"; empty when there is none after the first character.
QString ParentMenuPath(const QString& path);

// The caption as the menu finds it: the hot-key marker "&" removed.
QString PlainCaption(const QString& caption);
// The first of items whose caption, without "&", equals caption without regard to letter case.
QAction* FindByCaption(const QList<QAction*>& items, const QString& caption);

// A new item with that caption as the last child of parent (a top-level item
// when parent is null), or before the child at position `before` when that is
// valid. The caption "-" makes a separator line.
QAction* AddChild(QMenu& root, QAction* parent, const QString& caption, int before = -1);
// The position of item among its siblings.
int IndexInParent(QMenu& root, const QAction& item);

}  // namespace L2MainMenu
