#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/OtherPrices.h"

#include <QHash>
#include <QTimer>

#include <optional>
#include <vector>

namespace dataserver {

class DataServer;
class Market;
class Session;
struct AhPair;
struct MarketMoment;
struct OtherDeal;
struct OtherSecurity;

// The A+H pairs of one exchange side: service "AH_SH_DIST" for the pairs
// whose A share trades in Shanghai (market type 30), "AH_SZ_DIST" for
// Shenzhen (33). A pair is named by "CodeNum", the six digits of "3" + the
// Hong Kong code less the "3" (so "001398"), and "MarketType", the server
// market type of the side. Its quotes are those of the Hong Kong share, with
// "Premium": the A share's price over the Hong Kong share's in yuan, less 1,
// in percent, at the foreign-exchange model's HKDCNY rate of the moment.
//   60004 "SUB_HQ_AHNOW"    subscription of snapshots ("AH_SECUCODESEQ"); the
//                           reply is the first pair's snapshot, pushes follow
//                           every push interval for pairs whose snapshot changed
//   60002 "SUB_HQ_AHTYPE"   subscription of grid rows, "HQ_AHTYPE_LIST"; no
//                           codes means every pair of the side
//   60013 "REQ_HQ_AHREAL"   the day's minutes from "BeginTime" to "EndTime"
//                           (hhmm), "AHREAL_STOCKDATALIST" with "Time" (hhmmss)
//   60017 "REQ_HQ_AHDEAL"   the day's deals in trade pages, "DealData_List"
//                           (page "FileID", see deal_pages), echoing "FileID"
//                           with "Total", the deals so far
//   60009 "REQ_HQ_AHDEALEX" the newest deals of the first code, "AH_DealDataSeq"
//   60019 "SUB_AH_STOCKPRICEDEAL" subscription of the day's volume by price,
//                           "PriceDealList", pushed every push interval when
//                           it changed
// Bad input gets a non-zero "ErrCode" with "ErrMsg": 400 for a malformed
// request, 404 for a code that is no pair of the side.
class DATASERVER_EXPORT AhService {
public:
    enum class Side { Shanghai, Shenzhen };

    static constexpr std::uint32_t snapshots = 60004;
    static constexpr std::uint32_t gridRows = 60002;
    static constexpr std::uint32_t minutes = 60013;
    static constexpr std::uint32_t deals = 60017;
    static constexpr std::uint32_t dealsEx = 60009;
    static constexpr std::uint32_t priceDeals = 60019;
    static constexpr int largestDealCount = 200;
    static constexpr int snapshotDealCount = 6;
    static constexpr int largestCodeCount = 1000;

    static QString serviceName(Side side);
    static std::vector<MessageKey> keys(Side side);

    // The server and the market must outlive the service; it pushes on the
    // server's thread.
    AhService(DataServer& server, const Market& market, Side side);

    qpl::TDFieldSet handle(Session& session, Request& request);

private:
    struct Listed;

    qpl::TDFieldSet subscribe(Request& request, std::uint32_t messageId);
    qpl::TDFieldSet subscribePriceTable(Request& request);
    qpl::TDFieldSet minuteSeries(const qpl::TDFieldSet& fields) const;
    qpl::TDFieldSet dealList(const Listed& listed, const QString& listName) const;
    qpl::TDFieldSet dealPage(const Listed& listed, quint32 pageNumber) const;
    qpl::TDFieldSet priceTable(const Listed& listed) const;
    std::vector<OtherDeal> dealsSoFar(const Listed& listed, int count) const;
    qpl::TDFieldSet replyHead(const Listed& listed) const;

    std::vector<Listed> codesOf(const qpl::TDFieldSet& fields, bool emptyMeansAll) const;
    Listed codeOf(const qpl::TDFieldSet& entry) const;
    Listed listed(const AhPair& pair) const;
    bool onSide(const AhPair& pair) const;
    std::uint32_t serverMarketType() const;

    qpl::TDFieldSet snapshot(const Listed& listed, const MarketMoment& moment) const;
    qpl::TDFieldSet gridRow(const Listed& listed, const MarketMoment& moment) const;
    std::optional<double> premium(const Listed& listed, double hongKongPrice, const MarketMoment& moment) const;

    void push(const QStringList& items, bool onlyChanged);
    void pushRound();

    DataServer& server_;
    const Market& market_;
    Side side_;
    OtherPrices prices_;
    QTimer pushTimer_;
    QHash<QString, qpl::TDFieldSet> lastSnapshots_;
    QHash<QString, qpl::TDFieldSet> lastRows_;
    QHash<QString, qpl::TDFieldSet> lastPriceTables_;
};

}  // namespace dataserver
