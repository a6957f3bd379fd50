#pragma once

#include "dataserver_export.h"

#include "dataserver/HandlerRegistry.h"
#include "dataserver/MessageKey.h"
#include "dataserver/market/CallAuction.h"

#include <QHash>
#include <QTimer>

namespace dataserver {

class DataServer;
class Market;
class Session;
struct Security;

// Service "L1_DIST", message 67038: the subscription to a security's call
// auction of the day "OpenDate" (yyyymmdd; the day on show when absent or 0).
// The reply and every push carry "CAMinuteDataList", one entry per six-second
// step reached so far ("Price" and "AvePrice": the indicative price, "Volume":
// the matched volume, "Direction": 1 while buyers are left over, -1 while
// sellers are, 0 when none). While the auction runs, each push round sends the
// whole series again to the subscribers of each security whose series grew.
class DATASERVER_EXPORT CallAuctionService {
public:
    static MessageKey key() { return {QStringLiteral("L1_DIST"), 67038}; }

    // The server and the market must outlive the service, which must be made
    // on the server's thread.
    CallAuctionService(DataServer& server, const Market& market);

    qpl::TDFieldSet handle(Session& session, Request& request);

private:
    struct Watched {
        const Security* security = nullptr;
        QDate day;
        CallAuction auction;
        int stepsSent = 0;
    };

    // The item's auction, watched for pushes from now on.
    const Watched& watch(const QString& item, const Security& security, QDate day);
    int stepsReached(QDate day) const;
    qpl::TDFieldSet series(const Watched& watched, int steps) const;
    void pushRound();

    DataServer& server_;
    const Market& market_;
    QHash<QString, Watched> watched_;
    QTimer pushTimer_;
};

}  // namespace dataserver
