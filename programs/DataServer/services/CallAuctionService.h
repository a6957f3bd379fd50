#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/CallAuction.h"

#include <QTimer>

#include <map>

namespace dataserver {

class DataServer;
class Market;
class Session;
struct Security;

// Service "L1_DIST", message 67038: the subscription to a security's call
// auction of the day "OpenDate" (yyyymmdd, a number or its digits as text;
// the day on show when absent or 0). The reply and every push carry
// "CAMinuteDataList", one entry per six-second step reached so far ("Price"
// and "AvePrice": the indicative price, "Volume": the matched volume,
// "Direction": 1 while buyers are left over, -1 while sellers are, 0 when
// none). While the auction of the day on show runs, each push round sends the
// whole series again to the subscribers of each security whose series grew; a
// finished auction is answered once. A removal drops every item of the
// security from the channel, whichever day it asked for.
class DATASERVER_EXPORT CallAuctionService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67038}; }

    // The server and the market must outlive the service, which must be made
    // on the server's thread.
    CallAuctionService(DataServer& server, const Market& market);

    qpl::TDFieldSet handle(Session& session, Request& request);

    // The auctions whose steps are still to be pushed.
    std::size_t watchedCount() const { return watched_.size(); }

private:
    struct Watched {
        const Security* security = nullptr;
        QDate day;
        CallAuction auction;
        int stepsSent = 0;
    };

    qpl::TDFieldSet subscribe(Request& request, const Security& security);
    QStringList itemsOf(const Session& session, const Request& request, const Security& security) const;
    int stepsReached(QDate day) const;
    qpl::TDFieldSet series(const Security& security, const CallAuction& auction, int steps) const;
    void pushRound();

    DataServer& server_;
    const Market& market_;
    // Ordered, so that every run pushes in the same order.
    std::map<QString, Watched> watched_;
    QTimer pushTimer_;
};

}  // namespace dataserver
