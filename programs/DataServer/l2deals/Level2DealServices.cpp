/*
 * Answers three level-2 deal messages for one security at a time, with the same handlers
 * registered for both exchange services. Each handler checks the request and reads the clock once
 * on the calling thread, then leaves the making of ticks or deals to the worker pool; the empty
 * field set it returns stands for a reply that follows later. Big-tick and deal-list requests take
 * that path through answerLater. The tick subscription goes through pushes_ instead, where the
 * item's span must be kept before the reply is asked for, because the reply is cut at the time
 * that span gives.
 */
#include "DataServer/l2deals/Level2DealServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/level2/Level2Ticks.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace dataserver {

namespace {

using namespace security_request;

const QString tickList = QStringLiteral("L2_DealDataSeq");

// The ticks a request may ask for: "DataNum", at most mostTicks.
qsizetype tickCount(const qpl::TDFieldSet& fields)
{
    // A "DataNum" of 5000 gives 2000, and 300 stays 300. The cap also bounds the work and size of
    // a big-tick reply, which uses the same count.
    return std::min<qsizetype>(fields.GetUInt32(QStringLiteral("DataNum")), Level2DealServices::mostTicks);
}

qpl::TDFieldSet tickEntry(const Level2Tick& tick)
{
    qpl::TDFieldSet entry;
    entry.AddUInt64(QStringLiteral("DealIndex"), quint64(tick.index));
    entry.AddUInt32(QStringLiteral("FlagMoment"), momentNumber(tick.time));
    entry.AddDecimal(QStringLiteral("Price"), tick.price);
    entry.AddDecimal(QStringLiteral("Volume"), double(tick.volume));
    entry.AddDecimal(QStringLiteral("Amount"), tick.amount());
    // Here a buy is 1 and any other side 2, while dealListEntry writes 0 and 1 for the same sides.
    // The two encodings belong to different messages and must not be merged.
    entry.AddUInt32(QStringLiteral("Direction"), tick.side == DealSide::Buy ? 1 : 2);
    entry.AddUInt32(QStringLiteral("Odertype"), quint32(tick.orderType));
    return entry;
}

// A template because a push hands in a span over part of its ticks, while the replies hand in what
// the day's ticks return. Entries keep the order of the input, so callers must pass them oldest
// first.
template <class Ticks>
qpl::TDFieldSet tickReply(const Security& security, const Ticks& ticks)
{
    qpl::TDSequence list;
    for (const Level2Tick& tick : ticks)
        list.AddEntry(tickEntry(tick));
    qpl::TDFieldSet reply = successHead(security);
    reply.AddSequence(tickList, list);
    return reply;
}

qpl::TDFieldSet dealListEntry(const Deal& deal)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), momentNumber(deal.time));
    entry.AddDecimal(QStringLiteral("NowPrice"), deal.price);
    entry.AddDecimal(QStringLiteral("DeltaVol"), double(deal.volume));
    entry.AddUInt32(QStringLiteral("BuySellFlag"), deal.side == DealSide::Buy ? 0 : 1);
    entry.AddDecimal(QStringLiteral("TradeCount"), double(deal.tradeCount));
    return entry;
}

}  // namespace

QStringList Level2DealServices::services()
{
    return {level2_service::shanghai(), level2_service::shenzhen()};
}

// The handlers capture this, so the object must stay where it is while they are registered. They
// copy the service name, because the list that services() returns is gone once the loop ends.
Level2DealServices::Level2DealServices(DataServer& server, const MarketQuotes& quotes)
    : server_(server),
      quotes_(quotes),
      ticks_(quotes),
      pushes_(server, quotes.market().clock(), workers_, ItemPushes::Due::EveryInterval, ItemPushes::Kind::Span)
{
    workers_.setMaxThreadCount(workerCount);
    for (const QString& service : services()) {
        server_.registerHandler(service, tickMessage, [this, service](Session& session, Request& request) {
            return answerTicks(service, session, request);
        });
        server_.registerHandler(service, bigDealMessage, [this, service](Session&, Request& request) {
            return answerBigDeals(service, request);
        });
        server_.registerHandler(service, dealListMessage, [this, service](Session&, Request& request) {
            return answerDealList(service, request);
        });
    }
}

