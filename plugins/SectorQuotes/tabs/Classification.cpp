#include "SectorQuotes/tabs/Classification.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "classlib/ClientDataSet.h"

#include <exception>

namespace SectorQuotes {

namespace {

TClassificationRows ClassificationQuery(const QString& sql, const QVariantList& values)
{
    const auto database = ZorPlugInterface::UserDataServices.get();
    if (!database)
        return std::nullopt;
    const QByteArray packet = database->GetSQLData(sql, values);
    if (packet.isEmpty())
        return std::nullopt;
    classlib::ClientDataSet table;
    try {
        table.loadFromPacket(packet);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const bool withOldId = table.fieldIndex(QStringLiteral("OLDSUBID")) >= 0;
    const auto text = [&table](const QString& field) { return table.fieldByName(field).asString(); };
    std::vector<TClassificationRow> rows;
    for (table.first(); !table.eof(); table.next())
        rows.push_back({text(QStringLiteral("SUBTYPEID")), text(QStringLiteral("TYPENAME")),
                        withOldId ? text(QStringLiteral("OLDSUBID")) : QString()});
    return rows;
}

}  // namespace

TClassificationRows TLocalClassification::KindRows()
{
    return ClassificationQuery(
        QStringLiteral("Select * from MainCodeType where MainTypeid = ? and TYPENAME <> ? order by XH"),
        {QStringLiteral("0"), QStringLiteral("权证")});
}

TClassificationRows TLocalClassification::GroupRows(const QString& kindId)
{
    return ClassificationQuery(QStringLiteral("Select * from MainCodeType where MainTypeid = ?"), {kindId});
}

TClassificationRows TLocalClassification::BoardRows(int groupId)
{
    return ClassificationQuery(QStringLiteral("Select * from MainCodeTypeList where MainTypeid = ?"),
                               {QString::number(groupId)});
}

}  // namespace SectorQuotes
