#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/moneyflow/MoneyFlow.h"
#include "DataServer/moneyflow/PageFlows.h"

#include <QHash>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <optional>

namespace dataserver {

class DataServer;
class Market;
class Session;

// Money flow by order size, from the day's deals: the funds-flow ranking and
// analysis services of "FINADATA_DIST", each over the A shares at the start
// of the clock's minute (see the README for the fields):
//   66001 board analysis with its top ten, 66003 per-stock ranking,
//   66005 net inflow / outflow (function ids 107 / 108), 66007 inflow /
//   outflow strength (109 / 110), 66009 main-force increase / decrease
//   (103 / 104), 66011 continuous increase / decrease (105 / 106),
//   66015 the position of one stock in the per-stock ranking,
//   66019 the market analysis;
// and the lists of the market navigation page (page_flows, PageFlows.h):
//   66023 the new-industry boards, 66025 the per-stock ranking, 66021 the
//   named stocks, whose items are the stocks (command type 0 adds them to
//   the channel, 1 removes them).
// All but the position are subscriptions, answered with the page asked for
// and pushed again, every push interval in which the clock's minute moved,
// when it changed. Requests are answered and pushes made on the services'
// worker, since a minute's market takes seconds to make the first time it is
// asked: the server's thread only hands them over and publishes.
class DATASERVER_EXPORT MoneyFlowServices {
public:
    static constexpr const char* serviceName = "FINADATA_DIST";
    // Rows one page may hold at most.
    static constexpr std::uint32_t mostRows = 5000;
    // Past trading days a continuous increase or decrease is counted over.
    static constexpr int continuousPastDays = 3;

    // Registers the services' handlers; the server and the money flow must
    // outlive them.
    MoneyFlowServices(DataServer& server, const MoneyFlow& flow);

    MoneyFlowServices(const MoneyFlowServices&) = delete;
    MoneyFlowServices& operator=(const MoneyFlowServices&) = delete;

private:
    using Answer = std::function<qpl::TDFieldSet(const qpl::TDFieldSet& request)>;
    // A subscribed request and what was last sent for it.
    struct Subscribed {
        std::uint32_t messageId = 0;
        qpl::TDFieldSet fields;
        qpl::TDFieldSet published;
    };

    // What one push round found for each item, made on the worker.
    using RoundAnswers = std::vector<std::pair<QString, qpl::TDFieldSet>>;
    // An item a request names, and the request that answers it alone.
    struct ItemRequest {
        QString item;
        qpl::TDFieldSet fields;
    };

    qpl::TDFieldSet handle(std::uint32_t messageId, Request& request);
    std::vector<ItemRequest> itemRequests(std::uint32_t messageId, const qpl::TDFieldSet& fields) const;
    qpl::TDFieldSet answer(std::uint32_t messageId, const qpl::TDFieldSet& fields) const;
    void keepSubscribed(const QString& item, Subscribed subscribed);
    void pushRound();
    void publishRound(const RoundAnswers& answers);

    qpl::TDFieldSet answerBoards(const qpl::TDFieldSet& fields) const;
    qpl::TDFieldSet answerStocks(const qpl::TDFieldSet& fields) const;
    qpl::TDFieldSet answerRanking(const qpl::TDFieldSet& fields, std::uint32_t firstFunction) const;
    qpl::TDFieldSet answerPosition(const qpl::TDFieldSet& fields) const;
    qpl::TDFieldSet answerMarkets(const qpl::TDFieldSet& fields) const;

    DataServer& server_;
    const Market& market_;
    const MoneyFlow& flow_;
    PageFlows pageFlows_;
    QHash<std::uint32_t, Answer> answers_;
    // By item: the message and every field but the command.
    QHash<QString, Subscribed> subscribed_;
    std::optional<std::pair<QDate, QTime>> lastMinute_;  // of the last round that looked
    bool roundInWork_ = false;
    QTimer timer_;  // lives on the server's thread: the worker posts its results to it
    // One thread: requests in the same minute wait for the first to make the
    // minute's market rather than make it again. Waits for its work when it goes.
    QThreadPool worker_;
};

}  // namespace dataserver
