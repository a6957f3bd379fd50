#pragma once

#include "dataserver_export.h"

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;

// The funds-flow detail and history services.
class DATASERVER_EXPORT FlowDetailServices {
public:
    // Registers the services' handlers; the server, the market and the
    // quotes must outlive them.
    FlowDetailServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    FlowDetailServices(const FlowDetailServices&) = delete;
    FlowDetailServices& operator=(const FlowDetailServices&) = delete;
};

}  // namespace dataserver
