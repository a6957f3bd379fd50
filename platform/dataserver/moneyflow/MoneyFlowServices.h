#pragma once

#include "dataserver_export.h"

#include "dataserver/HandlerRegistry.h"
#include "dataserver/moneyflow/MoneyFlow.h"

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;
class Session;

// Money flow by order size, from the day's deals: the funds-flow ranking and
// analysis services of "FINADATA_DIST", each over the A shares at the start
// of the clock's minute (see the README for the fields):
//   66001 board analysis with its top ten, 66003 per-stock ranking,
//   66005 net inflow / outflow (function ids 107 / 108), 66007 inflow /
//   outflow strength (109 / 110), 66009 main-force increase / decrease
//   (103 / 104), 66011 continuous increase / decrease (105 / 106),
//   66015 the position of one stock in the per-stock ranking,
//   66019 the market analysis.
// All but the position are subscriptions, answered with the page asked for.
class DATASERVER_EXPORT MoneyFlowServices {
public:
    static constexpr const char* serviceName = "FINADATA_DIST";
    // Rows one page may hold at most.
    static constexpr std::uint32_t mostRows = 5000;
    // Past trading days a continuous increase or decrease is counted over.
    static constexpr int continuousPastDays = 5;

    // Registers the services' handlers; the server, the market and the
    // quotes must outlive them.
    MoneyFlowServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    MoneyFlowServices(const MoneyFlowServices&) = delete;
    MoneyFlowServices& operator=(const MoneyFlowServices&) = delete;

    const MoneyFlow& model() const { return flow_; }

private:
    qpl::TDFieldSet answerBoards(Request& request) const;
    qpl::TDFieldSet answerStocks(Request& request) const;
    qpl::TDFieldSet answerRanking(Request& request, std::uint32_t firstFunction) const;
    qpl::TDFieldSet answerPosition(Request& request) const;
    qpl::TDFieldSet answerMarkets(Request& request) const;

    const Market& market_;
    MoneyFlow flow_;
};

}  // namespace dataserver
