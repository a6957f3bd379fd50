#include "dataserver/services/MinuteSeriesService.h"

#include "dataserver/ResultCode.h"
#include "dataserver/market/DayPath.h"
#include "dataserver/market/IndexBreadth.h"
#include "dataserver/market/Market.h"
#include "dataserver/market/MarketClock.h"
#include "dataserver/market/MarketType.h"
#include "dataserver/services/SecurityRequest.h"

#include <algorithm>

namespace dataserver {

namespace {

using namespace security_request;

// The average price so far; the price itself before anything traded.
double averagePrice(const MinuteSlot& minute)
{
    return minute.volume > 0 ? minute.amount / double(minute.volume) : minute.price;
}

qpl::TDFieldSet stockEntry(const MinuteSlot& minute)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), minute.price);
    entry.AddDecimal(QStringLiteral("AvePrice"), averagePrice(minute));
    entry.AddDecimal(QStringLiteral("Volume"), double(minute.volume));
    return entry;
}

qpl::TDFieldSet indexEntry(const MinuteSlot& minute, const IndexBreadth& breadth)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), minute.price);
    entry.AddDecimal(QStringLiteral("NPrice"), breadth.secondLine);
    entry.AddDecimal(QStringLiteral("Volume"), double(minute.volume));
    entry.AddDecimal(QStringLiteral("Amount"), minute.amount);
    entry.AddDecimal(QStringLiteral("UpCount"), breadth.rising);
    entry.AddDecimal(QStringLiteral("DownCount"), breadth.falling);
    return entry;
}

}  // namespace

qpl::TDFieldSet MinuteSeriesService::handle(Session&, Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    QString error;
    const Security* security = find(market_.universe(), fields, &error);
    if (!security)
        return errorReply(ResultCode::NotFound, error);
    const std::optional<QTime> begin = timeOfDay(fields.GetInt32(QStringLiteral("BeginTime")));
    const std::optional<QTime> end = timeOfDay(fields.GetInt32(QStringLiteral("EndTime")));
    if (!begin || !end)
        return errorReply(ResultCode::BadRequest, QStringLiteral("BeginTime and EndTime must be times hhmm or hhmmss"));
    const MarketMoment moment = market_.clock().now();
    if (!moment.tradingDay.isValid())
        return errorReply(ResultCode::NotFound, QStringLiteral("the market's calendar does not cover today"));

    const int first = minuteSlotAt(*begin).value_or(0);
    const int last = std::min(minuteSlotAt(*end).value_or(-1), moment.minuteSlot.value_or(-1));
    const DayPath path = DayPath::make(*security, moment.tradingDay, market_.seed());
    const bool index = market_type::isIndex(security->marketType);
    qpl::TDSequence series;
    for (int slot = first; slot <= last; ++slot) {
        const MinuteSlot& minute = path.minutes()[size_t(slot)];
        series.AddEntry(index ? indexEntry(minute, indexBreadthAt(market_, *security, path, slot))
                              : stockEntry(minute));
    }
    qpl::TDFieldSet reply = successHead(*security);
    reply.AddSequence(index ? QStringLiteral("REAL_INDEXDATALIST") : QStringLiteral("REAL_STOCKDATALIST"), series);
    return reply;
}

}  // namespace dataserver
