/*
 * Serves subscriptions to short-line signals, where each requested kind is an item with its own
 * push function and its own reached time. A request is turned into a sorted set of kinds, the
 * kinds are kept in pushes_, and the times that come back limit what the first reply shows of each
 * kind. Replies and pushes share signalReply, which pairs kinds with times by position, so both
 * lists must stay in the same order.
 */
#include "DataServer/l2deals/ShortLineService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/SecurityRequest.h"
#include "DataServer/services/Level2Service.h"

#include <algorithm>
#include <set>

namespace dataserver {

namespace {

using namespace security_request;

constexpr quint32 firstOrderType = 11;  // asks for kind 1
constexpr quint32 sharesProduct = 1;
const QString kindSequence = QStringLiteral("OrderTypeSeq");
const QString signalList = QStringLiteral("L2ShortTrvListEx");

// The kinds a request names, each once, in ascending order.
std::vector<ShortLineKind> requestedKinds(const qpl::TDFieldSet& fields)
{
    const qpl::TDSequence entries = fields.GetSequence(kindSequence);
    // The size is checked before duplicates are dropped, so a list with more entries than there
    // are kinds is refused even if it repeats one kind.
    if (entries.Size() == 0 || entries.Size() > shortLineKindCount)
        refuse(ResultCode::BadRequest, QStringLiteral("%1 must name 1 to %2 kinds").arg(kindSequence).arg(shortLineKindCount));
    std::set<quint32> kinds;
    for (const qpl::TDFieldSet& entry : entries.entries()) {
        const quint32 orderType = entry.GetUInt32(QStringLiteral("OrderType"));
        // The range must hold before the subtraction below: the numbers are unsigned, and order
        // type 10 would come out as kind 0. Within it, 11 becomes kind 1 and 13 becomes kind 3.
        if (orderType < firstOrderType || orderType >= firstOrderType + shortLineKindCount)
            refuse(ResultCode::BadRequest, QStringLiteral("order type %1 is none of 11 to 16").arg(orderType));
        if (entry.GetUInt32(QStringLiteral("ProductType")) != sharesProduct)
            refuse(ResultCode::BadRequest, QStringLiteral("only product type 1, shares, has short-line signals"));
        kinds.insert(orderType - firstOrderType + 1);
    }
    std::vector<ShortLineKind> named;
    for (const quint32 kind : kinds)
        named.push_back(ShortLineKind(kind));
    return named;
}

qpl::TDFieldSet signalEntry(const ShortLineSignal& signal)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), signal.security->code);
    entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(signal.security->marketType));
    entry.AddUInt32(QStringLiteral("Time"), momentNumber(signal.time));
    entry.AddUInt32(QStringLiteral("Odertype"), quint32(signal.kind));
    entry.AddUInt32(QStringLiteral("TraCount"), signal.count);
    return entry;
}

// The last count signals of the kinds, each kind's up to its time, oldest first.
qpl::TDFieldSet signalReply(std::span<const ShortLineSignal> found, const std::vector<ShortLineKind>& kinds,
                            const std::vector<QTime>& upTo, qsizetype count)
{
    // Walks the signals from the newest back and stops at count, then reverses the picks, so found
    // must be in time order. With kinds 1 and 3 reached to 10:05 and 10:04, a signal at 10:04:30
    // is taken for kind 1 and passed over for kind 3. An empty found never looks into upTo, which
    // may then be empty too.
    std::vector<const ShortLineSignal*> taken;
    for (auto signal = found.rbegin(); signal != found.rend() && qsizetype(taken.size()) < count; ++signal) {
        const auto kind = std::find(kinds.begin(), kinds.end(), signal->kind);
        if (kind != kinds.end() && signal->time <= upTo[std::size_t(kind - kinds.begin())])
            taken.push_back(&*signal);
    }
    qpl::TDSequence list;
    for (auto signal = taken.rbegin(); signal != taken.rend(); ++signal)
        list.AddEntry(signalEntry(**signal));
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(ShortLineSignals::marketType));
    reply.AddSequence(signalList, list);
    return reply;
}

}  // namespace

std::vector<MessageKey> ShortLineService::keys()
{
    return {{QStringLiteral("SHORTTRVL2_SH_DIST"), 61043}, {QStringLiteral("VL_DIST"), 61043}};
}

ShortLineService::ShortLineService(DataServer& server, const Market& market)
    : server_(server),
      market_(market),
      signals_(market.universe(), market.seed()),
      pushes_(server, market.clock(), workers_, ItemPushes::Due::EveryInterval, ItemPushes::Kind::Span)
{
    workers_.setMaxThreadCount(1);
    // Both keys get the same handler, but each handler carries its own key, which goes along to
    // pushes_ with every call.
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId, [this, key](Session& session, Request& request) {
            return subscribe(key, session, request);
        });
}

qpl::TDFieldSet ShortLineService::subscribe(const MessageKey& key, const Session& session, Request& request)
{
    checkCommand(request);
    const std::vector<ShortLineKind> kinds = requestedKinds(request.fields());
    QStringList items;
    for (const ShortLineKind kind : kinds)
        items.append(QString::number(quint32(kind)));
    pushes_.checkRoom(request, {session.id(), request.frame().channel}, key, items, level2_service::itemCap);
    request.nameItems(items);
    // The reply still has the full shape, with an empty signal list, and needs no trading day.
    if (!addsItems(request))
        return signalReply({}, kinds, {}, 0);
    const MarketMoment moment = market_.clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    std::vector<ItemPushes::Kept> kept;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        // Each push: the kind's signals since the last.
        kept.push_back({items[qsizetype(i)], [this, kind = kinds[i]](const ItemPushes::Span& span) {
                            // The local keeps the day's result at hand while signalsBetween and
                            // signalReply work on views and pointers into it.
                            const auto found = signals_.day(span.moment.tradingDay);
                            const qpl::TDFieldSet fields = signalReply(signalsBetween(*found, span.after, span.upTo),
                                                                       {kind}, {span.upTo}, mostPushed);
                            // A signal reply always carries "ErrCode" and "MarketType", so a span
                            // without signals shows only in the size of its list; an empty field
                            // set is returned for it.
                            return fields.GetSequence(signalList).Size() > 0 ? fields : qpl::TDFieldSet{};
                        }});
    // signalReply looks up a kind's time by the kind's position, so this relies on the spans
    // coming back in the order of kept, which is the order of kinds.
    std::vector<QTime> upTo;
    for (const ItemPushes::Span& span : pushes_.keep(key, kept, moment))
        upTo.push_back(span.upTo);
    pushes_.answer(request, {session.id(), request.frame().channel}, key, [this, kinds, items, upTo, day = moment.tradingDay] {
        const auto found = signals_.day(day);
        ItemPushes::Answer answer{signalReply(*found, kinds, upTo, mostReplied), {}};
        // Every requested kind is listed as sent, including those without a signal in the reply.
        for (const QString& item : items)
            answer.sent.push_back({item, {}});
        return answer;
    });
    return {};
}

}  // namespace dataserver
