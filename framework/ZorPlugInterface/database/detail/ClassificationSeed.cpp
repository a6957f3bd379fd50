#include "ZorPlugInterface/database/detail/ClassificationSeed.h"

#include "ZorPlugInterface/database/detail/SqlLiteral.h"

#include "ZorCommandKey/QuoteClassification.h"
#include "ZorCommandKey/QuoteClassificationText.h"

namespace ZorPlugInterface::detail {

namespace {

namespace fixed = ZorCommandKey::classification;

// Inserts the row after the table's highest number unless the table has a
// row of the same main and sub type id. The values follow XH, MAINTYPEID and
// SUBTYPEID in the order of the columns.
QString InsertMissing(const QString& table, const QString& columns, std::uint32_t mainTypeId, std::uint32_t subTypeId,
                      const QStringList& values)
{
    const QString main = SqlLiteral(QString::number(mainTypeId));
    const QString sub = SqlLiteral(QString::number(subTypeId));
    return QStringLiteral("insert into %1 (XH, MAINTYPEID, SUBTYPEID, %2) "
                          "select (select coalesce(max(XH), 0) + 1 from %1), %3, %4, %5 from RDB$DATABASE "
                          "where not exists (select 1 from %1 where MAINTYPEID = %3 and SUBTYPEID = %4)")
        .arg(table, columns, main, sub, values.join(QStringLiteral(", ")));
}

QString KindRow(std::uint32_t parent, std::uint32_t id, std::u16string_view caption)
{
    return InsertMissing(QStringLiteral("MAINCODETYPE"), QStringLiteral("TYPENAME"), parent, id,
                         {SqlLiteral(fixed::captionText(caption))});
}

// Each kind followed by its groups, as the data centre's tree lists them.
std::vector<QString> KindAndGroupRows()
{
    std::vector<QString> rows;
    for (const fixed::TQuoteKind& kind : fixed::QuoteKinds) {
        rows.push_back(KindRow(0, kind.id, kind.caption));
        for (const fixed::TQuoteGroup& group : fixed::QuoteGroups) {
            if (group.kind == kind.id)
                rows.push_back(KindRow(kind.id, group.id, group.caption));
        }
    }
    return rows;
}

std::vector<QString> BoardRows()
{
    std::vector<QString> rows;
    for (const fixed::TQuoteBoardRow& row : fixed::FixedBoardRows) {
        rows.push_back(InsertMissing(QStringLiteral("MAINCODETYPELIST"), QStringLiteral("OLDSUBID, TYPENAME"),
                                     row.mainTypeId, row.subTypeId,
                                     {SqlLiteral(QString::number(row.subTypeId)),
                                      SqlLiteral(fixed::captionText(row.caption))}));
    }
    return rows;
}

}  // namespace

TSchemaScript ClassificationScript(int version)
{
    std::vector<QString> rows = KindAndGroupRows();
    for (QString& row : BoardRows())
        rows.push_back(std::move(row));
    return {version, {}, std::move(rows)};
}

}  // namespace ZorPlugInterface::detail
