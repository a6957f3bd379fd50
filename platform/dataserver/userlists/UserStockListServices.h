#pragma once

#include "dataserver_export.h"

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;

// The user stock lists, kept per logged-in account.
class DATASERVER_EXPORT UserStockListServices {
public:
    // Registers the services' handlers; the server, the market and the
    // quotes must outlive them.
    UserStockListServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    UserStockListServices(const UserStockListServices&) = delete;
    UserStockListServices& operator=(const UserStockListServices&) = delete;
};

}  // namespace dataserver
