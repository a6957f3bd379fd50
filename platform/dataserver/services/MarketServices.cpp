#include "dataserver/services/MarketServices.h"

#include "dataserver/ContentFiles.h"
#include "dataserver/DataServer.h"
#include "dataserver/market/Market.h"
#include "dataserver/services/MultiMarketFiles.h"

namespace dataserver {

MarketServices::MarketServices(DataServer& server, const Market& market, ContentFiles& files)
    : server_(server),
      serverTime_(market.clock()),
      ahShanghai_(server, market, AhService::Side::Shanghai),
      ahShenzhen_(server, market, AhService::Side::Shenzhen)
{
    answer(ServerTimeService::key(), serverTime_);
    for (const MessageKey& key : AhService::keys(AhService::Side::Shanghai))
        answer(key, ahShanghai_);
    for (const MessageKey& key : AhService::keys(AhService::Side::Shenzhen))
        answer(key, ahShenzhen_);
    addMultiMarketFiles(files, market);
}

template <typename Service>
void MarketServices::answer(const MessageKey& key, Service& service)
{
    server_.registerHandler(key.service, key.messageId,
                            [&service](Session& session, Request& request) { return service.handle(session, request); });
}

}  // namespace dataserver
