/*
 * Runs bound queries on the user database and copies the rows into plain structs, so callers hold
 * no dataset. A failed query yields nullopt, a query without matches an empty list, and TKindMenus
 * treats the two differently. The three table methods differ only in their SQL and bound values.
 */
#include "SectorQuotes/tabs/Classification.h"

#include "ZorPlugInterface/database/UserDataQuery.h"
#include "classlib/ClientDataSet.h"

namespace SectorQuotes {

TClassificationRows QueryClassificationRows(const QString& sql, const QVariantList& values)
{
    std::optional<classlib::ClientDataSet> found = ZorPlugInterface::QueryUserData(sql, values);
    if (!found)
        return std::nullopt;
    classlib::ClientDataSet& table = *found;
    // The column is looked up once per result, because the queries select every column and not
    // every result has this one; without it OldSubId stays empty.
    const bool withOldId = table.fieldIndex(QStringLiteral("OLDSUBID")) >= 0;
    const auto text = [&table](const QString& field) { return table.fieldByName(field).asString(); };
    std::vector<TClassificationRow> rows;
    for (table.first(); !table.eof(); table.next())
        rows.push_back({text(QStringLiteral("SUBTYPEID")), text(QStringLiteral("TYPENAME")),
                        withOldId ? text(QStringLiteral("OLDSUBID")) : QString()});
    return rows;
}

TClassificationRows TLocalClassification::KindRows()
{
    // The XH order becomes the order of the kinds and so of their tab indexes.
    return QueryClassificationRows(
        QStringLiteral("Select * from MainCodeType where MainTypeid = ? and TYPENAME <> ? order by XH"),
        {QStringLiteral("0"), QStringLiteral("权证")});
}

TClassificationRows TLocalClassification::GroupRows(const QString& kindId)
{
    return QueryClassificationRows(QStringLiteral("Select * from MainCodeType where MainTypeid = ?"), {kindId});
}

TClassificationRows TLocalClassification::BoardRows(int groupId)
{
    return QueryClassificationRows(QStringLiteral("Select * from MainCodeTypeList where MainTypeid = ?"),
                               {QString::number(groupId)});
}

}  // namespace SectorQuotes
