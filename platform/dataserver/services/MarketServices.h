#pragma once

#include "dataserver_export.h"

#include "dataserver/services/QuoteFeedService.h"
#include "dataserver/services/ServerTimeService.h"

namespace dataserver {

class ContentFiles;
class DataServer;
class Market;

// Every service the server answers from its market, and the files it makes
// from it: set up once, with the server, and registered with it.
class DATASERVER_EXPORT MarketServices {
public:
    // The server, the market and the files must outlive the services.
    MarketServices(DataServer& server, const Market& market, ContentFiles& files);

    MarketServices(const MarketServices&) = delete;
    MarketServices& operator=(const MarketServices&) = delete;

private:
    template <typename Service>
    void answer(const MessageKey& key, Service& service);

    DataServer& server_;
    ServerTimeService serverTime_;
    QuoteFeedService quoteFeed_;
};

}  // namespace dataserver
