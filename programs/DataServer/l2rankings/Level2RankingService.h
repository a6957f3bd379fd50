#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/market/level2/Level2Rankings.h"
#include "DataServer/services/ItemPushes.h"

#include <QThreadPool>

#include <vector>

namespace dataserver {

class DataServer;
class MarketQuotes;
class Session;

// The level-2 rankings (Level2Rankings) of an exchange's A shares, by
// subscription: L2_SH_DIST (Shanghai) and L2_SZ_DIST (Shenzhen) 61013
// "SUB_HQ_SORTL2", with "MarketType" (a server market type of the service's
// exchange) and "CommandType". Each ranking is a message of its own and an
// item of its own, named by its sort type: "ErrCode", "MarketType" (the
// exchange's A shares), "SortType" (UInt32) and "L2SortStockData", up to ten
// entries of "CodeNum", "MarketType", "NowPrice" and "Value" (decimals). The
// reply is sort type 0's, the others go to the channel right after it; a
// ranking is pushed again when it changed, once the market's minute moved.
class DATASERVER_EXPORT Level2RankingService {
public:
    static std::vector<MessageKey> keys();

    // Registers the handlers; the server and the quotes must outlive the service.
    Level2RankingService(DataServer& server, const MarketQuotes& quotes);

    Level2RankingService(const Level2RankingService&) = delete;
    Level2RankingService& operator=(const Level2RankingService&) = delete;

    qpl::TDFieldSet answer(const MessageKey& key, const Session& session, Request& request);

private:
    // One sort type's message where the market stands at the moment; on the workers only.
    qpl::TDFieldSet rankingOf(Exchange exchange, std::size_t sortType, const MarketMoment& moment) const;

    DataServer& server_;
    const MarketQuotes& quotes_;
    Level2Rankings rankings_;
    ItemPushes pushes_;
    QThreadPool workers_;  // last: waits for the work in hand when it goes
};

}  // namespace dataserver
