#pragma once

#include "ZorPlugInterface/database/UserDataQuery.h"
#include "GraphKit/listgrids/IndustryBoards.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace IntradayChartL2 {

using ZorPlugInterface::QueryUserData;
// The industry boards of the user database are the chart base's.
using GraphKit::ReadIndustryBlockCodes;

// The groups of related securities the local security database keeps per main
// type: one line per group, "name,code,code,...," (the codes are code
// numbers). Main types: 100 the indices of both exchanges, 500 the fund
// families, 600 the bond markets, 700 and 21 warrants and their underlying
// stocks, 901 industries, 903 concepts; 905 names the industry boards.
enum TRelatedMainType : int {
    rmtIndex = 100,
    rmtFund = 500,
    rmtBond = 600,
    rmtWarrant = 700,
    rmtUnderlying = 21,
    rmtIndustry = 901,
    rmtConcept = 903,
};

// One row of a type list's query: its group's name and a member's code number.
struct TTypeListRow {
    QString typeName;
    int codeNum = 0;
};

// The lines of rows ordered by group: consecutive rows of one name make one line.
QStringList GroupTypeListRows(const std::vector<TTypeListRow>& rows);

// A line's name: the text before its first comma, the whole line without one.
QString TypeLineName(const QString& line);
// A line's codes: the text after its first comma without the trailing comma.
QString TypeLineCodes(const QString& line);
// One of the line's codes is the code: whole items compared as code numbers,
// so "000001" (the Shanghai composite, code number 1) is not found in a line
// holding 1000001 (a Shenzhen share).
bool TypeLineHoldsCode(const QString& line, const QString& code);

// The type lists and the industry member map, each read once from the user
// database (UserDataServices) on first use and kept for the window's life.
// A failed read gives an empty list. Main thread only.
class TRelatedTypeLists {
public:
    // The rows of one main type's groups, ordered by group and code.
    using TRowsQuery = std::function<std::vector<TTypeListRow>(int mainTypeId)>;
    // Industry code (six digits) to its board's block code.
    using TMembersQuery = std::function<QHash<QString, QString>()>;

    // Reads the user database.
    TRelatedTypeLists();
    TRelatedTypeLists(TRowsQuery rows, TMembersQuery members);

    const QStringList& List(int mainTypeId);
    // The block code of an industry's board; empty when the map has none.
    QString BlockCodeOf(const QString& industryCode);

private:
    TRowsQuery rows_;
    TMembersQuery members_;
    std::map<int, QStringList> lists_;
    std::optional<QHash<QString, QString>> blockCodes_;
};

// The user database's rows of a main type, by a bound parameter.
std::vector<TTypeListRow> ReadTypeListRows(int mainTypeId);

}  // namespace IntradayChartL2
