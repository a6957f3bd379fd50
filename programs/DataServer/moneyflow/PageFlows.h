#pragma once

#include "dataserver_export.h"

#include "DataServer/moneyflow/MoneyFlow.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QHash>
#include <QTime>

#include <memory>
#include <mutex>
#include <vector>

namespace dataserver {

class MarketQuotes;
struct Board;
struct MarketMoment;

// One A share as the market navigation page's money-flow lists show it in
// one minute: its quote at the clock's moment, as the quote tables show it,
// and the day's flow that the per-stock money-flow ranking ranks at the start
// of the minute (MoneyFlow::marketNow). Ratios where the page shows a
// percentage.
struct DATASERVER_EXPORT PageStock {
    const StockFlow* flow = nullptr;  // of the minute's market flow
    double price = 0;
    double change = 0;        // on the previous close
    double turnover = 0;      // the volume over the circulating shares
    double volumeRatio = 0;   // the quote's
    double inflow = 0;        // yuan of the deals the buyers made
    double outflow = 0;       // yuan of the deals the sellers made
    double netStrength = 0;   // the net inflow over the amount traded
    double mainStrength = 0;  // the main force's net inflow over the amount traded

    const Security& security() const { return *flow->security; }
};

// One new-industry board (main type 905): the change and the member counts
// of its 888xxx index, as the industry sort shows them, the net inflow
// strength of its members' flows added up, and the member that rose most.
struct DATASERVER_EXPORT PageBoard {
    const Board* board = nullptr;
    double change = 0;  // a ratio
    int up = 0;
    int same = 0;
    int down = 0;
    double netStrength = 0;            // a ratio
    const Security* leader = nullptr;  // null for a board without members
};

// The market page's figures of one minute.
struct DATASERVER_EXPORT PageMinute {
    std::shared_ptr<const MarketFlow> flows;  // what the stocks' flows point into
    std::vector<PageStock> stocks;            // every A share, in the universe's order
    std::vector<PageBoard> boards;            // the new-industry boards, in the boards' order
    QHash<qint32, std::size_t> stockRows;     // by code number

    // Null for a code number of no A share.
    const PageStock* stock(qint32 codeNumber) const;
};

// The market page's figures of the clock's minute, made once a minute; the
// first of a minute costs what the money flow's market of the minute costs.
// Safe to use from any thread.
class DATASERVER_EXPORT PageFlows {
public:
    // The money flow must outlive the figures.
    explicit PageFlows(const MoneyFlow& flow) : flow_(flow) {}

    std::shared_ptr<const PageMinute> now() const;

private:
    std::shared_ptr<const PageMinute> make(const MarketMoment& moment) const;

    const MoneyFlow& flow_;
    mutable std::mutex mutex_;  // held while a minute is made: its other requests wait for it
    mutable QDate day_;
    mutable QTime minute_;
    mutable std::shared_ptr<const PageMinute> kept_;
};

// The market page's requests on "FINADATA_DIST", answered from one minute's
// figures (the README gives the fields). A request the lists cannot serve is
// refused (ResultCode.h): a field missing or out of range with 400.
namespace page_flows {

// 66023 "HQ_L2BKFINADATA_V2": the new-industry boards ("InduType" 1003) by
// "SortedField" 104 change or 110 net inflow strength, "SortedType" 1
// ascending or 2 descending, "BeginPos" from 1, "ShowRows"; "Total" and
// "TtradeFina_DataList".
DATASERVER_EXPORT qpl::TDFieldSet boardPage(const PageMinute& minute, const qpl::TDFieldSet& request);

// 66025 "SUB_HQ_L2GGFINADATA_V2": the A shares of the quote page "HYParID" /
// "HYSubBH" (200 / "203": all of them) by "SortedField" 103 price, 104
// change, 110 net inflow strength, 113 main-force strength or 134 volume
// ratio, paged as the boards; "MarketType" is the level-2 edition (0, 10, 20
// or 30). "Total" and "GGFINA_DataList".
DATASERVER_EXPORT qpl::TDFieldSet stockPage(const PageMinute& minute, const MarketQuotes& quotes,
                                            const qpl::TDFieldSet& request);

// The A shares a 66021 "SUB_HQ_L2GGFINADATAEX" request names in
// "CodeNum_List" (at most mostCodes entries), in their order; the other
// securities are left out. Refuses a code the market does not have (404).
DATASERVER_EXPORT std::vector<const Security*> namedShares(const MarketQuotes& quotes, const qpl::TDFieldSet& request,
                                                           int mostCodes);
// 66021's reply: the shares' entries, each with its "ChangeRate".
DATASERVER_EXPORT qpl::TDFieldSet namedStocks(const PageMinute& minute, const std::vector<const Security*>& shares);

}  // namespace page_flows
}  // namespace dataserver