// Asks named for at most one security and takes the first, then refuses one that belongs to the
// other exchange's service. The returned reference is captured by worker tasks and pushes, so it
// must refer to the long-lived security, not to a copy.
const Security& Level2DealServices::requestedSecurity(const QString& service, const qpl::TDFieldSet& fields) const
{
    const Security& security = *named(quotes_, fields, level2_service::codeSequence(), 1).front();
    if (!level2_service::servesExchangeOf(service, security))
        refuse(ResultCode::NotFound, security.code + QStringLiteral(" is not served by ") + service);
    return security;
}

template <class Make>
void Level2DealServices::answerLater(Request& request, QDate day, QTime upTo, Make make)
{
    // The deferred reply is taken while the capture list is built, on the calling thread, so the
    // task itself never touches the request. Day and time are copied too: the answer shows the
    // moment of the request, however long the task waits for a worker.
    workers_.start([day, upTo, make = std::move(make), reply = request.defer()] {
        reply(answerOf([&] { return make(day, upTo); }));
    });
}

qpl::TDFieldSet Level2DealServices::answerTicks(const QString& service, const Session& session, Request& request)
{
    checkCommand(request);
    const qpl::TDFieldSet& fields = request.fields();
    const Security& security = requestedSecurity(service, fields);
    const qsizetype count = tickCount(fields);
    const QString item = QString::number(security.codeNumber());
    const MessageKey key{service, tickMessage};
    pushes_.checkRoom(request, {session.id(), request.frame().channel}, key, {item}, level2_service::itemCap);
    request.nameItems({item});
    // Comes before the clock is read, so a request that adds no items gets its plain success head
    // even when there is no trading day.
    if (!addsItems(request))
        return successHead(security);
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    // Each push: the ticks since the last, drawn minute by minute as the day goes on
    // (one round at a time uses the stream).
    const auto push = [this, &security, stream = std::make_shared<std::optional<Level2TickStream>>()](
                          const ItemPushes::Span& span) {
        // The stream only moves forward, so it is made anew for another trading day or when it has
        // already passed the start of this span. It sits behind a shared pointer so that copies of
        // the push function go on with the same stream.
        if (!*stream || (*stream)->date() != span.moment.tradingDay || (*stream)->reached() > span.after)
            stream->emplace(quotes_, security, span.moment.tradingDay);
        (*stream)->upTo(span.after);  // what the subscribers have
        // The call before this one moved the stream to span.after and dropped what it returned, so
        // only the ticks of this span remain. Of 350 fresh ticks the last 200 are pushed and the
        // oldest 150 are left out; with none the result is an empty field set.
        const std::vector<Level2Tick> fresh = (*stream)->upTo(span.upTo);
        return fresh.empty() ? qpl::TDFieldSet{}
                             : tickReply(security, std::span(fresh).last(std::min<size_t>(fresh.size(), mostPushedTicks)));
    };
    // One item is kept, so the front span is its own. Its upTo bounds the reply below.
    const ItemPushes::Span span = pushes_.keep(key, {{item, push}}, moment).front();
    pushes_.answer(request, {session.id(), request.frame().channel}, key, [this, &security, count, span, item] {
        const qpl::TDFieldSet reply = tickReply(security, ticks_.of(security, span.moment.tradingDay)->latest(span.upTo, count));
        return ItemPushes::Answer{reply, {{item, {}}}};
    });
    return {};
}

qpl::TDFieldSet Level2DealServices::answerBigDeals(const QString& service, Request& request)
{
    const qpl::TDFieldSet& fields = request.fields();
    const Security& security = requestedSecurity(service, fields);
    const qsizetype count = tickCount(fields);
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    answerLater(request, moment.tradingDay, minuteReached(moment),
                [this, &security, count](QDate day, QTime upTo) {
                    return tickReply(security, ticks_.of(security, day)->latestBig(upTo, count));
                });
    return {};
}

qpl::TDFieldSet Level2DealServices::answerDealList(const QString& service, Request& request)
{
    const Security& security = requestedSecurity(service, request.fields());
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    answerLater(request, moment.tradingDay, minuteReached(moment),
                [&security, seed = quotes_.market().seed()](QDate day, QTime upTo) {
                    qpl::TDSequence list;
                    // An index gets a successful reply with an empty list, and no deals are made
                    // for it.
                    if (!market_type::isIndex(security.marketType)) {
                        const DayDeals deals = DayDeals::make(security, day, seed);
                        for (const Deal& deal : deals.latest(upTo, mostDeals))
                            list.AddEntry(dealListEntry(deal));
                    }
                    qpl::TDFieldSet reply = successHead(security);
                    reply.AddSequence(QStringLiteral("L2DealDataListEx"), list);
                    return reply;
                });
    return {};
}

}  // namespace dataserver
