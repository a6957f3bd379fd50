#pragma once

#include "dataserver_export.h"

namespace dataserver {

class DataServer;
class Market;
class MarketQuotes;

// Rise speed, type, industry and board rankings sorted from the live snapshot, and related codes.
class DATASERVER_EXPORT RankingServices {
public:
    // Registers the services' handlers; the server, the market and the
    // quotes must outlive them.
    RankingServices(DataServer& server, const Market& market, const MarketQuotes& quotes);

    RankingServices(const RankingServices&) = delete;
    RankingServices& operator=(const RankingServices&) = delete;
};

}  // namespace dataserver
