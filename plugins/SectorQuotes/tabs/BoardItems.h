#pragma once

// The items of the board menus. Each is a QAction carrying its page tag
// (data), its caption (text) and its hint, the board file name relative to
// the grid folder. An item with sub-items is the menu action of its own
// QMenu; the root item of a kind is the menu action of the kind's popup.

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QObject;

namespace SectorQuotes {

// Tags with a meaning of their own in the window.
inline constexpr int MyStockKindTag = 1000;
inline constexpr int UserModuleKindTag = 1100;
inline constexpr int IndustryListGroupTag = 905;
inline constexpr int BoardTagBase = 100000;
inline constexpr int IndustryBoardTagBase = 200000;
inline constexpr int FirstUserModuleTag = 10001;
inline constexpr int LastUserModuleTag = 19000;

int ItemTag(const QAction& item);
QString ItemHint(const QAction& item);
void SetItem(QAction& item, int tag, const QString& caption, const QString& hint);
// A new leaf item owned by and appended to menu.
QAction* AddLeafItem(QMenu& menu, int tag, const QString& caption, const QString& hint);

// The item whose sub-items item is among; nullptr for a root item.
QAction* ParentItem(const QAction& item);
// The root item above item (item itself for a root).
const QAction& RootItem(const QAction& item);
QList<QAction*> SubItems(const QAction& item);
// Whether the item starts a new menu column.
bool StartsMenuColumn(const QAction& item);
void SetStartsMenuColumn(QAction& item, bool value);

}  // namespace SectorQuotes
