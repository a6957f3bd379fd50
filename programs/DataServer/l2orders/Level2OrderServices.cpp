#include "DataServer/l2orders/Level2OrderServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/l2orders/Level2OrderFields.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include <QMetaObject>

#include <algorithm>

namespace dataserver {

namespace {

using namespace security_request;

// The one item of an exchange's list.
const QString exchangeItem = QStringLiteral("EXCHANGE");

// A service answers for the stocks, funds and bonds of its exchange.
bool serves(const QString& service, const Security& security)
{
    if (market_type::isIndex(security.marketType))
        return false;
    return level2_service::servesExchangeOf(service, security);
}

}  // namespace

std::vector<Level2OrderServices::Stream> Level2OrderServices::streams()
{
    std::vector<Stream> all;
    for (const QString& service : {level2_service::shanghai(), level2_service::shenzhen()}) {
        all.push_back({{service, 61046}, Feed::Queue, OrderSide::Buy});
        all.push_back({{service, 61048}, Feed::Queue, OrderSide::Sell});
        all.push_back({{service, 61018}, Feed::BigQueue, OrderSide::Buy});
        all.push_back({{service, 61020}, Feed::BigQueue, OrderSide::Sell});
        all.push_back({{service, 61011}, Feed::Cancelled, OrderSide::Buy});
    }
    all.push_back({{level2_service::shenzhen(), 61037}, Feed::Orders, OrderSide::Buy});
    all.push_back({{level2_service::shenzhen(), 61039}, Feed::Orders, OrderSide::Sell});
    all.push_back({{level2_service::shenzhen(), 61041}, Feed::Cancellations, OrderSide::Buy});
    return all;
}

Level2OrderServices::Level2OrderServices(DataServer& server, const MarketQuotes& quotes)
    : server_(server),
      quotes_(quotes),
      clock_(quotes.market().clock()),
      queues_(quotes),
      cancelled_(quotes.market())
{
    workers_.setMaxThreadCount(workerCount);
    for (const Stream& stream : streams())
        server_.registerHandler(stream.key.service, stream.key.messageId,
                                [this, stream](Session&, Request& request) { return answer(stream, request); });
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

qpl::TDFieldSet Level2OrderServices::answer(const Stream& stream, Request& request)
{
    checkCommand(request);
    const MarketMoment moment = clock_.now();
    if (stream.feed == Feed::Cancelled) {
        if (!moment.tradingDay.isValid())
            refuseNoTradingDay();
        request.nameItems({exchangeItem});
        keepAndAnswer(stream, request, exchangeItem, nullptr, moment);
        return {};
    }
    const std::vector<const Security*> securities = named(quotes_, request.fields(), level2_service::codeSequence(), mostCodes);
    for (const Security* security : securities)
        if (!serves(stream.key.service, *security))
            refuse(ResultCode::NotFound, QStringLiteral("%1 does not serve %2").arg(stream.key.service, security->code));
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    QStringList items;
    for (const Security* security : securities)
        items << QString::number(security->codeNumber());
    request.nameItems(items);
    if (addsItems(request))
        for (std::size_t i = 1; i < securities.size(); ++i)
            keep(stream, items[qsizetype(i)], securities[i]);
    keepAndAnswer(stream, request, items.front(), securities.front(), moment);
    return {};
}

void Level2OrderServices::keepAndAnswer(const Stream& stream, Request& request, const QString& item,
                                        const Security* security, const MarketMoment& moment)
{
    const bool kept = addsItems(request) && keep(stream, item, security);
    workers_.start([this, stream, item, security, moment, kept, reply = request.defer()] {
        qpl::TDFieldSet answered = answerOf([&] { return figures(stream, security, moment); });
        // What the item's subscriber got already need not be pushed again.
        QMetaObject::invokeMethod(
            &timer_,
            [this, stream, item, kept, reply, answered = std::move(answered)] {
                auto held = items_[stream.key].find(item);
                if (kept && held != items_[stream.key].end() && held->published.FieldCount() == 0)
                    held->published = answered;
                reply(answered);
            },
            Qt::QueuedConnection);
    });
}

bool Level2OrderServices::keep(const Stream& stream, const QString& item, const Security* security)
{
    QHash<QString, Item>& kept = items_[stream.key];
    if (kept.contains(item))
        return false;
    kept.insert(item, {security, {}});
    return true;
}

qpl::TDFieldSet Level2OrderServices::figures(const Stream& stream, const Security* security,
                                             const MarketMoment& moment) const
{
    switch (stream.feed) {
        case Feed::Queue:
            return level2_order_fields::queue(*security, queues_.at(*security, moment, stream.side).value());
        case Feed::BigQueue:
            return level2_order_fields::bigQueue(*security, queues_.bigOrders(*security, moment, stream.side));
        case Feed::Cancelled:
            return level2_order_fields::cancelled(
                cancelled_.largest(stream.key.service == level2_service::shanghai() ? Exchange::Shanghai
                                                                                    : Exchange::Shenzhen,
                                   moment));
        default:
            return recordFigures(stream, *security, moment);
    }
}

qpl::TDFieldSet Level2OrderServices::recordFigures(const Stream& stream, const Security& security,
                                                   const MarketMoment& moment) const
{
    std::vector<OrderRecord> picked;
    if (moment.minuteSlot) {
        const quint64 seed = quotes_.market().seed();
        const DayOrders day = DayOrders::make(security, DayPath::make(security, moment.tradingDay, seed),
                                              moment.tradingDay, seed);
        const bool cancels = stream.feed == Feed::Cancellations;
        for (const OrderRecord& record : day.upTo(*moment.minuteSlot))
            if (record.cancel == cancels && (cancels || record.side == stream.side))
                picked.push_back(record);
    }
    if (picked.size() > mostRecords)
        picked.erase(picked.begin(), picked.end() - std::ptrdiff_t(mostRecords));
    return level2_order_fields::records(security, picked);
}

void Level2OrderServices::pushRound()
{
    if (roundInWork_)
        return;
    const MarketMoment moment = clock_.now();
    if (!moment.tradingDay.isValid())
        return;
    const auto position = std::make_tuple(moment.tradingDay, moment.phase, moment.minuteSlot);
    if (position == lastPosition_ && moment.phase != SessionPhase::CallAuction)
        return;
    lastPosition_ = position;
    std::vector<Push> pushes;
    for (const Stream& stream : streams()) {
        auto kept = items_.find(stream.key);
        if (kept == items_.end())
            continue;
        for (auto item = kept->begin(); item != kept->end();) {
            if (server_.subscriptions().targets(stream.key, item.key()).empty()) {
                item = kept->erase(item);
                continue;
            }
            pushes.push_back({stream, item.key(), item->security, {}});
            ++item;
        }
    }
    if (pushes.empty())
        return;
    roundInWork_ = true;
    workers_.start([this, moment, pushes = std::move(pushes)]() mutable {
        for (Push& push : pushes)
            push.fields = answerOf([&] { return figures(push.stream, push.security, moment); });
        QMetaObject::invokeMethod(&timer_, [this, pushes = std::move(pushes)] { publishRound(pushes); },
                                  Qt::QueuedConnection);
    });
}

void Level2OrderServices::publishRound(const std::vector<Push>& pushes)
{
    roundInWork_ = false;
    for (const Push& push : pushes) {
        auto kept = items_.find(push.stream.key);
        if (kept == items_.end() || push.fields.GetUInt32(QStringLiteral("ErrCode")) != 0)
            continue;
        auto item = kept->find(push.item);
        if (item == kept->end())
            continue;
        if (push.fields == item->published)
            continue;
        item->published = push.fields;
        server_.publish(push.stream.key.service, push.stream.key.messageId, push.item, push.fields);
    }
}

}  // namespace dataserver
