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

#include <QSet>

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

Level2StatisticsServices::Level2StatisticsServices(DataServer& server, const MarketQuotes& quotes,
                                                   const Level2Figures& figures)
    : server_(server), quotes_(quotes), figures_(figures)
{
    workers_.setMaxThreadCount(2);
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId, [this, key](Session& session, Request& request) {
            return answer(key, session, request);
        });
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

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

std::vector<const Security*> Level2StatisticsServices::securitiesOf(const MessageKey& key, const Request& request) const
{
    const Kind kind = kindOf(key);
    const QString sequence = kind == Kind::Orders ? level2_service::codeSequence() : QStringLiteral("DDE_SECUCODESEQ");
    const std::vector<const Security*> securities = named(quotes_, request.fields(), sequence, mostCodes);
    for (const Security* security : securities) {
        const int type = security->marketType;
        const bool exchange = servesShanghai(key.service) ? market_type::isShanghai(type) : market_type::isShenzhen(type);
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
    if (!figures_.market().clock().now().tradingDay.isValid())
        refuseNoTradingDay();
    QStringList items;
    for (const Security* security : securities)
        items << itemOf(*security);
    request.nameItems(items);
    const bool adds = addsItems(request);
    if (adds)
        for (const Security* security : securities)
            items_[key].insert(itemOf(*security), security);
    const ChannelKey channel{session.id(), request.frame().channel};
    workers_.start([this, key, securities, adds, channel, reply = request.defer()] {
        std::vector<Figures> figures;
        reply(answerOf([&] {
            figures = figuresOf(securities);
            return replyOf(key, kindOf(key) == Kind::Orders ? std::vector{figures.front()} : figures);
        }));
        if (!adds || figures.empty())
            return;
        QMetaObject::invokeMethod(
            &timer_,
            [this, key, channel, figures] {
                keep(key, figures);
                // A code list's order statistics: the first code's went with the reply.
                if (kindOf(key) == Kind::Orders)
                    for (std::size_t i = 1; i < figures.size(); ++i)
                        server_.publish(key.service, key.messageId, itemOf(*figures[i].security),
                                        replyOf(key, {figures[i]}), channel);
            },
            Qt::QueuedConnection);
    });
    return {};
}

std::vector<Level2StatisticsServices::Figures> Level2StatisticsServices::figuresOf(
    const std::vector<const Security*>& securities) const
{
    const MarketMoment moment = figures_.market().clock().now();
    std::vector<Figures> figures;
    figures.reserve(securities.size());
    for (const Security* security : securities)
        figures.push_back({security, figures_.now(*security, moment)});
    return figures;
}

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

void Level2StatisticsServices::keep(const MessageKey& key, const std::vector<Figures>& figures)
{
    // A code others hold already keeps what the rounds sent them: a newer reply to one
    // subscriber must not spare the others the next round's figures.
    QHash<qint32, Level2Day>& sent = sent_[key];
    for (const Figures& one : figures)
        if (!sent.contains(one.security->codeNumber()))
            sent.insert(one.security->codeNumber(), one.day);
}

void Level2StatisticsServices::pushRound()
{
    if (roundInWork_)
        return;
    const MarketMoment moment = figures_.market().clock().now();
    const auto minute = std::make_tuple(moment.tradingDay, moment.minuteSlot);
    if (!moment.tradingDay.isValid() || minute == lastMinute_)
        return;
    lastMinute_ = minute;
    std::vector<Subscribed> subscribed;
    QSet<const Security*> seen;
    std::vector<const Security*> securities;
    for (auto message = items_.begin(); message != items_.end(); ++message) {
        QHash<qint32, Level2Day>& sent = sent_[message.key()];
        for (auto item = message->begin(); item != message->end();) {
            if (server_.subscriptions().targets(message.key(), item.key()).empty()) {
                sent.remove(item.value()->codeNumber());
                item = message->erase(item);
                continue;
            }
            subscribed.push_back({message.key(), item.key(), item.value()});
            if (!seen.contains(item.value())) {
                seen.insert(item.value());
                securities.push_back(item.value());
            }
            ++item;
        }
    }
    if (securities.empty())
        return;
    roundInWork_ = true;
    workers_.start([this, subscribed = std::move(subscribed), securities = std::move(securities)] {
        std::vector<Figures> figures = figuresOf(securities);
        QMetaObject::invokeMethod(
            &timer_, [this, subscribed, figures = std::move(figures)] { publishRound(subscribed, figures); },
            Qt::QueuedConnection);
    });
}

void Level2StatisticsServices::publishRound(const std::vector<Subscribed>& subscribed,
                                            const std::vector<Figures>& figures)
{
    roundInWork_ = false;
    QHash<const Security*, const Figures*> bySecurity;
    for (const Figures& one : figures)
        bySecurity.insert(one.security, &one);
    for (const Subscribed& one : subscribed) {
        const Figures& now = *bySecurity.value(one.security);
        QHash<qint32, Level2Day>& sent = sent_[one.key];
        const auto last = sent.constFind(one.security->codeNumber());
        if (last != sent.constEnd() && *last == now.day)
            continue;
        sent.insert(one.security->codeNumber(), now.day);
        server_.publish(one.key.service, one.key.messageId, one.item, replyOf(one.key, {now}));
    }
}

}  // namespace dataserver
