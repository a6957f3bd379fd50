#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/userlists/UserStockLists.h"

#include <QThreadPool>

#include <functional>

namespace dataserver {

class DataServer;
class Market;
class Session;

// The user stock lists of service "IMDATA_DIST", kept per logged-in account
// in a file of its own in the configured data folder (UserStockLists), in
// memory only without one, read and written one request after another on a
// worker.
// A request whose user number ("UIN") is neither 0 nor the session's is
// refused (403) and changes nothing; without one, or with 0, it is the
// session's own:
// - 19009 the list of a group ("GroupID", "MainCmd" 15, "SubCmd" 16):
//   "Errno" 0, "StockNum" and "CodeList" entries of "MarketType" (server
//   market type) and "StockCode", in the order they were added;
// - 19005 adds a security ("StockCode", "MarketType", "GroupID", "MainCmd"
//   15, "SubCmd" 1), once; 19007 deletes it ("SubCmd" 2).
// A code is six digits of a security the market lists, or "HK" and five
// digits of the Hong Kong share of an A+H pair. Failures carry a non-zero
// "ErrCode" with "ErrMsg", and the same number in "Errno", which the terminal
// reads; a change that cannot be saved fails and changes nothing.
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

    // Waits for the request in work; those still waiting go unanswered.
    ~UserStockListServices();

private:
    // Checks a request on the server's thread and answers it from the worker;
    // work gets the account and the request's fields.
    using Work = std::function<qpl::TDFieldSet(const QString& account, const qpl::TDFieldSet& request)>;
    void registerHandler(DataServer& server, std::uint32_t message, std::uint32_t subCommand, Work work);

    qpl::TDFieldSet list(const QString& account, const qpl::TDFieldSet& request);
    qpl::TDFieldSet add(const QString& account, const qpl::TDFieldSet& request);
    qpl::TDFieldSet remove(const QString& account, const qpl::TDFieldSet& request);
    // The security a change names; throws a refusal for one the market does not list.
    ListedStock listedStock(const qpl::TDFieldSet& request) const;

    const Market& market_;
    UserStockLists lists_;  // used on the worker only
    QThreadPool worker_;    // one thread, so that requests take their turns; goes first
};

}  // namespace dataserver
