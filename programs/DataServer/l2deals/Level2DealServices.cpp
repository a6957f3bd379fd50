#include "DataServer/l2deals/Level2DealServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/level2/Level2Ticks.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

namespace dataserver {

namespace {

using namespace security_request;

const QString tickList = QStringLiteral("L2_DealDataSeq");

// The ticks a request may ask for: "DataNum", at most mostTicks.
qsizetype tickCount(const qpl::TDFieldSet& fields)
{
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
    entry.AddUInt32(QStringLiteral("Direction"), tick.side == DealSide::Buy ? 1 : 2);
    entry.AddUInt32(QStringLiteral("Odertype"), quint32(tick.orderType));
    return entry;
}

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

Level2DealServices::Level2DealServices(DataServer& server, const MarketQuotes& quotes)
    : server_(server),
      quotes_(quotes),
      ticks_(quotes),
      pushes_(server, quotes.market().clock(), workers_,
              [this](std::vector<Pushes::Push>& pushes) { makePushes(pushes); })
{
    workers_.setMaxThreadCount(workerCount);
    for (const QString& service : services()) {
        server_.registerHandler(service, tickMessage,
                                [this, service](Session&, Request& request) { return answerTicks(service, request); });
        server_.registerHandler(service, bigDealMessage, [this, service](Session&, Request& request) {
            return answerBigDeals(service, request);
        });
        server_.registerHandler(service, dealListMessage, [this, service](Session&, Request& request) {
            return answerDealList(service, request);
        });
    }
}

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
    workers_.start([day, upTo, make = std::move(make), reply = request.defer()] {
        reply(answerOf([&] { return make(day, upTo); }));
    });
}

qpl::TDFieldSet Level2DealServices::answerTicks(const QString& service, Request& request)
{
    checkCommand(request);
    const qpl::TDFieldSet& fields = request.fields();
    const Security& security = requestedSecurity(service, fields);
    const qsizetype count = tickCount(fields);
    const QString item = QString::number(security.codeNumber());
    request.nameItems({item});
    if (!addsItems(request))
        return successHead(security);
    const MarketMoment moment = quotes_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    const QTime upTo = minuteReached(moment);
    // The channel holds the item from now on; its pushes start after the reply's ticks.
    pushes_.watch({service, tickMessage}, item, &security, moment.tradingDay, upTo);
    answerLater(request, moment.tradingDay, upTo, [this, &security, count](QDate day, QTime upTo) {
        return tickReply(security, ticks_.of(security, day)->latest(upTo, count));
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

void Level2DealServices::makePushes(std::vector<Pushes::Push>& pushes) const
{
    for (Pushes::Push& push : pushes) {
        const Pushes::Span& span = push.span;
        const std::shared_ptr<const Level2Ticks> ticks = ticks_.of(*span.subject, span.day);
        const std::span<const Level2Tick> fresh = ticks->between(span.after, span.upTo);
        if (!fresh.empty())
            push.fields = tickReply(*span.subject, fresh.last(std::min<size_t>(fresh.size(), mostPushedTicks)));
    }
}

}  // namespace dataserver
