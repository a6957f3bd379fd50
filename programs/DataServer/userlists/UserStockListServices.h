#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/userlists/UserStockLists.h"

namespace dataserver {

class DataServer;
class Market;
class Session;

// The user stock lists of service "IMDATA_DIST", kept per logged-in account
// whatever user number ("UIN") a request carries, in memory while the server
// runs:
// - 19009 the list of a group ("GroupID", "MainCmd" 15, "SubCmd" 16):
//   "Errno" 0, "StockNum" and "CodeList" entries of "MarketType" (server
//   market type) and "StockCode", in the order they were added;
// - 19005 adds a security ("StockCode", "MarketType", "GroupID", "MainCmd"
//   15, "SubCmd" 1), once; 19007 deletes it ("SubCmd" 2).
// A code is six digits of a security the market lists, or "HK" and five
// digits of the Hong Kong share of an A+H pair. Failures carry a non-zero
// "ErrCode" with "ErrMsg", and the same number in "Errno", which the terminal reads.
class DATASERVER_EXPORT UserStockListServices {
public:
    static constexpr std::uint32_t listMessage = 19009;
    static constexpr std::uint32_t addMessage = 19005;
    static constexpr std::uint32_t deleteMessage = 19007;
    static QString serviceName() { return QStringLiteral("IMDATA_DIST"); }

    // Registers the services' handlers; the server and the market must
    // outlive them.
    UserStockListServices(DataServer& server, const Market& market);

    UserStockListServices(const UserStockListServices&) = delete;
    UserStockListServices& operator=(const UserStockListServices&) = delete;

private:
    qpl::TDFieldSet list(Session& session, const qpl::TDFieldSet& request) const;
    qpl::TDFieldSet add(Session& session, const qpl::TDFieldSet& request);
    qpl::TDFieldSet remove(Session& session, const qpl::TDFieldSet& request);
    // The security a change names; throws a refusal for one the market does not list.
    ListedStock listedStock(const qpl::TDFieldSet& request) const;

    const Market& market_;
    UserStockLists lists_;
};

}  // namespace dataserver
