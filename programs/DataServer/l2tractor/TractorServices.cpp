#include "DataServer/l2tractor/TractorServices.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/level2/DayOrders.h"
#include "DataServer/services/Level2Service.h"
#include "DataServer/services/SecurityRequest.h"

#include <algorithm>
#include <tuple>

namespace dataserver {

namespace {

using namespace security_request;

constexpr std::uint32_t tractorTotals = 27106;
constexpr std::uint32_t tractorRuns = 27108;
constexpr int mostDays = 5;

// The number of days a request asks for; others are refused.
int requestedDays(const qpl::TDFieldSet& fields)
{
    const quint32 days = fields.GetUInt32(QStringLiteral("NDay"));
    if (days < 1 || days > quint32(mostDays))
        refuse(ResultCode::BadRequest, QStringLiteral("NDay must be 1 to %1").arg(mostDays));
    return int(days);
}

bool isStockOf(int exchange, const Security& security)
{
    const int type = security.marketType;
    return (market_type::isAShare(type) || market_type::isBShare(type))
        && (exchange == 0 ? market_type::isShanghai(type) : market_type::isShenzhen(type));
}

// The runs that have come by reached.
template <typename Visit>
void forRunsCome(const std::vector<TractorRun>& runs, QTime reached, Visit visit)
{
    for (const TractorRun& run : runs)
        if (run.times.back() <= reached)
            visit(run);
}

// The last days trading days up to the day on show, oldest first.
std::vector<QDate> lastDays(const Market& market, int days)
{
    const MarketMoment now = market.clock().now();
    if (!now.tradingDay.isValid())
        refuseNoTradingDay();
    std::vector<QDate> dates{now.tradingDay};
    while (int(dates.size()) < days) {
        const std::optional<QDate> before = market.calendar().previousTradingDay(dates.front());
        if (!before)
            break;
        dates.insert(dates.begin(), *before);
    }
    return dates;
}

// How far the runs of each day have come.
std::vector<QTime> reachedTimes(const Market& market, const std::vector<QDate>& dates)
{
    const MarketMoment now = market.clock().now();
    std::vector<QTime> times;
    for (const QDate& date : dates)
        times.push_back(timeReached(now, date));
    return times;
}

}  // namespace

std::vector<TractorTotal> rankTractorRuns(const Market& market, int exchange, int days)
{
    const std::vector<QDate> dates = lastDays(market, days);
    const std::vector<QTime> reached = reachedTimes(market, dates);
    std::vector<TractorTotal> totals;
    for (const Security& security : market.universe().securities()) {
        if (!isStockOf(exchange, security))
            continue;
        TractorTotal total{&security};
        for (std::size_t i = 0; i < dates.size(); ++i)
            forRunsCome(plannedTractorRuns(security, dates[i], market.seed()), reached[i], [&](const TractorRun& run) {
                ++total.count;
                total.volume += quint64(run.totalVolume());
            });
        if (total.count > 0)
            totals.push_back(total);
    }
    std::sort(totals.begin(), totals.end(), [](const TractorTotal& a, const TractorTotal& b) {
        return std::tie(b.count, b.volume, a.stock->code) < std::tie(a.count, a.volume, b.stock->code);
    });
    return totals;
}

std::vector<MessageKey> TractorServices::keys()
{
    return {{level2_service::shenzhen(), tractorTotals}, {level2_service::shenzhen(), tractorRuns}};
}

TractorServices::TractorServices(const MarketQuotes& quotes) : quotes_(quotes)
{
    workers_.setMaxThreadCount(2);
}

qpl::TDFieldSet TractorServices::handle(const MessageKey& key, Request& request)
{
    checkCommand(request);
    return key.messageId == tractorTotals ? answerTotals(request) : answerRuns(request);
}

qpl::TDFieldSet TractorServices::answerTotals(Request& request) const
{
    const qpl::TDFieldSet& asked = request.fields();
    const quint32 exchange = asked.GetUInt32(QStringLiteral("Market"));
    if (exchange > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("Market must be 0 (Shanghai) or 1 (Shenzhen)"));
    const int days = requestedDays(asked);
    request.nameItems({QStringLiteral("%1|%2").arg(exchange).arg(days)});
    static const qpl::FieldName code(u"CodeNum"), type(u"MarketType"), count(u"Count"), volume(u"VolumeCnt");
    qpl::TDSequence list;
    for (const TractorTotal& total : *totals(int(exchange), days)) {
        qpl::TDFieldSet entry;
        entry.AddAscii(code, total.stock->code);
        entry.AddUInt32(type, market_type::toServer(total.stock->marketType));
        entry.AddUInt32(count, total.count);
        entry.AddUInt64(volume, total.volume);
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields;
    fields.AddInt32(QStringLiteral("ErrCode"), 0);
    fields.AddUInt32(QStringLiteral("Market"), exchange);
    fields.AddSequence(QStringLiteral("TractorTotalList"), list);
    return fields;
}

qpl::TDFieldSet TractorServices::answerRuns(Request& request)
{
    const qpl::TDFieldSet& asked = request.fields();
    QString error;
    const Security* stock = find(quotes_.market().universe(), asked, &error);
    if (!stock || !(isStockOf(0, *stock) || isStockOf(1, *stock)))
        refuse(ResultCode::NotFound, stock ? QStringLiteral("%1 is no stock").arg(stock->code) : error);
    const int days = requestedDays(asked);
    request.nameItems({QStringLiteral("%1|%2").arg(stock->codeNumber()).arg(days)});
    const std::vector<QDate> dates = lastDays(quotes_.market(), days);
    const std::vector<QTime> reached = reachedTimes(quotes_.market(), dates);
    // A day's orders walk the stock's history: made on a worker.
    workers_.start([this, stock, dates, reached, reply = request.defer()] {
        reply(answerOf([&] {
            static const qpl::FieldName date(u"Date"), side(u"Ordertype"), price(u"Price"), count(u"Count"),
                volume(u"L2TraVol");
            const quint64 seed = quotes_.market().seed();
            qpl::TDSequence list;
            for (std::size_t i = 0; i < dates.size(); ++i) {
                const DayOrders orders = DayOrders::make(*stock, DayPath::make(*stock, dates[i], seed), dates[i], seed);
                forRunsCome(orders.tractorRuns(), reached[i], [&](const TractorRun& run) {
                    qpl::TDFieldSet entry;
                    entry.AddUInt64(date, dateTimeStamp(dates[i], run.times.front()));
                    entry.AddUInt32(side, quint32(run.side));
                    entry.AddDecimal(price, run.price);
                    entry.AddUInt32(count, quint32(run.count()));
                    entry.AddUInt32(volume, quint32(run.totalVolume()));
                    list.AddEntry(entry);
                });
            }
            qpl::TDFieldSet fields = successHead(*stock);
            fields.AddSequence(QStringLiteral("TractorItem_List"), list);
            return fields;
        }));
    });
    return {};
}

// Made under the lock: a request meanwhile wants the same ranking.
std::shared_ptr<const std::vector<TractorTotal>> TractorServices::totals(int exchange, int days) const
{
    const MarketMoment now = quotes_.market().clock().now();
    const int minute = now.time.time().msecsSinceStartOfDay() / 60'000;
    const std::lock_guard lock(keptMutex_);
    KeptTotals& kept = kept_[exchange][days - 1];
    if (!kept.totals || kept.day != now.tradingDay || kept.minute != minute)
        kept = {now.tradingDay, minute,
                std::make_shared<const std::vector<TractorTotal>>(rankTractorRuns(quotes_.market(), exchange, days))};
    return kept.totals;
}

}  // namespace dataserver
