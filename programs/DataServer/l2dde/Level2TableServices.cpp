#include "DataServer/l2dde/Level2TableServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/QuotePages.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/QuoteFeedService.h"
#include "DataServer/services/SecurityRequest.h"

#include <QStringList>

namespace dataserver {

namespace {

using namespace security_request;

bool isPage(const MessageKey& key)
{
    return key == Level2TableServices::ddePageKey() || key == Level2TableServices::bigOrderPageKey();
}

Level2Table tableOf(const MessageKey& key)
{
    return key.service == Level2TableServices::ddePageKey().service ? Level2Table::Dde : Level2Table::BigOrder;
}

// Where the market stands for the tables: between minute slots nothing moves
// but the call auction.
auto positionOf(const MarketMoment& moment)
{
    return std::make_tuple(moment.tradingDay, moment.minuteSlot);
}

}  // namespace

std::vector<MessageKey> Level2TableServices::keys()
{
    return {ddePageKey(), ddeRowsKey(), bigOrderPageKey(), bigOrderRowsKey()};
}

Level2TableServices::Level2TableServices(DataServer& server, const MarketQuotes& quotes, const Level2Figures& figures)
    : server_(server),
      quotes_(quotes),
      figures_(figures),
      pushes_(server, figures.market().clock(), workers_, ItemPushes::Due::MinuteMoved)
{
    workers_.setMaxThreadCount(1);  // the round is the workers' alone
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId, [this, key](Session& session, Request& request) {
            return answer(key, session, request);
        });
}

QString Level2TableServices::View::item() const
{
    if (page)
        return page->itemKey();
    QStringList codes;
    for (const Security* security : securities)
        codes << QString::number(security->codeNumber());
    return codes.join(u',');
}

Level2TableServices::View Level2TableServices::viewOf(const MessageKey& key, const Request& request) const
{
    View view{tableOf(key), std::nullopt, {}};
    QString error;
    if (isPage(key)) {
        view.page = SortedPage::fromRequest(
            request.fields(), [&](quint32 column) { return level2_tables::isColumn(view.table, column); }, &error);
        if (!view.page)
            refuse(ResultCode::BadRequest, error);
        if (!quotePageMembers(quotes_, view.page->parentId, view.page->boardId, &error))
            refuse(ResultCode::NotFound, error);
        return view;
    }
    const QString sequence = view.table == Level2Table::Dde ? QStringLiteral("DDE_SECUCODESEQ")
                                                            : QStringLiteral("BigOrder_SECUCODESEQ");
    view.securities = named(quotes_, request.fields(), sequence, mostCodes);
    for (const Security* security : view.securities)
        if (!level2_tables::hasRows(security->marketType))
            refuse(ResultCode::NotFound, QStringLiteral("%1 has no row in the level-2 tables").arg(security->code),
                   codeFields(*security));
    return view;
}

// As many pages and lists as the level-1 sorted pages.
void Level2TableServices::checkRoom(const MessageKey& key, const Session& session, const Request& request,
                                    const QString& item) const
{
    const SharedCap& cap = QuoteFeedService::pages;
    if (addsItems(request) && !pushes_.admits(key, {session.id(), request.frame().channel}, {item}, cap))
        refuse(ResultCode::TooMany, QStringLiteral("a client may keep %1 pages of a level-2 table at once, and %2 "
                                                   "once the server keeps %3")
                                        .arg(cap.ofAClient)
                                        .arg(cap.ownShare)
                                        .arg(cap.total));
}

qpl::TDFieldSet Level2TableServices::answer(const MessageKey& key, const Session& session, Request& request)
{
    checkCommand(request);
    const View view = viewOf(key, request);
    if (!figures_.market().clock().now().tradingDay.isValid())
        refuseNoTradingDay();
    const QString item = view.item();
    checkRoom(key, session, request, item);
    request.nameItems({item});
    if (request.isSubscriptionCommand() && !addsItems(request))
        return level2_tables::emptyReply(view.table);
    if (addsItems(request)) {
        const auto make = [this, view](const ItemPushes::Span& span) { return replyOf(view, span.moment); };
        pushes_.keep(key, {{item, make}}, figures_.market().clock().now());
    }
    pushes_.answer(request, {session.id(), request.frame().channel}, key, [this, view, item] {
        const qpl::TDFieldSet reply = replyOf(view, figures_.market().clock().now());
        return ItemPushes::Answer{reply, {{item, reply}}};
    });
    return {};
}

qpl::TDFieldSet Level2TableServices::replyOf(const View& view, const MarketMoment& moment)
{
    if (!round_ || positionOf(round_->moment()) != positionOf(moment) || moment.phase == SessionPhase::CallAuction)
        round_ = std::make_unique<Level2TableRound>(quotes_, figures_, moment);
    return view.page ? round_->replyOf(view.table, *view.page) : round_->replyOf(view.table, view.securities);
}

}  // namespace dataserver
