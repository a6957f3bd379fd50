/*
 * Serves subscriptions to per-security level-2 statistics by turning a request's code list into
 * figures and the figures into reply field sets. The constructor registers one handler per key,
 * and they all lead to answer, which checks the request, works out the securities and hands
 * pushes_ closures that make the figures later on workers_. The first reply and the later pushes
 * both go through figuresOf and replyOf, so a row has the same layout either way. The message id
 * picks the kind of statistics and the service name picks the exchange.
 */
#include "DataServer/l2stats/Level2StatisticsServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/l2stats/Level2Fields.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

namespace dataserver {

namespace {

using namespace security_request;

const QString shanghaiDde = QStringLiteral("DDE_SH_DIST");
const QString shenzhenDde = QStringLiteral("DDE_SZ_DIST");
constexpr std::uint32_t orderStatistics = 61015;
constexpr std::uint32_t ddeStatistics = 62004;
constexpr std::uint32_t disperseHold = 62010;
constexpr std::uint32_t mainHold = 62012;

QString itemOf(const Security& security)
{
    return QString::number(security.codeNumber());
}

// The keys registered hold two Shanghai and two Shenzhen service names, so whatever is not
// Shanghai here counts as Shenzhen.
bool servesShanghai(const QString& service)
{
    return service == level2_service::shanghai() || service == shanghaiDde;
}

}  // namespace

std::vector<MessageKey> Level2StatisticsServices::keys()
{
    return {{level2_service::shanghai(), orderStatistics},
            {level2_service::shenzhen(), orderStatistics},
            {shanghaiDde, ddeStatistics},
            {shenzhenDde, ddeStatistics},
            {shanghaiDde, mainHold},
            {shenzhenDde, mainHold},
            {shanghaiDde, disperseHold},
            {shenzhenDde, disperseHold}};
}

// pushes_ is declared before workers_, so it is handed the pool before the pool is constructed and
// may do no more than remember it at this point. In return the pool is destroyed first and waits
// for its running work while pushes_ still exists.
Level2StatisticsServices::Level2StatisticsServices(DataServer& server, const MarketQuotes& quotes,
                                                   const Level2Figures& figures)
    : server_(server),
      quotes_(quotes),
      figures_(figures),
      pushes_(server, figures.market().clock(), workers_, ItemPushes::Due::MinuteMoved)
{
    workers_.setMaxThreadCount(2);
    // The key is captured by value because the list that keys() returns is gone after the loop,
    // while the handlers stay registered.
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId, [this, key](Session& session, Request& request) {
            return answer(key, session, request);
        });
}

// The default case stands for 62010, the one id of keys() without a case of its own. An id added
// to keys() alone would be answered as DisperseHold.
Level2StatisticsServices::Kind Level2StatisticsServices::kindOf(const MessageKey& key)
{
    switch (key.messageId) {
    case orderStatistics:
        return Kind::Orders;
    case ddeStatistics:
        return Kind::Dde;
    case mainHold:
        return Kind::MainHold;
    default:
        return Kind::DisperseHold;
    }
}

// One unfit security refuses the whole request, so the list returned holds no gaps and keeps the
// order asked, on which sentOf relies for the first code.
std::vector<const Security*> Level2StatisticsServices::securitiesOf(const MessageKey& key, const Request& request) const
{
    const Kind kind = kindOf(key);
    const QString sequence = kind == Kind::Orders ? level2_service::codeSequence() : QStringLiteral("DDE_SECUCODESEQ");
    const std::vector<const Security*> securities = named(quotes_, request.fields(), sequence, mostCodes);
    for (const Security* security : securities) {
        const int type = security->marketType;
        const bool exchange = servesShanghai(key.service) ? market_type::isShanghai(type) : market_type::isShenzhen(type);
        // Order statistics take every type of the exchange but indices. The DDE kinds also need a
        // type whose last digit is 0 or 1, so a type ending in 2 passes for 61015 and is refused
        // for 62004.
        const bool served = exchange && !market_type::isIndex(type) && (kind == Kind::Orders || type % 10 <= 1);
        if (!served)
            refuse(ResultCode::NotFound,
                   QStringLiteral("%1 has no level-2 statistics on %2").arg(security->code, key.service),
                   codeFields(*security));
    }
    return securities;
}

