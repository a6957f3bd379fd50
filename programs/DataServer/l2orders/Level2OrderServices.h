#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/level2/CancelledOrders.h"
#include "DataServer/market/level2/OrderQueues.h"

#include <QHash>
#include <QThreadPool>
#include <QTimer>

#include <optional>
#include <tuple>
#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
struct Security;

// The level-2 order feeds of "L2_SH_DIST" (Shanghai securities) and
// "L2_SZ_DIST" (Shenzhen securities), subscriptions all:
//   61046 / 61048: the queue of orders at the best bid / ask (OrderQueues) of
//     the codes in "L2_SECUCODESEQ";
//   61018 / 61020: the day's big orders seen in the best bid / ask queue;
//   61011 ("CommandType" alone): the exchange's largest cancelled orders
//     (CancelledOrders);
//   Shenzhen only, 61037 / 61039 / 61041: the latest buy orders, sell orders
//     and cancellations of the order-by-order flow (DayOrders); a push holds
//     the records of the minutes since the last one.
// A reply answers for the first code; every code is pushed again whenever its
// figures change, looked at every push interval once the market moved. The
// figures are made on workers, the server's thread checks and publishes.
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

    // Makes the subscribed items' figures on a worker when the market moved,
    // then publishes those that changed; the timer calls it every push interval.
    void pushRound();

private:
    enum class Feed { Queue, BigQueue, Cancelled, Orders, Cancellations };
    struct Stream {
        MessageKey key;
        Feed feed;
        OrderSide side;
    };
    struct Item {
        const Security* security = nullptr;  // none for an exchange's list
        qpl::TDFieldSet published;
    };
    struct Push {
        Stream stream;
        QString item;
        const Security* security;
        qpl::TDFieldSet fields;
    };

    static std::vector<Stream> streams();
    qpl::TDFieldSet answer(const Stream& stream, Request& request);
    // Keeps an item no subscriber holds yet for the pushes; false for one already kept.
    bool keep(const Stream& stream, const QString& item, const Security* security);
    // Keeps the item for the pushes and answers with its figures at the moment, made on a worker.
    void keepAndAnswer(const Stream& stream, Request& request, const QString& item, const Security* security,
                       const MarketMoment& moment);
    qpl::TDFieldSet figures(const Stream& stream, const Security* security, const MarketMoment& moment) const;
    // The latest records of the stream's kind up to the moment: each push replaces the client's list.
    qpl::TDFieldSet recordFigures(const Stream& stream, const Security& security, const MarketMoment& moment) const;
    void publishRound(const std::vector<Push>& pushes);

    DataServer& server_;
    const MarketQuotes& quotes_;
    const MarketClock& clock_;
    OrderQueues queues_;
    CancelledOrders cancelled_;
    QTimer timer_;  // lives on the server's thread: the workers post to it
    QHash<MessageKey, QHash<QString, Item>> items_;
    std::optional<std::tuple<QDate, SessionPhase, std::optional<int>>> lastPosition_;
    bool roundInWork_ = false;
    QThreadPool workers_;  // last: waits for the work in hand when it goes
};

}  // namespace dataserver
