#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/level2/CancelledOrders.h"
#include "DataServer/market/level2/OrderQueues.h"
#include "DataServer/services/ItemPushes.h"

#include <QThreadPool>

#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
class Session;
struct Security;

// The level-2 order feeds of "L2_SH_DIST" (Shanghai securities) and
// "L2_SZ_DIST" (Shenzhen securities), subscriptions all:
//   61046 / 61048: the queue of orders at the best bid / ask (OrderQueues) of
//     the codes in "L2_SECUCODESEQ";
//   61018 / 61020: the day's big orders seen in the best bid / ask queue;
//   61011 ("CommandType" alone): the exchange's largest cancelled orders
//     (CancelledOrders);
//   Shenzhen only, 61037 / 61039 / 61041: the latest buy orders, sell orders
//     and cancellations of the order-by-order flow (DayOrders); a reply and
//     each push hold the latest records, as the client replaces its list.
// A reply answers for the first code, and every other code's figures are
// published to the channel right after it; every code is pushed again
// whenever its figures change, looked at every push interval once the market
// moved (ItemPushes). The figures are made on workers, the server's thread
// checks and publishes.
class DATASERVER_EXPORT Level2OrderServices {
public:
    // Codes one request may name, and records one reply or push holds at most (the latest).
    static constexpr int mostCodes = 50;
    static constexpr std::size_t mostRecords = 100;
    static constexpr int workerCount = 2;

    // Registers the handlers; the server and the quotes must outlive the services.
    Level2OrderServices(DataServer& server, const MarketQuotes& quotes);

    Level2OrderServices(const Level2OrderServices&) = delete;
    Level2OrderServices& operator=(const Level2OrderServices&) = delete;

private:
    enum class Feed { Queue, BigQueue, Cancelled, Orders, Cancellations };
    struct Stream {
        MessageKey key;
        Feed feed;
        OrderSide side;
    };
    // A subscribed item and the security it shows (none for an exchange's list).
    struct Subject {
        QString item;
        const Security* security = nullptr;
    };

    static std::vector<Stream> streams();
    qpl::TDFieldSet answer(const Stream& stream, const Session& session, Request& request);
    // Keeps the subjects for the pushes and answers with the first one's
    // figures at the moment, sending the others' to the channel right after;
    // all made on a worker.
    void subscribe(const Stream& stream, const Session& session, Request& request, const std::vector<Subject>& subjects,
                   const MarketMoment& moment);
    qpl::TDFieldSet figures(const Stream& stream, const Security* security, const MarketMoment& moment) const;
    // The latest records of the stream's kind up to the moment: each push replaces the client's list.
    qpl::TDFieldSet recordFigures(const Stream& stream, const Security& security, const MarketMoment& moment) const;

    DataServer& server_;
    const MarketQuotes& quotes_;
    const MarketClock& clock_;
    OrderQueues queues_;
    CancelledOrders cancelled_;
    ItemPushes pushes_;
    QThreadPool workers_;  // last: waits for the work in hand when it goes
};

}  // namespace dataserver
