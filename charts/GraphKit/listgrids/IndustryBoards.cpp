/*
 * Reads industry boards through ClientDataSet: one function maps industry codes to block codes
 * from a user-database query, the other joins a packet's security codes with commas.
 */
#include "GraphKit/listgrids/IndustryBoards.h"

#include "ZorPlugInterface/database/UserDataQuery.h"

#include "classlib/ClientDataSet.h"

#include <QStringList>

namespace GraphKit {

namespace {

const QString IndustryBoardsSql = QStringLiteral("select * from MAINCODETYPELIST where Maintypeid = ?");
const QString IndustryBoardsMainType = QStringLiteral("905");
// Taken from the right, so AB801010 is keyed as 801010, and a shorter id is kept whole.
constexpr int IndustryCodeLength = 6;

}  // namespace

QHash<QString, QString> ReadIndustryBlockCodes()
{
    std::optional<classlib::ClientDataSet> table = ZorPlugInterface::QueryUserData(IndustryBoardsSql, {IndustryBoardsMainType});
    QHash<QString, QString> blockCodes;
    // A failed query gives the same empty map as a query without rows.
    if (!table)
        return blockCodes;
    for (table->first(); !table->eof(); table->next()) {
        // As in a name-value list, the first line of a name holds its value.
        const QString industry = table->fieldByName(QStringLiteral("SUBTYPEID")).asString().right(IndustryCodeLength);
        if (!blockCodes.contains(industry))
            blockCodes.insert(industry, table->fieldByName(QStringLiteral("BLOCKCODE")).asString());
    }
    return blockCodes;
}

QString BoardCodeList(const QByteArray& packet)
{
    if (packet.isEmpty())
        return {};
    classlib::ClientDataSet board;
    board.loadFromPacket(packet);
    // The field can be looked up only once the packet is loaded; a negative index means it is
    // absent.
    if (board.fieldIndex(QStringLiteral("CodeNum")) < 0)
        return {};
    QStringList codes;
    for (board.first(); !board.eof(); board.next())
        codes << board.fieldByName(QStringLiteral("CodeNum")).asString();
    return codes.join(u',');
}

}  // namespace GraphKit
