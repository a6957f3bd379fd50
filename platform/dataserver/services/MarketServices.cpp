#include "dataserver/services/MarketServices.h"

#include "dataserver/ContentFiles.h"
#include "dataserver/DataServer.h"
#include "dataserver/files/MarketFiles.h"
#include "dataserver/market/Market.h"

namespace dataserver {

MarketServices::MarketServices(DataServer& server, const Market& market, ContentFiles& files)
    : server_(server), serverTime_(market.clock())
{
    answer(ServerTimeService::key(), serverTime_);
    addMarketFiles(files, market);
}

template <typename Service>
void MarketServices::answer(const MessageKey& key, Service& service)
{
    server_.registerHandler(key.service, key.messageId,
                            [&service](Session& session, Request& request) { return service.handle(session, request); });
}

}  // namespace dataserver
