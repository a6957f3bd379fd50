#pragma once

// The rows the board editors show of the user's board list: every entry but
// the hidden "最新关注", in list order. Rows are mapped to the entries they
// show, wherever the hidden entry stands.

#include "SectorQuotes/tabs/UserModules.h"

#include <QStringList>

namespace SectorQuotes {

inline const QString HiddenBoardName = QStringLiteral("最新关注");
inline const QString MyChoiceBoardName = QStringLiteral("我的自选");

// The boards that can neither be renamed nor deleted.
bool IsReservedBoardName(const QString& name);

// The entry a row shows; -1 for a row out of range.
int EntryOfRow(const TDefineModuleList& list, int row);
// The row that shows an entry; -1 for the hidden entry or one out of range.
int RowOfEntry(const TDefineModuleList& list, int entry);
// The names of the rows, in row order.
QStringList ShownBoardNames(const TDefineModuleList& list);

}  // namespace SectorQuotes
