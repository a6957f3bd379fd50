#pragma once

#include "dataserver_export.h"

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;

// The red-green trend services.
class DATASERVER_EXPORT RedGreenServices {
public:
    // Registers the services' handlers; the server, the market and the
    // quotes must outlive them.
    RedGreenServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    RedGreenServices(const RedGreenServices&) = delete;
    RedGreenServices& operator=(const RedGreenServices&) = delete;
};

}  // namespace dataserver