qpl::TDFieldSet Level2StatisticsServices::answer(const MessageKey& key, const Session& session, Request& request)
{
    checkCommand(request);
    const std::vector<const Security*> securities = securitiesOf(key, request);
    const MarketMoment moment = figures_.market().clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    QStringList items;
    for (const Security* security : securities)
        items << itemOf(*security);
    // Room is checked before anything is kept for pushing.
    pushes_.checkRoom(request, {session.id(), request.frame().channel}, key, items, level2_service::itemCap);
    request.nameItems(items);
    if (addsItems(request)) {
        std::vector<ItemPushes::Kept> kept;
        // Each security gets a maker of its own, so a later push carries that one security alone,
        // with the figures of the span's moment. The captured pointer must stay valid as long as
        // the item is kept.
        for (const Security* security : securities)
            kept.push_back({itemOf(*security), [this, key, security](const ItemPushes::Span& span) {
                                return replyOf(key, figuresOf({security}, span.moment));
                            }});
        pushes_.keep(key, kept, moment);
    }
    // The clock is read again when the reply is made, so a reply that waited for a worker shows
    // the figures of that time and not of the moment checked above.
    pushes_.answer(request, {session.id(), request.frame().channel}, key, [this, key, securities] {
        return sentOf(key, figuresOf(securities, figures_.market().clock().now()));
    });
    return {};
}

// Needs at least one figure. For codes A, B and C, order statistics reply with A and mark the
// three entries true, false, false; a DDE kind replies with one list of all three and marks each
// entry true.
ItemPushes::Answer Level2StatisticsServices::sentOf(const MessageKey& key, const std::vector<Figures>& figures)
{
    const bool orders = kindOf(key) == Kind::Orders;
    ItemPushes::Answer answer{replyOf(key, orders ? std::vector{figures.front()} : figures), {}};
    for (std::size_t i = 0; i < figures.size(); ++i)
        // A code list's order statistics: the first code's go with the reply, the others' right after it.
        answer.sent.push_back({itemOf(*figures[i].security), replyOf(key, {figures[i]}), !orders || i == 0});
    return answer;
}

// All the securities are read at the same moment, so the rows of one list agree in time.
std::vector<Level2StatisticsServices::Figures> Level2StatisticsServices::figuresOf(
    const std::vector<const Security*>& securities, const MarketMoment& moment) const
{
    std::vector<Figures> figures;
    figures.reserve(securities.size());
    for (const Security* security : securities)
        figures.push_back({security, figures_.now(*security, moment)});
    return figures;
}

// The head names the first security even when the list holds more, so figures must not be empty.
// Order statistics go straight into the head and use the first figure alone.
qpl::TDFieldSet Level2StatisticsServices::replyOf(const MessageKey& key, const std::vector<Figures>& figures)
{
    const Kind kind = kindOf(key);
    qpl::TDFieldSet reply = successHead(*figures.front().security);
    if (kind == Kind::Orders) {
        level2_fields::addOrderStatistics(reply, figures.front().day);
        return reply;
    }
    qpl::TDSequence list;
    for (const Figures& one : figures) {
        qpl::TDFieldSet entry = codeFields(*one.security);
        if (kind == Kind::Dde)
            level2_fields::addDdeStatistics(entry, one.day);
        else if (kind == Kind::MainHold)
            entry.AddDecimal(QStringLiteral("MainHold"), one.day.mainHoldPercent());
        else
            entry.AddDecimal(QStringLiteral("DisperseHold"), one.day.disperseHoldPercent());
        list.AddEntry(entry);
    }
    reply.AddSequence(QStringLiteral("DDEL2_DataList"), list);
    return reply;
}

}  // namespace dataserver
