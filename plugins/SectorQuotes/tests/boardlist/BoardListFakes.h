/*
 * Feeds the pick list and range tree tests from plain containers instead of a server or a
 * database. A test fills the public members first, and each override looks its answer up when it
 * is called, so a later change shows in the next call. Code lists are packed into a one-column
 * table, because the overridden methods return packets and not string lists. Market-type and board
 * requests are also recorded in order, so a test can check what was asked as well as what came
 * back.
 */
#pragma once

// A code service with named securities, market-type lists and boards, and
// classification tables set by the test.

#include "SectorQuotes/boardlist/RangeTree.h"

#include "CodeNumFakes.h"

#include "classlib/ClientDataSet.h"

#include <QHash>
#include <QStringList>

#include <map>
#include <vector>

namespace boardlisttest {

// A packet of one string field "CodeNum".
inline QByteArray CodeNumPacket(const QStringList& codes)
{
    classlib::ClientDataSet table;
    table.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::String, 20}});
    for (const QString& code : codes)
        table.appendRecord({code});
    return table.saveToPacket();
}

// A code without an entry in names gets an empty name. A missing market type or board gives a
// packet without records, since operator[] adds an empty list for the key.
struct FakeCodes : servicefakes::NullCodeNumServices {
    QString GetCodeName(const QString& code) override { return names.value(code); }
    QString GetCodeName(int code) override { return names.value(QString::number(code)); }
    std::vector<int> GetCodeListByMarketTypes(const std::vector<int>& types) override
    {
        askedTypes = types;
        return allStocks;
    }
    QByteArray GetCodeListDataFromMarketType(int marketType) override
    {
        asked << QStringLiteral("market %1").arg(marketType);
        return CodeNumPacket(marketTypes[marketType]);
    }
    QByteArray GetBoardData(const QString& type, const QString& board, const QString& file) override
    {
        // The file goes only into the record; the lookup uses type and board alone, as in "202/5".
        asked << QStringLiteral("board %1/%2/%3").arg(type, board, file);
        return CodeNumPacket(boards[type + u'/' + board]);
    }

    QHash<QString, QString> names;
    std::vector<int> allStocks;
    std::vector<int> askedTypes;
    std::map<int, QStringList> marketTypes;
    std::map<QString, QStringList> boards;  // "type/board"
    QStringList asked;
};

inline SectorQuotes::TClassificationRow Range(const QString& id, const char* name)
{
    return {id, QString::fromUtf8(name), {}};
}

// "<SUBTYPEID>=<TYPENAME>" of each row.
inline QStringList RowNames(const SectorQuotes::TClassificationRows& rows)
{
    QStringList out;
    for (const SectorQuotes::TClassificationRow& row : rows.value())
        out << row.SubTypeId + u'=' + row.TypeName;
    return out;
}

// An id without rows answers with an empty row list that still holds a value.
struct FakeRangeTables : SectorQuotes::TRangeTables {
    SectorQuotes::TClassificationRows TopRanges() override { return tops; }
    SectorQuotes::TClassificationRows SubRanges(const QString& id) override { return subs[id]; }
    SectorQuotes::TClassificationRows RangeBoards(const QString& id) override { return boards[id]; }

    std::vector<SectorQuotes::TClassificationRow> tops;
    std::map<QString, std::vector<SectorQuotes::TClassificationRow>> subs;
    std::map<QString, std::vector<SectorQuotes::TClassificationRow>> boards;
};

}  // namespace boardlisttest
