#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"

#include <span>

namespace dataserver {

class Market;
class Session;
struct Deal;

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
//                                     and "SelVolume" by who made the deal)
class DATASERVER_EXPORT DealService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67011}; }
    static MessageKey pageKey() { return {QStringLiteral("L1_DIST"), 67036}; }
    static MessageKey priceTableKey() { return {QStringLiteral("L1_DIST"), 67060}; }

    // The market must outlive the service.
    explicit DealService(const Market& market) : market_(market) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;
    qpl::TDFieldSet page(Request& request) const;
    qpl::TDFieldSet priceTable(Request& request) const;

private:
    struct DaySoFar;
    DaySoFar daySoFar(const qpl::TDFieldSet& fields) const;

    const Market& market_;
};

}  // namespace dataserver
