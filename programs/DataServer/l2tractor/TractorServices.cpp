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

}  // namespace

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
    for (const Total& total : *totals(int(exchange), days)) {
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
    const std::vector<QDate> dates = lastDays(days);
    std::vector<QTime> reachedTimes;
    for (const QDate& date : dates)
        reachedTimes.push_back(reached(date));
    // A day's orders walk the stock's history: made on a worker.
    workers_.start([this, stock, dates, reachedTimes, reply = request.defer()] {
        reply(answerOf([&] {
            static const qpl::FieldName date(u"Date"), side(u"Ordertype"), price(u"Price"), count(u"Count"),
                volume(u"L2TraVol");
            const quint64 seed = quotes_.market().seed();
            qpl::TDSequence list;
            for (std::size_t i = 0; i < dates.size(); ++i) {
                const DayOrders orders = DayOrders::make(*stock, DayPath::make(*stock, dates[i], seed), dates[i], seed);
                forRunsCome(orders.tractorRuns(), reachedTimes[i], [&](const TractorRun& run) {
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

std::shared_ptr<const std::vector<TractorServices::Total>> TractorServices::totals(int exchange, int days) const
{
    const MarketMoment now = quotes_.market().clock().now();
    const int minute = now.time.time().msecsSinceStartOfDay() / 60'000;
    const std::lock_guard lock(keptMutex_);
    KeptTotals& kept = kept_[exchange][days - 1];
    if (kept.totals && kept.day == now.tradingDay && kept.minute == minute)
        return kept.totals;
    const std::vector<QDate> dates = lastDays(days);
    const quint64 seed = quotes_.market().seed();
    auto made = std::make_shared<std::vector<Total>>();
    for (const Security& security : quotes_.market().universe().securities()) {
        if (!isStockOf(exchange, security))
            continue;
        Total total{&security};
        for (const QDate& date : dates)
            forRunsCome(plannedTractorRuns(security, date, seed), reached(date), [&](const TractorRun& run) {
                ++total.count;
                total.volume += quint64(run.totalVolume());
            });
        if (total.count > 0)
            made->push_back(total);
    }
    std::sort(made->begin(), made->end(), [](const Total& a, const Total& b) {
        return std::tie(b.count, b.volume, a.stock->code) < std::tie(a.count, a.volume, b.stock->code);
    });
    kept = {now.tradingDay, minute, std::move(made)};
    return kept.totals;
}

std::vector<QDate> TractorServices::lastDays(int days) const
{
    const MarketMoment now = quotes_.market().clock().now();
    if (!now.tradingDay.isValid())
        refuseNoTradingDay();
    std::vector<QDate> dates{now.tradingDay};
    const TradingCalendar& calendar = quotes_.market().calendar();
    while (int(dates.size()) < days) {
        const std::optional<QDate> before = calendar.previousTradingDay(dates.front());
        if (!before)
            break;
        dates.insert(dates.begin(), *before);
    }
    return dates;
}

QTime TractorServices::reached(QDate day) const
{
    return timeReached(quotes_.market().clock().now(), day);
}

}  // namespace dataserver
