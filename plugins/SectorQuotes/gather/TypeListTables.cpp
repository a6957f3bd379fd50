/*
 * Answers the three range queries from one table, MainCodeTypeList, by binding a parent id to
 * MainTypeid; the top level is simply the rows whose parent is "0".
 */
#include "SectorQuotes/gather/TypeListTables.h"

namespace SectorQuotes {

TClassificationRows TTypeListTables::TopRanges()
{
    return QueryClassificationRows(QStringLiteral("Select * from MainCodeTypeList where MainTypeid = ? order by XH"),
                                   {QStringLiteral("0")});
}

TClassificationRows TTypeListTables::SubRanges(const QString& rangeId)
{
    // No order clause here, so callers cannot rely on XH order.
    return QueryClassificationRows(QStringLiteral("Select * from MainCodeTypeList where MainTypeid = ?"), {rangeId});
}

TClassificationRows TTypeListTables::RangeBoards(const QString& rangeId)
{
    return QueryClassificationRows(QStringLiteral("select * from MainCodeTypeList where Maintypeid = ? order by XH"),
                                   {rangeId});
}

}  // namespace SectorQuotes
