#include "DataServer/l2deals/ShortLineService.h"

#include "DataServer/DataServer.h"
#include "DataServer/ResultCode.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/SecurityRequest.h"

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
    if (entries.Size() == 0 || entries.Size() > shortLineKindCount)
        refuse(ResultCode::BadRequest, QStringLiteral("%1 must name 1 to %2 kinds").arg(kindSequence).arg(shortLineKindCount));
    std::set<quint32> kinds;
    for (const qpl::TDFieldSet& entry : entries.entries()) {
        const quint32 orderType = entry.GetUInt32(QStringLiteral("OrderType"));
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

// The last count signals of the kinds, oldest first.
template <class Kinds>
qpl::TDFieldSet signalReply(std::span<const ShortLineSignal> found, const Kinds& kinds, qsizetype count)
{
    std::vector<const ShortLineSignal*> taken;
    for (auto signal = found.rbegin(); signal != found.rend() && qsizetype(taken.size()) < count; ++signal)
        if (std::find(kinds.begin(), kinds.end(), signal->kind) != kinds.end())
            taken.push_back(&*signal);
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
      pushes_(server, market.clock(), workers_, [this](std::vector<Pushes::Push>& pushes) { makePushes(pushes); })
{
    workers_.setMaxThreadCount(1);
    for (const MessageKey& key : keys())
        server_.registerHandler(key.service, key.messageId,
                                [this, key](Session&, Request& request) { return subscribe(key, request); });
}

qpl::TDFieldSet ShortLineService::subscribe(const MessageKey& key, Request& request)
{
    checkCommand(request);
    const std::vector<ShortLineKind> kinds = requestedKinds(request.fields());
    QStringList items;
    for (const ShortLineKind kind : kinds)
        items.append(QString::number(quint32(kind)));
    request.nameItems(items);
    if (!addsItems(request))
        return signalReply({}, kinds, 0);
    const MarketMoment moment = market_.clock().now();
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    const QTime upTo = minuteReached(moment);
    for (const ShortLineKind kind : kinds)
        pushes_.watch(key, QString::number(quint32(kind)), kind, moment.tradingDay, upTo);
    workers_.start([this, kinds, day = moment.tradingDay, upTo, reply = request.defer()] {
        reply(answerOf([&] {
            const auto found = signals_.day(day);
            return signalReply(signalsBetween(*found, QTime(0, 0), upTo), kinds, mostReplied);
        }));
    });
    return {};
}

void ShortLineService::makePushes(std::vector<Pushes::Push>& pushes) const
{
    for (Pushes::Push& push : pushes) {
        const Pushes::Span& span = push.span;
        const std::span<const ShortLineSignal> fresh = signalsBetween(*signals_.day(span.day), span.after, span.upTo);
        qpl::TDFieldSet fields = signalReply(fresh, std::array{span.subject}, mostPushed);
        if (fields.GetSequence(signalList).Size() > 0)
            push.fields = std::move(fields);
    }
}

}  // namespace dataserver
