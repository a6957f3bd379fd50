/*
 * Answers a request for one security's minutes of the market's current trading day. The handler
 * resolves the security, turns the two requested times into slot numbers, caps the last one at the
 * clock's slot and hands the range to one of two builders. Stocks are read from a day path made
 * for the request, indexes from a day the quotes hand out. The service itself keeps nothing
 * between requests.
 */
#include "DataServer/services/MinuteSeriesService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/IndexDay.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>

namespace dataserver {

namespace {

using namespace security_request;

// The average price so far; the price itself before anything traded.
double averagePrice(const MinuteSlot& minute)
{
    // Both figures count from the start of the day: an amount of 15300 over a volume of 1500 gives
    // 10.2. A zero volume must not reach the division.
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

qpl::TDFieldSet indexEntry(const IndexDay::Minute& minute)
{
    qpl::TDFieldSet entry;
    entry.AddDecimal(QStringLiteral("Price"), minute.level);
    entry.AddDecimal(QStringLiteral("NPrice"), minute.equalWeighted);
    entry.AddDecimal(QStringLiteral("Volume"), double(minute.volume));
    entry.AddDecimal(QStringLiteral("Amount"), minute.amount);
    entry.AddDecimal(QStringLiteral("UpCount"), minute.upCount);
    entry.AddDecimal(QStringLiteral("DownCount"), minute.downCount);
    return entry;
}

}  // namespace

qpl::TDFieldSet MinuteSeriesService::handle(Session&, Request& request) const
{
    const qpl::TDFieldSet& fields = request.fields();
    const Market& market = quotes_.market();
    QString error;
    const Security* security = find(market.universe(), fields, &error);
    // The code below dereferences the pointer and both times unchecked, so it relies on refuse()
    // not returning.
    if (!security)
        refuse(ResultCode::NotFound, error);
    const std::optional<QTime> begin = timeOfDay(fields.GetInt32(QStringLiteral("BeginTime")));
    const std::optional<QTime> end = timeOfDay(fields.GetInt32(QStringLiteral("EndTime")));
    if (!begin || !end)
        refuse(ResultCode::BadRequest, QStringLiteral("BeginTime and EndTime must be times hhmm or hhmmss"));
    const MarketMoment moment = market.clock().now();
    if (!moment.tradingDay.isValid())
        refuse(ResultCode::NotFound, QStringLiteral("the market's calendar does not cover today"));

    // A begin time without a slot starts the series at slot 0; an end time or a clock without one
    // gives -1, so the loops run zero times and the reply holds an empty sequence, not an error.
    // With begin at slot 30, end at 100 and the clock at 45, slots 30 to 45 are sent.
    const int first = minuteSlotAt(*begin).value_or(0);
    const int last = std::min(minuteSlotAt(*end).value_or(-1), moment.minuteSlot.value_or(-1));
    qpl::TDFieldSet reply = successHead(*security);
    if (market_type::isIndex(security->marketType))
        reply.AddSequence(QStringLiteral("REAL_INDEXDATALIST"), indexSeries(*security, moment.tradingDay, first, last));
    else
        reply.AddSequence(QStringLiteral("REAL_STOCKDATALIST"), stockSeries(*security, moment.tradingDay, first, last));
    return reply;
}

qpl::TDSequence MinuteSeriesService::stockSeries(const Security& stock, QDate day, int first, int last) const
{
    // The subscript below is unchecked, so the caller must pass slots of the day.
    const DayPath path = DayPath::make(stock, day, quotes_.market().seed());
    qpl::TDSequence series;
    for (int slot = first; slot <= last; ++slot)
        series.AddEntry(stockEntry(path.minutes()[size_t(slot)]));
    return series;
}

// The index's day is made once for all its slots, from its members.
qpl::TDSequence MinuteSeriesService::indexSeries(const Security& index, QDate day, int first, int last) const
{
    const std::shared_ptr<const IndexDay> indexDay = quotes_.indexDay(index, day);
    qpl::TDSequence series;
    for (int slot = first; slot <= last; ++slot)
        series.AddEntry(indexEntry(indexDay->minutes[size_t(slot)]));
    return series;
}

}  // namespace dataserver
