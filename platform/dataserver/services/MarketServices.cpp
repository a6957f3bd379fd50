#include "dataserver/services/MarketServices.h"

#include "dataserver/ContentFiles.h"
#include "dataserver/DataServer.h"
#include "dataserver/market/ExRights.h"
#include "dataserver/market/Market.h"

namespace dataserver {

MarketServices::MarketServices(DataServer& server, const Market& market, ContentFiles& files)
    : server_(server), serverTime_(market.clock()), history_(market)
{
    answer(ServerTimeService::key(), serverTime_);
    for (std::uint32_t messageId : HistoryService::messageIds())
        answer({HistoryService::serviceName(), messageId}, history_);
    files.addFile(QStringLiteral("BaseData/QG.dat"), [&market](QStringView) -> std::optional<QByteArray> {
        return exRightsTable(market.universe(), market.calendar(), market.seed(), market.clock().now().tradingDay);
    });
}

template <typename Service>
void MarketServices::answer(const MessageKey& key, Service& service)
{
    server_.registerHandler(key.service, key.messageId,
                            [&service](Session& session, Request& request) { return service.handle(session, request); });
}

}  // namespace dataserver
