/*
 * Answers subscriptions to a security's money flow and requests for its day history, and pushes
 * fresh figures to subscribers. A handler checks its request on the server's thread, takes a
 * deferred reply and returns an empty field set; workers make the figures and send them through
 * that reply. Subscriptions also leave their item in detailItems_ or fivePointItems_, from which
 * pushRound builds each round. A round is worked out on a worker and published back on the timer's
 * thread, so the item tables, lastMinute_ and roundInWork_ stay on one thread and need no lock.
 */
#include "DataServer/flowdetail/FlowDetailServices.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/flowdetail/FlowDetailFields.h"
#include "DataServer/market/IndexMembers.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace dataserver {

namespace {

using namespace security_request;
namespace fields = flow_detail_fields;

const QString codeSequence = QStringLiteral("HISDATA_SECUCODESEQ");
// These two names serve twice, to register the handlers and to pick the exchange in
// servesExchangeOf, so both uses must share the same text.
const QString shanghaiService = QStringLiteral("HISDATA_SH_L2_DIST");
const QString shenzhenService = QStringLiteral("HISDATA_SZ_L2_DIST");

std::optional<QDate> dateOf(quint64 yyyymmdd)
{
    // Splits the digits: 20240315 gives year 2024 (/ 10000), month 3 (/ 100 % 100) and day 15 (%
    // 100). A number that is no calendar day, such as 0 or 20240230, gives nullopt.
    const QDate date(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Whether a history service answers for the security: the Level-2 services
// for their own exchange, the level-1 service for every security.
bool servesExchangeOf(const QString& service, const Security& security)
{
    if (service == shanghaiService)
        return market_type::isShanghai(security.marketType);
    if (service == shenzhenService)
        return market_type::isShenzhen(security.marketType);
    return true;
}

}  // namespace

QStringList FlowDetailServices::historyServices()
{
    return {shanghaiService, shenzhenService, QStringLiteral("HISDATA_L1_DIST")};
}

FlowDetailServices::FlowDetailServices(DataServer& server, const MoneyFlow& flow)
    : server_(server), market_(flow.market()), flow_(flow), indexDays_(flow)
{
    workers_.setMaxThreadCount(workerCount);
    server_.registerHandler(detailKey().service, detailKey().messageId,
                            [this](Session&, Request& request) { return answerDetail(request); });
    server_.registerHandler(fivePointKey().service, fivePointKey().messageId,
                            [this](Session&, Request& request) { return answerFivePoints(request); });
    // Three services times four message numbers make twelve handlers. Both loop variables are
    // captured by value because they are gone when a request arrives.
    for (const QString& service : historyServices())
        for (std::uint32_t messageId : {dayRange, minuteRange, dayCount, minuteCount})
            server_.registerHandler(service, messageId, [this, service, messageId](Session&, Request& request) {
                return answerHistory(service, messageId, request);
            });
    timer_.callOnTimeout([this] { pushRound(); });
    timer_.start(server_.config().pushInterval);
}

qpl::TDFieldSet FlowDetailServices::subscribe(Request& request, const Security& security,
                                              SubscribedItems& items,
                                              std::function<qpl::TDFieldSet(const FlowDay&)> makeReply)
{
    const QString item = QString::number(security.codeNumber());
    request.nameItems({item});
    // The channel holds the item from now on, while the reply is in work.
    items.insert(item, &security);
    // The deferred reply is taken here, on the caller's thread, because the handler may have
    // returned, and request with it, before the worker runs. security is held by reference here
    // and by pointer in items, so it must outlive both the work and the subscription.
    workers_.start([this, &security, makeReply = std::move(makeReply), reply = request.defer()] {
        reply(answerOf([&] { return makeReply(flow_.now(security)); }));
    });
    return {};
}

const Security* FlowDetailServices::subscribable(const qpl::TDFieldSet& fields, QString* error) const
{
    // The whole A-share market is compared first, as find is given the universe only. Code and
    // market type must both match, so that another security with the same code is not taken for
    // it.
    const Security& aShareMarket = flow_.quotes().indexMembers().aShareMarket();
    if (fields.GetAscii(QStringLiteral("CodeNum")) == aShareMarket.code
        && fields.GetUInt32(QStringLiteral("MarketType")) == market_type::toServer(aShareMarket.marketType))
        return &aShareMarket;
    return find(market_.universe(), fields, error);
}

qpl::TDFieldSet FlowDetailServices::answerDetail(Request& request)
{
    checkCommand(request);
    QString error;
    const Security* security = subscribable(request.fields(), &error);
    // The code below dereferences security and so counts on refuse leaving the function.
    if (!security)
        refuse(ResultCode::NotFound, error);
    // Checked before subscribe, so a request refused for want of a trading day leaves no item
    // behind for the pushes.
    if (!market_.clock().now().tradingDay.isValid())
        refuseNoTradingDay();
    return subscribe(request, *security, detailItems_,
                     [security](const FlowDay& day) { return detailFields(*security, day); });
}

qpl::TDFieldSet FlowDetailServices::answerFivePoints(Request& request)
{
    checkCommand(request);
    const qpl::TDFieldSet& asked = request.fields();
    QString error;
    const Security* security = subscribable(asked, &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    const quint32 firstMoment = asked.GetUInt32(QStringLiteral("BeginMoment"));
    if (!timeOfDay(firstMoment))
        refuse(ResultCode::BadRequest, QStringLiteral("BeginMoment must be a moment hhmmss"));
    if (!market_.clock().now().tradingDay.isValid())
        refuseNoTradingDay();
    // firstMoment shapes this reply alone: a push is shared by all subscribers of the item, and
    // makePushes builds it from moment 0.
    return subscribe(request, *security, fivePointItems_, [security, firstMoment](const FlowDay& day) {
        return fivePointFields(*security, day, firstMoment);
    });
}

qpl::TDFieldSet FlowDetailServices::detailFields(const Security& security, const FlowDay& day)
{
    qpl::TDFieldSet reply = successHead(security);
    fields::addDetail(reply, day);
    return reply;
}

qpl::TDFieldSet FlowDetailServices::fivePointFields(const Security& security, const FlowDay& day, quint32 firstMoment)
{
    qpl::TDFieldSet reply = successHead(security);
    reply.AddSequence(QStringLiteral("GGFINAFIVE_MoneyDataList"), fields::fivePoints(day, firstMoment));
    return reply;
}

qpl::TDFieldSet FlowDetailServices::answerHistory(const QString& service, std::uint32_t messageId, Request& request)
{
    const qpl::TDFieldSet& asked = request.fields();
    const qpl::TDSequence codes = asked.GetSequence(codeSequence);
    // An empty sequence has to be refused here, since front() below needs an entry.
    if (codes.Size() != 1)
        refuse(ResultCode::BadRequest, codeSequence + QStringLiteral(" must name one security"));
    QString error;
    const Security* security = find(market_.universe(), codes.entries().front(), &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    if (!servesExchangeOf(service, *security))
        refuse(ResultCode::NotFound, security->code + QStringLiteral(" is not served by ") + service);
    std::vector<QDate> dates = requestedDays(messageId, asked);
    const bool index = market_type::isIndex(security->marketType);
    // The dates ascend, so the first one alone decides whether the history goes back too far. An
    // empty list has no front and passes.
    if (index && !dates.empty() && dates.front() < indexDays_.firstDay())
        refuse(ResultCode::BadRequest, QStringLiteral("an index's money flow goes back %1 trading days, to %2")
                                           .arg(IndexFlowDays::keptDays)
                                           .arg(indexDays_.firstDay().toString(Qt::ISODate)));
    if (index) {
        answerIndexHistory(*security, std::move(dates), request.defer());
        return {};
    }
    workers_.start([this, security, dates = std::move(dates), reply = request.defer()] {
        reply(answerOf([&] { return historyFields(*security, dates); }));
    });
    return {};
}

qpl::TDFieldSet FlowDetailServices::historyFields(const Security& security, const std::vector<QDate>& dates) const
{
    // The dates are an unbroken run of trading days in ascending order, so the first and the last
    // describe it fully. Without dates the reply still succeeds, with an empty HISLIST.
    return historyReply(security, dates.empty() ? std::vector<FlowDay>{}
                                                : flow_.days(security, dates.front(), dates.back()));
}

// The days before the day on show from the days made for every index, once
// they are made; the day on show as the detail shows it.
void FlowDetailServices::answerIndexHistory(const Security& index, std::vector<QDate> dates, DeferredReply reply)
{
    workers_.start([this, &index, dates = std::move(dates), reply = std::move(reply)] {
        const QDate today = market_.clock().now().tradingDay;
        const bool withToday = std::find(dates.begin(), dates.end(), today) != dates.end();
        // The callback may run after this worker's function has returned, so it keeps its own
        // copies of reply and withToday; index is held by reference and must live on.
        indexDays_.days(index, dates,
                        [this, &index, withToday, reply](std::vector<FlowDay> days) {
                            reply(answerOf([&] {
                                // The days handed in lie before the day on show, so appending that
                                // day last keeps the list in date order.
                                if (withToday)
                                    days.push_back(flow_.now(index));
                                return historyReply(index, days);
                            }));
                        });
    });
}

qpl::TDFieldSet FlowDetailServices::historyReply(const Security& security, const std::vector<FlowDay>& days)
{
    qpl::TDFieldSet reply = successHead(security);
    reply.AddSequence(QStringLiteral("HISLIST"), fields::dayList(days));
    return reply;
}

std::vector<QDate> FlowDetailServices::requestedDays(std::uint32_t messageId, const qpl::TDFieldSet& asked) const
{
    // The minute messages are read like the day messages: two of the four numbers go by base and
    // count, the other two by range, and all end in a list of days.
    if (messageId == dayCount || messageId == minuteCount) {
        const std::optional<QDate> base = dateOf(asked.GetUInt64(QStringLiteral("BaseDate")));
        const qint32 count = asked.GetInt32(QStringLiteral("NoOfDays"));
        if (!base)
            refuse(ResultCode::BadRequest, QStringLiteral("BaseDate must be a date yyyymmdd"));
        // Widened to 64 bits first, because the absolute value of -2147483648 does not fit in 32.
        // With mostDays at 1000, counts of -1000 and 1000 pass while 0 and 1001 are refused.
        if (count == 0 || std::abs(qint64(count)) > mostDays)
            refuse(ResultCode::BadRequest, QStringLiteral("NoOfDays must count 1 to %1 days either way").arg(mostDays));
        return flow_.tradingDays(*base, count);
    }
    const std::optional<QDate> first = dateOf(asked.GetUInt32(QStringLiteral("BeginDate")));
    const std::optional<QDate> last = dateOf(asked.GetUInt32(QStringLiteral("EndDate")));
    if (!first || !last || *last < *first)
        refuse(ResultCode::BadRequest, QStringLiteral("BeginDate and EndDate must be dates yyyymmdd in order"));
    // The range is cut to the calendar's span, so a request reaching beyond either end is not
    // refused for that. When the calendar yields nothing, the list is empty.
    const TradingCalendar& calendar = market_.calendar();
    const auto covered = calendar.tradingDays(std::max(*first, calendar.firstCovered()),
                                              std::min(*last, calendar.lastCovered()));
    std::vector<QDate> dates = covered ? std::vector<QDate>(covered->begin(), covered->end()) : std::vector<QDate>{};
    // Trading days count, not calendar days: a range of 1200 calendar days with 800 trading days
    // passes.
    if (qsizetype(dates.size()) > mostDays)
        refuse(ResultCode::BadRequest, QStringLiteral("a range covers at most %1 trading days").arg(mostDays));
    return dates;
}

void FlowDetailServices::pushRound()
{
    // A tick during a round leaves lastMinute_ alone, so a minute that began meanwhile is still
    // noticed by the first tick after publishRound.
    if (roundInWork_)
        return;
    const MarketMoment moment = market_.clock().now();
    // The trading day is part of the key, so the same slot on another day counts as a move.
    // lastMinute_ starts empty and equals no minute, which lets the first tick through.
    const auto minute = std::make_tuple(moment.tradingDay, moment.minuteSlot);
    if (minute == lastMinute_)
        return;
    // The minute counts as done even when nobody is subscribed; whoever joins later in it gets the
    // figures in the reply and a push once the minute moves.
    lastMinute_ = minute;
    std::vector<Push> pushes;
    collectPushes(detailKey(), detailItems_, pushes);
    collectPushes(fivePointKey(), fivePointItems_, pushes);
    if (pushes.empty())
        return;
    roundInWork_ = true;
    workers_.start([this, pushes = std::move(pushes)]() mutable {
        makePushes(pushes);
        // Posted to timer_ so that publishing happens on its thread. workers_ is destroyed before
        // timer_ and waits for its work, so timer_ still exists here; a call still queued when
        // timer_ goes is dropped by Qt.
        QMetaObject::invokeMethod(&timer_, [this, pushes = std::move(pushes)] { publishRound(pushes); },
                                  Qt::QueuedConnection);
    });
}

void FlowDetailServices::collectPushes(const MessageKey& key, SubscribedItems& items, std::vector<Push>& pushes)
{
    for (auto item = items.begin(); item != items.end();) {
        // An item that has lost its last subscriber is dropped here, at the next round, not at the
        // moment it is given up. erase returns the following item, hence no increment on that
        // path.
        if (server_.subscriptions().targets(key, item.key()).empty()) {
            item = items.erase(item);
            continue;
        }
        pushes.push_back({key, item.key(), *item, {}});
        ++item;
    }
}

void FlowDetailServices::makePushes(std::vector<Push>& pushes) const
{
    // A security subscribed for both messages has its day made once, and both its pushes then show
    // the same figures.
    std::unordered_map<const Security*, FlowDay> days;
    for (Push& push : pushes) {
        push.fields = answerOf([&] {
            auto day = days.find(push.security);
            if (day == days.end())
                day = days.emplace(push.security, flow_.now(*push.security)).first;
            return push.key == detailKey() ? detailFields(*push.security, day->second)
                                           : fivePointFields(*push.security, day->second, 0);
        });
    }
}

void FlowDetailServices::publishRound(const std::vector<Push>& pushes)
{
    // Until this is cleared, pushRound returns at once, so every round must end here, even one
    // whose pushes all failed.
    roundInWork_ = false;
    // A push with an ErrCode other than 0 is left out; its item stays in the table and is tried
    // again in the next round.
    for (const Push& push : pushes)
        if (push.fields.GetUInt32(QStringLiteral("ErrCode")) == 0)
            server_.publish(push.key.service, push.key.messageId, push.item, push.fields);
}

}  // namespace dataserver
