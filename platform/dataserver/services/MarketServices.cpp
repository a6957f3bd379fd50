#include "dataserver/services/MarketServices.h"

#include "dataserver/ContentFiles.h"
#include "dataserver/DataServer.h"
#include "dataserver/market/Market.h"

namespace dataserver {

MarketServices::MarketServices(DataServer& server, const Market& market, ContentFiles&)
    : server_(server),
      serverTime_(market.clock()),
      minuteSeries_(market),
      callAuction_(server, market),
      deals_(market)
{
    answer(ServerTimeService::key(), serverTime_);
    answer(MinuteSeriesService::key(), minuteSeries_);
    answer(CallAuctionService::key(), callAuction_);
    answer(DealService::key(), deals_);
}

template <typename Service>
void MarketServices::answer(const MessageKey& key, Service& service)
{
    server_.registerHandler(key.service, key.messageId,
                            [&service](Session& session, Request& request) { return service.handle(session, request); });
}

}  // namespace dataserver
