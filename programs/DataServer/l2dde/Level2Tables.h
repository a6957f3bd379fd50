#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/level2/Level2Figures.h"

#include <QHash>
#include <QString>

#include <array>
#include <unordered_map>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct Security;
struct SortedPage;

// The level-2 quote tables: the DDE table and the big-order analysis table.
enum class Level2Table { Dde, BigOrder };

namespace level2_tables {

// Only A and B shares of both exchanges have rows.
DATASERVER_EXPORT bool hasRows(int marketType);
// Whether the table sorts by the column: DDE 1 code, 2 name, 3 price, 4
// change, 5 DDX, 6 DDY, 7 DDZ, 10 Up10, 11 UpDays, 12 LagerBuy, 13 BigBuy, 14
// LagerSell, 15 BigSell, 16 DDX5, 18 DDX10, 20 DDX20; big order 1 change, 2
// five-day change, 3 price, 4 turnover, 5 five-day turnover, 6 to 10 the
// kinetic energy of 1, 2, 3, 5, 10 days, 11 buying days, 12 late move, 13 big
// buy, 14 big sell, 15 code, 16 name.
DATASERVER_EXPORT bool isColumn(Level2Table table, quint32 column);
// A reply of no rows: "ErrCode" 0 and the table's list, empty.
DATASERVER_EXPORT qpl::TDFieldSet emptyReply(Level2Table table);

}  // namespace level2_tables

// What a security shows in the level-2 quote tables at a moment, from its
// level-1 quote and its level-2 figures of that moment. Percentages are in
// percent.
struct DATASERVER_EXPORT Level2TableRow {
    const Security* security = nullptr;
    double price = 0;           // the last price
    double changePercent = 0;   // against the previous close
    double changePercent5 = 0;  // against the close five trading days before
    double turnover = 0;        // the day's volume against the circulating shares
    double turnover5 = 0;       // the last five trading days' volume against them
    DdeFigures dde;
    // The main force's net volume against the volume of the day, and of the
    // last 2, 3, 5 and 10 trading days.
    std::array<double, 5> kineticEnergy{};
    int buyingDays = 0;         // traded days in a row up to the day with a positive main-force net volume
    double lateMove = 0;        // the main force's net volume from 14:30 against the day's volume
    double bigBuyPercent = 0;   // large and extra-large orders' shares bought against the day's volume
    double bigSellPercent = 0;  // and sold

    // The table's list entry: "CodeNum", "MarketType" and the table's figures.
    qpl::TDFieldSet entry(Level2Table table) const;
};

// The rows of one moment, each made once however many pages and lists show
// it, and each page's securities sorted once. Not for concurrent use.
class DATASERVER_EXPORT Level2TableRound {
public:
    // The quotes and the figures must outlive the round.
    Level2TableRound(const MarketQuotes& quotes, const Level2Figures& figures, const MarketMoment& moment)
        : quotes_(quotes), figures_(figures), moment_(moment)
    {
    }

    const MarketMoment& moment() const { return moment_; }

    // The security's row; refuses a moment without a trading day.
    const Level2TableRow& row(const Security& security);
    // The page's securities that have rows, sorted on the page's column of
    // the table; refuses an unknown page.
    const std::vector<const Level2TableRow*>& sorted(Level2Table table, const SortedPage& page);

    // The reply: "ErrCode" 0 and the rows in the table's list.
    qpl::TDFieldSet replyOf(Level2Table table, const SortedPage& page);
    qpl::TDFieldSet replyOf(Level2Table table, const std::vector<const Security*>& securities);

private:
    Level2TableRow make(const Security& security) const;

    const MarketQuotes& quotes_;
    const Level2Figures& figures_;
    const MarketMoment moment_;
    std::unordered_map<qint32, Level2TableRow> rows_;  // by code number; rows stay where they are
    QHash<QString, std::vector<const Level2TableRow*>> sorted_;
};

}  // namespace dataserver
