/*
 * Answers ranking requests and keeps the subscribed rankings up to date. A request is checked on
 * the caller's thread, one item is named for each sort type, and ItemPushes gets a function for
 * each item that makes its message again. Both the first answer and the later pushes come from
 * rankingOf, so they are built alike. The service name in the message key decides the exchange
 * throughout.
 */
#include "DataServer/l2rankings/Level2RankingService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include <QStringList>

namespace dataserver {

namespace {

using namespace security_request;

constexpr std::uint32_t rankingMessage = 61013;

// Any service but Shanghai's counts as Shenzhen, which holds because keys() names just these two.
Exchange exchangeOf(const MessageKey& key)
{
    return key.service == level2_service::shanghai() ? Exchange::Shanghai : Exchange::Shenzhen;
}

int aShareTypeOf(Exchange exchange)
{
    return exchange == Exchange::Shanghai ? 10 : 0;
}

void checkMarketType(const Request& request, Exchange exchange)
{
    // The number must survive the trip to the internal type and back, so one that is merely mapped
    // to some other type is refused. Any type of the exchange will do, though the reply names the
    // A shares.
    const quint32 asked = request.fields().GetUInt32(QStringLiteral("MarketType"));
    const int internal = market_type::fromServer(asked);
    if (market_type::toServer(internal) != asked || !onExchange(exchange, internal))
        refuse(ResultCode::BadRequest,
               QStringLiteral("market type %1 is not one of the exchange this service ranks").arg(asked));
}

// Starts every ranking message, and is the whole reply to an unsubscription.
qpl::TDFieldSet headOf(Exchange exchange)
{
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    fields.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(aShareTypeOf(exchange)));
    return fields;
}

qpl::TDFieldSet entryOf(const RankingRow& row, double nowPrice)
{
    qpl::TDFieldSet entry = codeFields(*row.security);
    entry.AddDecimal(QStringLiteral("NowPrice"), nowPrice);
    entry.AddDecimal(QStringLiteral("Value"), row.value);
    return entry;
}

}  // namespace

std::vector<MessageKey> Level2RankingService::keys()
{
    return {{level2_service::shanghai(), rankingMessage}, {level2_service::shenzhen(), rankingMessage}};
}

Level2RankingService::Level2RankingService(DataServer& server, const MarketQuotes& quotes)
    : server_(server),
      quotes_(quotes),
      rankings_(quotes),
      pushes_(server, quotes.market().clock(), workers_, ItemPushes::Due::MinuteMoved)
{
    // With one thread the rankings are made one after another.
    workers_.setMaxThreadCount(1);
    // The key is captured by value, as the list it comes from is gone after the loop.
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId, [this, key](Session& session, Request& request) {
            return answer(key, session, request);
        });
}

qpl::TDFieldSet Level2RankingService::answer(const MessageKey& key, const Session& session, Request& request)
{
    checkCommand(request);
    const Exchange exchange = exchangeOf(key);
    checkMarketType(request, exchange);
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    const std::size_t sortTypes = Level2Rankings::figuresOf(exchange).size();
    QStringList items;
    std::vector<ItemPushes::Kept> kept;
    // Items are named "0", "1" and so on, and the same number is the index into the rankings in
    // rankingOf.
    for (std::size_t sortType = 0; sortType < sortTypes; ++sortType) {
        items << QString::number(sortType);
        kept.push_back({items.back(), [this, exchange, sortType](const ItemPushes::Span& span) {
                            return rankingOf(exchange, sortType, span.moment);
                        }});
    }
    const ChannelKey channel{session.id(), request.frame().channel};
    pushes_.checkRoom(request, channel, key, items, level2_service::itemCap);
    request.nameItems(items);
    // No ranking is made for an unsubscription, and none is sent that the client could take for one.
    if (request.isSubscriptionCommand() && !addsItems(request))
        return headOf(exchange);
    // A plain query gets this far too, but adds no items, so it is answered without being kept for
    // pushes.
    if (addsItems(request))
        pushes_.keep(key, kept, moment);
    // The clock is read again when the work runs, since the market may have moved while it waited.
    // The flag is true for sort type 0 alone, whose fields are also the reply.
    pushes_.answer(request, channel, key, [this, exchange, items, sortTypes] {
        const MarketMoment now = quotes_.market().clock().now();
        ItemPushes::Answer answer;
        for (std::size_t sortType = 0; sortType < sortTypes; ++sortType)
            answer.sent.push_back({items[qsizetype(sortType)], rankingOf(exchange, sortType, now), sortType == 0});
        answer.reply = answer.sent.front().fields;
        return answer;
    });
    return {};
}

qpl::TDFieldSet Level2RankingService::rankingOf(Exchange exchange, std::size_t sortType, const MarketMoment& moment) const
{
    const Ranking ranking = rankings_.at(exchange, moment)[sortType];
    qpl::TDFieldSet fields = headOf(exchange);
    fields.AddUInt32(QStringLiteral("SortType"), quint32(sortType));
    qpl::TDSequence list;
    for (const RankingRow& row : ranking) {
        // The price is taken at the ranking's own moment, so the two belong together; a security
        // without a quote gets 0.
        const std::optional<QuoteSnapshot> quote = quotes_.snapshot(*row.security, moment);
        list.AddEntry(entryOf(row, quote ? quote->last : 0));
    }
    fields.AddSequence(QStringLiteral("L2SortStockData"), list);
    return fields;
}

}  // namespace dataserver
