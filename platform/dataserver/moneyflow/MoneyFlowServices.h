#pragma once

#include "dataserver_export.h"

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;

// Money flow by order size, from the day's deals: the funds-flow ranking and analysis services.
class DATASERVER_EXPORT MoneyFlowServices {
public:
    // Registers the services' handlers; the server, the market and the
    // quotes must outlive them.
    MoneyFlowServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    MoneyFlowServices(const MoneyFlowServices&) = delete;
    MoneyFlowServices& operator=(const MoneyFlowServices&) = delete;
};

}  // namespace dataserver
