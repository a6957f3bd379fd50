#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/services/ItemPushes.h"

#include <QThreadPool>

#include <span>

namespace dataserver {

class DataServer;
class Market;
class Session;
struct Deal;
struct MarketMoment;
struct Security;

// Deals as "DealData_List" carries them, in their order.
DATASERVER_EXPORT qpl::TDSequence dealDataList(std::span<const Deal> deals);

// Service "L1_DIST", message 67011: the latest "DealCount" deals of a security
// on the trading day on show as far as the snapshots show it (minuteReached:
// the whole minute the clock is in), oldest first, in
// "DealData_List" ("FlagMoment": hhmmss, plus 1000000 for a deal the seller
// made; "Price", "Volume", "DealCount": trades in the entry). An index has no
// deals.
//   67036 "REQ_HQ_DEALM"              the same day's deals in trade pages
//                                     ("FileID", see deal_pages), echoing
//                                     "CodeNum", "MarketType", "FileID" with
//                                     "Total", the deals so far
//   67060 "SUB_HQ_L1STOCKPRICEDEAL"   "PriceDealList": the same deals' volume
//                                     by price ("Price" ascending, "BuyVolume"
//                                     and "SelVolume" by who made the deal),
//                                     a subscription pushed again, when it
//                                     changed, once the market's minute moved
class DATASERVER_EXPORT DealService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67011}; }
    static MessageKey pageKey() { return {QStringLiteral("L1_DIST"), 67036}; }
    static MessageKey priceTableKey() { return {QStringLiteral("L1_DIST"), 67060}; }

    // The server and the market must outlive the service.
    DealService(DataServer& server, const Market& market);

    DealService(const DealService&) = delete;
    DealService& operator=(const DealService&) = delete;

    qpl::TDFieldSet handle(Session& session, Request& request) const;
    qpl::TDFieldSet page(Request& request) const;
    qpl::TDFieldSet priceTable(const Session& session, Request& request);

private:
    struct DaySoFar;
    const Security& named(const qpl::TDFieldSet& fields) const;
    DaySoFar daySoFar(const Security& security, const MarketMoment& moment) const;
    // On the workers only.
    qpl::TDFieldSet priceTableFields(const Security& security, const MarketMoment& moment) const;

    const Market& market_;
    ItemPushes priceTables_;
    QThreadPool workers_;  // last: waits for the work in hand when it goes
};

}  // namespace dataserver
