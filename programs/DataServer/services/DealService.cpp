#include "DataServer/services/DealService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/CallAuction.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/SecurityRequest.h"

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

qpl::TDFieldSet DealService::handle(Session&, Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    QString error;
    const Security* security = find(market_.universe(), fields, &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    const qint32 count = fields.GetInt32(QStringLiteral("DealCount"));
    if (count < 0)
        refuse(ResultCode::BadRequest, QStringLiteral("DealCount must not be negative"));
    const MarketMoment moment = market_.clock().now();
    if (!moment.tradingDay.isValid())
        refuse(ResultCode::NotFound, QStringLiteral("the market's calendar does not cover today"));

    qpl::TDSequence list;
    if (!market_type::isIndex(security->marketType)) {
        const QDate day = moment.tradingDay;
        const DayPath path = DayPath::make(*security, day, market_.seed());
        const DayDeals deals =
            DayDeals::make(*security, path, CallAuction::make(*security, path, day, market_.seed()), day,
                           market_.seed());
        for (const Deal& deal : deals.latest(minuteReached(moment), count))
            list.AddEntry(dealEntry(deal));
    }
    qpl::TDFieldSet reply = successHead(*security);
    reply.AddSequence(QStringLiteral("DealData_List"), list);
    return reply;
}

}  // namespace dataserver
