/*
 * Turns database rows of group name and code number into one text line per group, and takes such
 * lines apart again. The default constructor plugs in the database readers; List and BlockCodeOf
 * run them on first use and answer later calls from the stored results. The line functions depend
 * on the format GroupTypeListRows writes, a name and then codes, each followed by a comma.
 */
#include "IntradayChartL2/parts/RelatedTypeLists.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include "classlib/ClientDataSet.h"

#include <utility>

namespace IntradayChartL2 {

namespace {

// Ordering by subtype keeps a group's rows together, which GroupTypeListRows needs.
const QString TypeListSql = QStringLiteral(
    "select TYPENAME, Cast(CCodeNum as Integer) As CodeNum from maincodetypelist join codetypedetaillist "
    "on maincodetypelist.subtypeid = codetypedetaillist.subtypeid where maincodetypelist.maintypeid = ? "
    "Order By maincodetypelist.subtypeid, CCodeNum");

}  // namespace

QStringList GroupTypeListRows(const std::vector<TTypeListRow>& rows)
{
    QStringList lines;
    for (const TTypeListRow& row : rows) {
        // Only the last line is compared, so a name that returns after another one starts a second
        // line. Rows (A,1), (A,2), (B,3) give "A,1,2," and "B,3,".
        if (lines.isEmpty() || TypeLineName(lines.last()) != row.typeName)
            lines << row.typeName + u',';
        lines.last() += QString::number(row.codeNum) + u',';
    }
    return lines;
}

QString TypeLineName(const QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    return comma < 0 ? line : line.left(comma);
}

QString TypeLineCodes(const QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return {};
    // Needs at least one character after the comma: "A,1,2," leaves "1,2," and, without its last
    // comma, "1,2".
    return line.mid(comma + 1).chopped(1);
}

bool TypeLineHoldsCode(const QString& line, const QString& code)
{
    bool numeric = false;
    const int codeNum = code.toInt(&numeric);
    const QStringList items = TypeLineCodes(line).split(u',');
    for (const QString& item : items) {
        bool itemNumeric = false;
        const int itemNum = item.toInt(&itemNumeric);
        // Unless both sides are numbers the texts must match exactly.
        if (numeric && itemNumeric ? itemNum == codeNum : item == code)
            return true;
    }
    return false;
}

TRelatedTypeLists::TRelatedTypeLists() : TRelatedTypeLists(ReadTypeListRows, ReadIndustryBlockCodes) {}

TRelatedTypeLists::TRelatedTypeLists(TRowsQuery rows, TMembersQuery members)
    : rows_(std::move(rows)), members_(std::move(members))
{
}

const QStringList& TRelatedTypeLists::List(int mainTypeId)
{
    const auto found = lists_.find(mainTypeId);
    if (found != lists_.end())
        return found->second;
    // An empty result is stored too, so a failed read is not repeated. Map nodes do not move, so
    // references returned earlier survive later inserts.
    return lists_.emplace(mainTypeId, GroupTypeListRows(rows_(mainTypeId))).first->second;
}

QString TRelatedTypeLists::BlockCodeOf(const QString& industryCode)
{
    // The optional tells "not read yet" from a map that was read and is empty.
    if (!blockCodes_)
        blockCodes_ = members_();
    return blockCodes_->value(industryCode);
}

std::vector<TTypeListRow> ReadTypeListRows(int mainTypeId)
{
    std::optional<classlib::ClientDataSet> table = QueryUserData(TypeListSql, {QString::number(mainTypeId)});
    std::vector<TTypeListRow> rows;
    if (!table)
        return rows;
    for (table->first(); !table->eof(); table->next())
        rows.push_back({table->fieldByName(QStringLiteral("TYPENAME")).asString(),
                        table->fieldByName(QStringLiteral("CODENUM")).asInteger()});
    return rows;
}

}  // namespace IntradayChartL2
