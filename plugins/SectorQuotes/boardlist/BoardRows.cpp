/*
 * Converts between the rows on screen and the entries of the board list by leaving the hidden
 * entry out of the count, so that a row is never used directly as a list index.
 */
#include "SectorQuotes/boardlist/BoardRows.h"

#include <algorithm>

namespace SectorQuotes {

bool IsReservedBoardName(const QString& name)
{
    static const QStringList reserved{
        MyChoiceBoardName,       QStringLiteral("巡航眸-蓄势"), QStringLiteral("巡航眸-冲关"),
        QStringLiteral("巡航眸-联动"), QStringLiteral("领潮者"),  QStringLiteral("聚焦汇"),
        QStringLiteral("琨玥榜"),     HiddenBoardName,          QStringLiteral("我的股票"),
        QStringLiteral("我的持仓"),   QStringLiteral("Level-2选股")};
    return reserved.contains(name);
}

int EntryOfRow(const TDefineModuleList& list, int row)
{
    if (row < 0)
        return -1;
    // Only shown entries count row down. With the hidden entry at 0, row 1 drops to 0 at entry 1
    // and matches entry 2.
    for (int entry = 0; entry < static_cast<int>(list.size()); ++entry)
        if (list[entry].ModuleName != HiddenBoardName && row-- == 0)
            return entry;
    return -1;
}

int RowOfEntry(const TDefineModuleList& list, int entry)
{
    if (entry < 0 || entry >= static_cast<int>(list.size()) || list[entry].ModuleName == HiddenBoardName)
        return -1;
    const auto hidden = [](const TDefineModule& module) { return module.ModuleName == HiddenBoardName; };
    // Subtracts the hidden entries before this one: with one at 0, entry 2 is row 1.
    return entry - static_cast<int>(std::count_if(list.begin(), list.begin() + entry, hidden));
}

QStringList ShownBoardNames(const TDefineModuleList& list)
{
    QStringList names;
    for (const TDefineModule& module : list)
        if (module.ModuleName != HiddenBoardName)
            names << module.ModuleName;
    return names;
}

}  // namespace SectorQuotes
