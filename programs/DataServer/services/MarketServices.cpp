/*
 * Builds the server's services over one market and connects them to the messages and files that
 * clients ask for. The constructor first creates the services, many of them sharing the quotes of
 * quoteFeed_, then registers handlers by service name and message id, and last adds the content
 * files. The handlers refer to the services in place, so this object must stay where it is and
 * outlive their use. Members built with the server that the constructor's body does not name get
 * no handler from it.
 */
#include "DataServer/services/MarketServices.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/DataServer.h"
#include "DataServer/boardfiles/BoardFiles.h"
#include "DataServer/companyfiles/CompanyFiles.h"
#include "DataServer/files/MarketFiles.h"
#include "DataServer/files/MultiMarketFiles.h"
#include "DataServer/guidefiles/MarketGuideFiles.h"
#include "DataServer/guidefiles/ShareCapitalFiles.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/instsurvey/InstSurveyFiles.h"
#include "DataServer/market/ExRights.h"
#include "DataServer/market/Market.h"
#include "DataServer/morefiles/ShowMoreFiles.h"
#include "DataServer/newsfiles/NewsFiles.h"
#include "DataServer/ratingfiles/StockRatingFiles.h"
#include "DataServer/shellfiles/CodeListFiles.h"
#include "DataServer/shellfiles/LocalWeb.h"
#include "DataServer/shellfiles/StatusBarFiles.h"

namespace dataserver {

// Members are built in the order the class declares them, whatever the order of this list.
// quoteFeed_ must therefore be declared ahead of the members that call quoteFeed_.quotes() here,
// and moneyFlow_ and level2Figures_ belong ahead of the services that are handed them.
MarketServices::MarketServices(DataServer& server, const Market& market, ContentFiles& files)
    : server_(server),
      serverTime_(market.clock()),
      init_(server, market.clock()),
      codeList_(market),
      boardList_(market),
      boardTree_(market),
      quoteFeed_(server, market),
      previousCloses_(quoteFeed_.quotes()),
      boardMemberships_(quoteFeed_.quotes()),
      level2Quotes_(server, quoteFeed_, market),
      minuteSeries_(quoteFeed_.quotes()),
      callAuction_(server, market),
      deals_(server, market),
      ahShanghai_(server, market, AhService::Side::Shanghai),
      ahShenzhen_(server, market, AhService::Side::Shenzhen),
      history_(quoteFeed_.quotes()),
      moneyFlow_(market, quoteFeed_.quotes()),
      moneyFlowServices_(server, moneyFlow_),
      flowDetail_(server, moneyFlow_),
      level2Orders_(server, quoteFeed_.quotes()),
      rankings_(server, quoteFeed_),
      redGreen_(server, market, quoteFeed_.quotes()),
      tradeTrend_(market, quoteFeed_.quotes()),
      userStockLists_(server, market),
      level2Deals_(server, quoteFeed_.quotes()),
      shortLine_(server, market),
      level2Figures_(market),
      level2History_(level2Figures_),
      level2Statistics_(server, quoteFeed_.quotes(), level2Figures_),
      level2Minutes_(quoteFeed_.quotes(), level2Figures_),
      level2Tables_(server, quoteFeed_.quotes(), level2Figures_),
      level2Rankings_(server, quoteFeed_.quotes()),
      tractor_(server, quoteFeed_.quotes())
{
    answer(ServerTimeService::key(), serverTime_);
    answer(InitService::key(), init_);
    // One InitService answers both keys and picks its message types by the key of the request, so
    // a further key registered here needs an entry in its allNotices() too.
    answer(InitService::level2Key(), init_);
    answer(CodeListService::key(), codeList_);
    answer(PreviousCloseService::key(), previousCloses_);
    answer(BoardListService::key(), boardList_);
    answer(BoardMembershipService::key(), boardMemberships_);
    answer(BoardTreeService::key(), boardTree_);
    answer(MinuteSeriesService::key(), minuteSeries_);
    answer(CallAuctionService::key(), callAuction_);
    answer(DealService::key(), deals_);
    // Pages and price tables have methods of their own rather than handle(), so answer() cannot
    // register them.
    server_.registerHandler(DealService::pageKey().service, DealService::pageKey().messageId,
                            [this](Session&, Request& request) { return deals_.page(request); });
    server_.registerHandler(DealService::priceTableKey().service, DealService::priceTableKey().messageId,
                            [this](Session& session, Request& request) { return deals_.priceTable(session, request); });
    answer(TradeTrendService::key(), tradeTrend_);
    // Each side has its own AhService object, registered under the keys of that side alone.
    for (const MessageKey& key : AhService::keys(AhService::Side::Shanghai))
        answer(key, ahShanghai_);
    for (const MessageKey& key : AhService::keys(AhService::Side::Shenzhen))
        answer(key, ahShenzhen_);
    quoteFeed_.registerHandlers();
    for (std::uint32_t messageId : HistoryService::messageIds())
        answer({HistoryService::serviceName(), messageId}, history_);
    // Each service name is paired with each message id, so two names and three ids would give six
    // handlers. Both values are captured by copy, because the loop variables are gone by the time
    // a request comes in, and they tell handle() which message it is answering.
    for (const QString& service : Level2HistoryService::serviceNames())
        for (std::uint32_t messageId : Level2HistoryService::messageIds())
            server_.registerHandler(service, messageId, [this, service, messageId](Session&, Request& request) {
                return level2History_.handle(service, messageId, request);
            });
    for (const MessageKey& key : Level2MinuteService::keys())
        server_.registerHandler(key.service, key.messageId,
                                [this, key](Session&, Request& request) { return level2Minutes_.handle(key, request); });
    // The web base is worked out here, once for each call that takes it, so whatever webBaseOf()
    // reads from the server must be set before this constructor runs.
    addMarketFiles(files, market);
    addMultiMarketFiles(files, market);
    addBoardFiles(files, market);
    addCompanyFiles(files, market);
    addNewsFiles(files, market);
    addInfoFiles(files, market);
    addStatusBarFiles(files, market, webBaseOf(server));
    addCodeListFiles(files, market, previousCloses_);
    addStockRatingFiles(files, market, webBaseOf(server));
    addInstSurveyFiles(files, market);
    addMarketGuideFiles(files, market);
    addShareCapitalFiles(files, market);
    addShowMoreFiles(files, market);
    // The table is drawn when the function is called, not when it is added, so it follows the
    // clock's trading day. The function holds the market by reference, and the market must live as
    // long as the file can be asked for.
    files.addFile(QStringLiteral("BaseData/QG.dat"), [&market](QStringView) -> std::optional<QByteArray> {
        return exRightsTable(market.universe(), market.calendar(), market.seed(), market.clock().now().tradingDay);
    });
}

// Registers a service whose handle() takes the session and the request. The handler keeps a
// reference, so the service passed must be a lasting object such as a member, not a temporary
// copy. The template is defined in this source file and can be instantiated only here; using it
// from another one would fail to link.
template <typename Service>
void MarketServices::answer(const MessageKey& key, Service& service)
{
    server_.registerHandler(key.service, key.messageId,
                            [&service](Session& session, Request& request) { return service.handle(session, request); });
}

}  // namespace dataserver
