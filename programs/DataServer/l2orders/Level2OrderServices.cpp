/*
 * Serves the level-2 order subscriptions from one table of streams, each a message key with the
 * feed and side it shows. A request is checked on the server's thread, its items are named, and
 * subscribe() hands the making of the figures to the pushes, whose workers call figures() for the
 * reply and for later pushes alike. Handlers therefore return an empty field set, the real reply
 * following through the pushes. All checks come before an item is named or kept, so a refused
 * request should leave nothing behind.
 */
#include "DataServer/l2orders/Level2OrderServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/l2orders/Level2OrderFields.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>

namespace dataserver {

namespace {

using namespace security_request;

// The one item of an exchange's list.
const QString exchangeItem = QStringLiteral("EXCHANGE");

// A service answers for the stocks, funds and bonds of its exchange.
bool serves(const QString& service, const Security& security)
{
    // Indices are turned away first, even those of the service's own exchange.
    if (market_type::isIndex(security.marketType))
        return false;
    return level2_service::servesExchangeOf(service, security);
}

}  // namespace

// The table the constructor registers from; a new message needs a row here and, for a new feed, a
// case in figures(). The side of the Cancelled and Cancellations rows is a filler: nothing reads
// it for those feeds.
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
      cancelled_(quotes.market()),
      pushes_(server, clock_, workers_, ItemPushes::Due::MinuteMoved)
{
    workers_.setMaxThreadCount(workerCount);
    // Each handler captures its stream by value, since the vector walked here is gone once the
    // loop ends.
    for (const Stream& stream : streams())
        server_.registerHandler(stream.key.service, stream.key.messageId,
                                [this, stream](Session& session, Request& request) {
                                    return answer(stream, session, request);
                                });
}

// Refusals come in a fixed order: the command, then the codes, then the trading day, then the room
// for more items. A code the service does not serve is thus reported as such even when there is no
// trading day.
qpl::TDFieldSet Level2OrderServices::answer(const Stream& stream, const Session& session, Request& request)
{
    checkCommand(request);
    const MarketMoment moment = clock_.now();
    // This feed takes no codes. Its single item stands for the whole exchange and has a null
    // security, which figures() does not follow for this feed.
    if (stream.feed == Feed::Cancelled) {
        if (!moment.tradingDay.isValid())
            refuseNoTradingDay();
        pushes_.checkRoom(request, {session.id(), request.frame().channel}, stream.key, {exchangeItem},
                          level2_service::itemCap);
        request.nameItems({exchangeItem});
        subscribe(stream, session, request, {{exchangeItem, nullptr}}, moment);
        return {};
    }
    const std::vector<const Security*> securities = named(quotes_, request.fields(), level2_service::codeSequence(), mostCodes);
    // One unserved code refuses the whole request: an index among fifty codes leaves the other 49
    // unsubscribed too.
    for (const Security* security : securities)
        if (!serves(stream.key.service, *security))
            refuse(ResultCode::NotFound, QStringLiteral("%1 does not serve %2").arg(stream.key.service, security->code));
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    // Items and subjects are filled together, so the item named on the request is the very one
    // kept for the pushes.
    QStringList items;
    std::vector<Subject> subjects;
    for (const Security* security : securities) {
        items << QString::number(security->codeNumber());
        subjects.push_back({items.back(), security});
    }
    pushes_.checkRoom(request, {session.id(), request.frame().channel}, stream.key, items, level2_service::itemCap);
    request.nameItems(items);
    subscribe(stream, session, request, subjects, moment);
    return {};
}

// Needs at least one subject, as the reply is made from the first. Keeping and answering are given
// the same moment, so that both start from one state of the market.
void Level2OrderServices::subscribe(const Stream& stream, const Session& session, Request& request,
                                    const std::vector<Subject>& subjects, const MarketMoment& moment)
{
    // Read once here and captured by value, so that the worker need not look at the request.
    const bool adds = addsItems(request);
    if (adds) {
        std::vector<ItemPushes::Kept> kept;
        // The function kept for an item outlives this call, so it holds copies of the stream and
        // the security pointer. It uses the moment of the span it is given, not that of the
        // request.
        for (const Subject& subject : subjects)
            kept.push_back({subject.item, [this, stream, security = subject.security](const ItemPushes::Span& span) {
                                return figures(stream, security, span.moment);
                            }});
        pushes_.keep(stream.key, kept, moment);
    }
    pushes_.answer(request, {session.id(), request.frame().channel}, stream.key, [this, stream, subjects, moment, adds] {
        // The first subject's figures are both the reply and the first entry sent. The others are
        // made only for a request that adds items: three codes then give three entries, otherwise
        // one.
        ItemPushes::Answer answer{figures(stream, subjects.front().security, moment), {}};
        answer.sent.push_back({subjects.front().item, answer.reply});
        for (std::size_t i = 1; adds && i < subjects.size(); ++i)
            answer.sent.push_back({subjects[i].item,
                                   answerOf([&] { return figures(stream, subjects[i].security, moment); }), false});
        return answer;
    });
}

// Runs on the workers, for replies and pushes alike, and changes no member. Every feed but
// Cancelled needs a security that is not null.
qpl::TDFieldSet Level2OrderServices::figures(const Stream& stream, const Security* security,
                                             const MarketMoment& moment) const
{
    switch (stream.feed) {
        case Feed::Queue:
            return level2_order_fields::queue(*security, queues_.at(*security, moment, stream.side).value());
        case Feed::BigQueue:
            return level2_order_fields::bigQueue(*security, queues_.bigOrders(*security, moment, stream.side));
        case Feed::Cancelled:
            // Whatever is not the Shanghai service counts as Shenzhen, which holds because
            // streams() names just these two.
            return level2_order_fields::cancelled(
                cancelled_.largest(stream.key.service == level2_service::shanghai() ? Exchange::Shanghai
                                                                                    : Exchange::Shenzhen,
                                   moment));
        // Orders and Cancellations both land here and are told apart in recordFigures().
        default:
            return recordFigures(stream, *security, moment);
    }
}

qpl::TDFieldSet Level2OrderServices::recordFigures(const Stream& stream, const Security& security,
                                                   const MarketMoment& moment) const
{
    std::vector<OrderRecord> picked;
    // Before the day has a minute to show nothing is picked, and the reply goes out with an empty
    // list.
    if (moment.minuteSlot) {
        const quint64 seed = quotes_.market().seed();
        // The day's orders are made anew on each call from the security, the day and the market's
        // seed; nothing is stored between calls.
        const DayOrders day = DayOrders::make(security, DayPath::make(security, moment.tradingDay, seed),
                                              moment.tradingDay, seed);
        const bool cancels = stream.feed == Feed::Cancellations;
        // A record must match the stream in being a cancellation or not; the side counts for
        // orders alone. The sell stream thus drops buys and all cancellations, while the
        // cancellation stream takes both sides.
        for (const OrderRecord& record : day.upTo(*moment.minuteSlot))
            if (record.cancel == cancels && (cancels || record.side == stream.side))
                picked.push_back(record);
    }
    // Drops from the front, so the last records stay: of 130 picked the first 30 go. The size test
    // is needed, as with fewer than mostRecords the end of the range would lie before its
    // beginning.
    if (picked.size() > mostRecords)
        picked.erase(picked.begin(), picked.end() - std::ptrdiff_t(mostRecords));
    return level2_order_fields::records(security, picked);
}

}  // namespace dataserver
