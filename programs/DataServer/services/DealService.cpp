/*
 * Answers three requests about one security's deals on the trading day on show. handle() and
 * page() draw the day through daySoFar() and cut their reply from what shown() returns, so both
 * stop at the minute the clock has reached. priceTable() instead subscribes the session through
 * ItemPushes, which calls priceTableFields() on the workers to sum the same deals by price. A
 * request that cannot be answered leaves through refuse(), which does not return.
 */
#include "DataServer/services/DealService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/DealPages.h"
#include "DataServer/services/SecurityRequest.h"

#include <optional>

namespace dataserver {

namespace {

using namespace security_request;

qpl::TDFieldSet dealEntry(const Deal& deal)
{
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("FlagMoment"), flagMoment(deal.side, momentNumber(deal.time)));
    entry.AddDecimal(QStringLiteral("Price"), deal.price);
    entry.AddDecimal(QStringLiteral("Volume"), double(deal.volume));
    entry.AddUInt32(QStringLiteral("DealCount"), deal.tradeCount);
    return entry;
}

}  // namespace

qpl::TDSequence dealDataList(std::span<const Deal> deals)
{
    qpl::TDSequence list;
    for (const Deal& deal : deals)
        list.AddEntry(dealEntry(deal));
    return list;
}

// The deals of a security's day as far as the snapshots show it.
struct DealService::DaySoFar {
    const Security* security = nullptr;
    std::optional<DayDeals> deals;  // none for an index
    QTime reached;

    // The count passed is that of all deals, so the time alone limits the result. The span views
    // the deals held here, so this DaySoFar must outlive it.
    std::span<const Deal> shown() const
    {
        return deals ? deals->latest(reached, qsizetype(deals->all().size())) : std::span<const Deal>();
    }
};

// workers_ is declared after priceTables_, so ItemPushes receives a reference to a pool that is
// not constructed yet and may just keep it here.
DealService::DealService(DataServer& server, const Market& market)
    : market_(market), priceTables_(server, market.clock(), workers_, ItemPushes::Due::MinuteMoved)
{
}

const Security& DealService::named(const qpl::TDFieldSet& fields) const
{
    QString error;
    const Security* security = find(market_.universe(), fields, &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    return *security;
}

// An index returns early with no deals, which shown() turns into an empty span, so callers need no
// case of their own for it.
DealService::DaySoFar DealService::daySoFar(const Security& security, const MarketMoment& moment) const
{
    if (!moment.tradingDay.isValid())
        refuse(ResultCode::NotFound, QStringLiteral("the market's calendar does not cover today"));
    DaySoFar day{&security, std::nullopt, {}};
    if (market_type::isIndex(security.marketType))
        return day;
    const QDate date = moment.tradingDay;
    const DayPath path = DayPath::make(security, date, market_.seed());
    day.deals = DayDeals::make(security, path, CallAuction::make(security, path, date, market_.seed()), date,
                               market_.seed());
    day.reached = minuteReached(moment);
    return day;
}

qpl::TDFieldSet DealService::handle(Session&, Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    const qint32 count = fields.GetInt32(QStringLiteral("DealCount"));
    // Checked before the cast to size_t below: -1 would become a huge count and return all the
    // deals shown.
    if (count < 0)
        refuse(ResultCode::BadRequest, QStringLiteral("DealCount must not be negative"));
    const DaySoFar day = daySoFar(named(fields), market_.clock().now());
    const std::span<const Deal> shown = day.shown();
    qpl::TDFieldSet reply = successHead(*day.security);
    // With 500 deals shown, a DealCount of 20 sends the last 20, 1000 sends all 500 and 0 sends an
    // empty list.
    reply.AddSequence(QStringLiteral("DealData_List"), dealDataList(shown.last(std::min(shown.size(), size_t(count)))));
    return reply;
}

qpl::TDFieldSet DealService::page(Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    const quint32 pageNumber = fields.GetUInt32(QStringLiteral("FileID"));
    const DaySoFar day = daySoFar(named(fields), market_.clock().now());
    const std::span<const Deal> shown = day.shown();
    qpl::TDFieldSet reply = successHead(*day.security);
    reply.AddUInt32(QStringLiteral("FileID"), pageNumber);
    reply.AddUInt32(QStringLiteral("Total"), quint32(shown.size()));
    // With 250 deals shown, page 0 holds deals 150 to 249, page 1 holds 0 to 99, page 3 holds 200
    // to 249 and page 4 is empty. Page 0 shifts as deals arrive, while a full numbered page keeps
    // its place.
    reply.AddSequence(QStringLiteral("DealData_List"), dealDataList(deal_pages::page(shown, pageNumber)));
    return reply;
}

qpl::TDFieldSet DealService::priceTable(const Session& session, Request& request)
{
    checkCommand(request);
    const Security& security = named(request.fields());
    if (!market_.clock().now().tradingDay.isValid())
        refuse(ResultCode::NotFound, QStringLiteral("the market's calendar does not cover today"));
    // The callback outlives this call. It may hold the security by reference because named()
    // returns one from the market's universe, not a local copy.
    const ItemPushes::Kept item{QString::number(security.codeNumber()), [this, &security](const ItemPushes::Span& span) {
                                    return priceTableFields(security, span.moment);
                                }};
    return priceTables_.subscribeOne(request, {session.id(), request.frame().channel}, priceTableKey(), item,
                                     successHead(security));
}

// Takes the moment from the push rather than reading the clock, so the table belongs to the minute
// it is pushed for. An index gets an empty list.
qpl::TDFieldSet DealService::priceTableFields(const Security& security, const MarketMoment& moment) const
{
    const DaySoFar day = daySoFar(security, moment);
    qpl::TDFieldSet reply = successHead(security);
    reply.AddSequence(QStringLiteral("PriceDealList"),
                      deal_pages::priceDealList(deal_pages::priceTable(
                          day.shown(), [](const Deal& deal) { return deal.price; },
                          [](const Deal& deal) { return deal.volume; }, [](const Deal& deal) { return deal.side; })));
    return reply;
}

}  // namespace dataserver
