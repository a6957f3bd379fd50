#pragma once

#include "dataserver_export.h"

#include "DataServer/moneyflow/MoneyFlowServices.h"
#include "DataServer/flowdetail/FlowDetailServices.h"
#include "DataServer/l2dde/Level2TableServices.h"
#include "DataServer/l2deals/Level2DealServices.h"
#include "DataServer/l2deals/ShortLineService.h"
#include "DataServer/l2orders/Level2OrderServices.h"
#include "DataServer/l2quotes/Level2QuoteServices.h"
#include "DataServer/l2rankings/Level2RankingService.h"
#include "DataServer/l2stats/Level2HistoryService.h"
#include "DataServer/l2stats/Level2MinuteService.h"
#include "DataServer/l2stats/Level2StatisticsServices.h"
#include "DataServer/l2tractor/TractorServices.h"
#include "DataServer/market/level2/Level2Figures.h"
#include "DataServer/rankings/RankingServices.h"
#include "DataServer/redgreen/RedGreenServices.h"
#include "DataServer/tradetrend/TradeTrendService.h"
#include "DataServer/userlists/UserStockListServices.h"
#include "DataServer/services/AhService.h"
#include "DataServer/services/BoardServices.h"
#include "DataServer/services/CallAuctionService.h"
#include "DataServer/services/CodeListService.h"
#include "DataServer/services/DealService.h"
#include "DataServer/services/HistoryService.h"
#include "DataServer/services/InitService.h"
#include "DataServer/services/MinuteSeriesService.h"
#include "DataServer/services/PreviousCloseService.h"
#include "DataServer/services/QuoteFeedService.h"
#include "DataServer/services/ServerTimeService.h"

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

    InitService& initialisation() { return init_; }
    const CallAuctionService& callAuction() const { return callAuction_; }
    QuoteFeedService& quoteFeed() { return quoteFeed_; }
    Level2QuoteServices& level2Quotes() { return level2Quotes_; }

private:
    template <typename Service>
    void answer(const MessageKey& key, Service& service);

    DataServer& server_;
    ServerTimeService serverTime_;
    InitService init_;
    CodeListService codeList_;
    BoardListService boardList_;
    BoardTreeService boardTree_;
    QuoteFeedService quoteFeed_;  // before the services that share its quotes
    PreviousCloseService previousCloses_;
    BoardMembershipService boardMemberships_;
    Level2QuoteServices level2Quotes_;
    MinuteSeriesService minuteSeries_;
    CallAuctionService callAuction_;
    DealService deals_;
    AhService ahShanghai_;
    AhService ahShenzhen_;
    HistoryService history_;
    MoneyFlow moneyFlow_;  // one model, and its caches, for the services that answer from it
    MoneyFlowServices moneyFlowServices_;
    FlowDetailServices flowDetail_;
    Level2OrderServices level2Orders_;
    RankingServices rankings_;
    RedGreenServices redGreen_;
    TradeTrendService tradeTrend_;
    UserStockListServices userStockLists_;
    Level2DealServices level2Deals_;
    ShortLineService shortLine_;
    Level2Figures level2Figures_;  // one model, and its kept days, for the level-2 statistics services
    Level2HistoryService level2History_;
    Level2StatisticsServices level2Statistics_;
    Level2MinuteService level2Minutes_;
    Level2TableServices level2Tables_;
    Level2RankingService level2Rankings_;
    TractorServices tractor_;
};

}  // namespace dataserver
