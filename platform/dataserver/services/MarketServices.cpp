#include "dataserver/services/MarketServices.h"

#include "dataserver/ContentFiles.h"
#include "dataserver/DataServer.h"
#include "dataserver/market/Market.h"

namespace dataserver {

MarketServices::MarketServices(DataServer& server, const Market& market, ContentFiles&)
    : server_(server), serverTime_(market.clock()), quoteFeed_(server, market)
{
    answer(ServerTimeService::key(), serverTime_);
    quoteFeed_.registerHandlers();
}

template <typename Service>
void MarketServices::answer(const MessageKey& key, Service& service)
{
    server_.registerHandler(key.service, key.messageId,
                            [&service](Session& session, Request& request) { return service.handle(session, request); });
}

}  // namespace dataserver
