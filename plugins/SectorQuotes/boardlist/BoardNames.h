#pragma once

// The rules for a board name typed by the user. The name becomes an ini key
// of the board list, the file name of the board's stock group and a menu
// path, so beside the length, uniqueness, comma and space rules it may hold
// nothing that would break one of them.

#include "SectorQuotes/tabs/UserModules.h"

#include <QString>

#include <optional>

namespace SectorQuotes {

inline constexpr qsizetype BoardNameMaxBytes = 20;  // GBK bytes

// The keys the name field drops, showing its hint: an ASCII comma or space.
bool IsBoardNameHintKey(QChar key);

// The message that refuses name for entry index of list (-1 for a new
// board); nothing when the name is accepted. Names are compared as the
// board list file compares its keys, in any letter case.
std::optional<QString> BoardNameRefusal(const QString& name, const TDefineModuleList& list,
                                                            int index);

}  // namespace SectorQuotes
