/*
 * Answers two subscriptions on runs of orders: a ranking of an exchange's stocks and the list of
 * one stock's runs. Both go from handle to a Subject, which holds the item's name, the reply's
 * head and a closure that makes the list, and then to pushes_, which calls the closure on workers_
 * for the reply and for later pushes. Both lists take their days from lastDays and their cut-off
 * times from reachedTimes, and so count the same runs at the same moment. The ranking walks a
 * whole exchange, so totals keeps the last one per exchange and number of days under a mutex; a
 * stock's runs are made anew each time.
 */
#include "DataServer/l2tractor/TractorServices.h"

#include "DataServer/ResultCode.h"
#include "DataServer/Session.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OnThreads.h"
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
// The kept rankings have five columns, indexed by days - 1, so this limit and the size of kept_
// must change together.
constexpr int mostDays = 5;

// The number of days a request asks for; others are refused.
int requestedDays(const qpl::TDFieldSet& fields)
{
    // Checked while still unsigned, before the cast to int, so a huge value cannot turn negative
    // and slip past the upper bound.
    const quint32 days = fields.GetUInt32(QStringLiteral("NDay"));
    if (days < 1 || days > quint32(mostDays))
        refuse(ResultCode::BadRequest, QStringLiteral("NDay must be 1 to %1").arg(mostDays));
    return int(days);
}

// Exchange 0 is Shanghai and any other number is taken as Shenzhen, so callers must check the
// range first, as totalsSubject does.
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
    // The last order decides, and the bound is inclusive: with reached at 10:05:59 a run ending at
    // 10:05:40 is visited, one ending at 10:06:00 is not, however early it began. A run must hold
    // at least one time.
    for (const TractorRun& run : runs)
        if (run.times.back() <= reached)
            visit(run);
}

// The last days trading days up to the moment's, oldest first.
std::vector<QDate> lastDays(const Market& market, int days, const MarketMoment& moment)
{
    if (!moment.tradingDay.isValid())
        refuseNoTradingDay();
    // Grows backwards from the moment's day: the front is the oldest day so far, and each earlier
    // day goes before it.
    std::vector<QDate> dates{moment.tradingDay};
    while (int(dates.size()) < days) {
        const std::optional<QDate> before = market.calendar().previousTradingDay(dates.front());
        // At the start of the calendar the list stays shorter than asked, so callers go by its
        // size and not by days.
        if (!before)
            break;
        dates.insert(dates.begin(), *before);
    }
    return dates;
}

// How far the runs of each day have come: on the day on show as far as the
// order streams show its orders, the whole minute the clock is in.
std::vector<QTime> reachedTimes(const std::vector<QDate>& dates, const MarketMoment& moment)
{
    // One entry per date, at the same index. Earlier days are over, so their limit is the last
    // second of the day.
    std::vector<QTime> times;
    for (const QDate& date : dates)
        times.push_back(date == moment.tradingDay ? minuteReached(moment) : QTime(23, 59, 59));
    return times;
}

// A stock's runs come on the days, less those of the days it was suspended
// on, whose orders plant none: the walk that tells is made only for a stock
// with runs.
TractorTotal totalOf(const Market& market, const Security& stock, const std::vector<QDate>& dates,
                     const std::vector<QTime>& reached, const SuspendedDays& suspendedDays)
{
    // Counted per day first, since whether a day was suspended is learnt only afterwards. With 2,
    // 0 and 1 runs on three days and the third suspended, the total is 2.
    std::vector<TractorTotal> byDay(dates.size(), TractorTotal{&stock});
    for (std::size_t i = 0; i < dates.size(); ++i)
        forRunsCome(plannedTractorRuns(stock, dates[i], market.seed()), reached[i], [&](const TractorRun& run) {
            ++byDay[i].count;
            byDay[i].volume += quint64(run.totalVolume());
        });
    TractorTotal total{&stock};
    // Leaves before the costly look-up of suspended days; the total returned has count 0, by which
    // rankTractorRuns drops the stock.
    if (std::ranges::all_of(byDay, [](const TractorTotal& day) { return day.count == 0; }))
        return total;
    const std::vector<bool> suspended = suspendedDays.of(stock, dates);
    for (std::size_t i = 0; i < dates.size(); ++i)
        if (!suspended[i]) {
            total.count += byDay[i].count;
            total.volume += byDay[i].volume;
        }
    return total;
}

}  // namespace

// Works in three steps: collect the exchange's stocks, total each of them on several threads, then
// drop those without runs and sort the rest. The totals point at the market's own securities, so
// the market must outlive the result.
std::vector<TractorTotal> rankTractorRuns(const Market& market, int exchange, int days, const MarketMoment& moment,
                                          const SuspendedDays& suspendedDays)
{
    const std::vector<QDate> dates = lastDays(market, days, moment);
    const std::vector<QTime> reached = reachedTimes(dates, moment);
    std::vector<const Security*> stocks;
    for (const Security& security : market.universe().securities())
        if (isStockOf(exchange, security))
            stocks.push_back(&security);
    // Sized beforehand so that each task writes its own element and the threads need no lock.
    std::vector<TractorTotal> totals(stocks.size());
    onThreads(stocks.size(),
              [&](std::size_t i) { totals[i] = totalOf(market, *stocks[i], dates, reached, suspendedDays); });
    std::erase_if(totals, [](const TractorTotal& total) { return total.count == 0; });
    std::sort(totals.begin(), totals.end(), [](const TractorTotal& a, const TractorTotal& b) {
        // a and b are swapped for count and volume, which makes these descending, but not for the
        // code, which ascends. Stocks with 3 runs and 500 shares come before those with 3 and 400,
        // and equal ones go by code, since std::sort keeps no order among equals.
        return std::tie(b.count, b.volume, a.stock->code) < std::tie(a.count, a.volume, b.stock->code);
    });
    return totals;
}

std::vector<MessageKey> TractorServices::keys()
{
    return {{level2_service::shenzhen(), tractorTotals}, {level2_service::shenzhen(), tractorRuns}};
}

// The pool is declared last, so it is destroyed first and waits for makers that still use pushes_,
// the kept rankings and suspendedDays_.
TractorServices::TractorServices(DataServer& server, const MarketQuotes& quotes)
    : quotes_(quotes),
      suspendedDays_(quotes.market().seed(), quotes.market().calendar()),
      pushes_(server, quotes.market().clock(), workers_, ItemPushes::Due::MinuteMoved)
{
    workers_.setMaxThreadCount(2);
    for (const MessageKey& key : keys())
        server.registerHandler(key.service, key.messageId,
                               [this, key](Session& session, Request& request) { return handle(key, session, request); });
}

qpl::TDFieldSet TractorServices::handle(const MessageKey& key, const Session& session, Request& request)
{
    checkCommand(request);
    const qpl::TDFieldSet& asked = request.fields();
    // lastDays makes the same check, but on a worker; here the request is refused before it
    // subscribes anything.
    if (!quotes_.market().clock().now().tradingDay.isValid())
        refuseNoTradingDay();
    const Subject subject = key.messageId == tractorTotals ? totalsSubject(asked) : runsSubject(asked);
    return pushes_.subscribeOne(request, {session.id(), request.frame().channel}, key, {subject.item, subject.make},
                                subject.head, level2_service::itemCap);
}

// The item joins exchange and days, so "0|5" is Shanghai over five days, and requests for the same
// pair share one item. The closure captures plain values because it runs again after the request
// is gone.
TractorServices::Subject TractorServices::totalsSubject(const qpl::TDFieldSet& asked)
{
    const quint32 exchange = asked.GetUInt32(QStringLiteral("Market"));
    if (exchange > 1)
        refuse(ResultCode::BadRequest, QStringLiteral("Market must be 0 (Shanghai) or 1 (Shenzhen)"));
    const int days = requestedDays(asked);
    qpl::TDFieldSet head;
    head.AddInt32(QStringLiteral("ErrCode"), 0);
    head.AddUInt32(QStringLiteral("Market"), exchange);
    return {QStringLiteral("%1|%2").arg(exchange).arg(days), head,
            [this, exchange, days](const ItemPushes::Span& span) { return totalsFields(exchange, days, span.moment); }};
}

TractorServices::Subject TractorServices::runsSubject(const qpl::TDFieldSet& asked)
{
    QString error;
    const Security* stock = find(quotes_.market().universe(), asked, &error);
    // Without a stock the message is the one find left in error; an index or a fund is found but
    // refused as no stock.
    if (!stock || !(isStockOf(0, *stock) || isStockOf(1, *stock)))
        refuse(ResultCode::NotFound, stock ? QStringLiteral("%1 is no stock").arg(stock->code) : error);
    const int days = requestedDays(asked);
    return {QStringLiteral("%1|%2").arg(stock->codeNumber()).arg(days), successHead(*stock),
            [this, stock, days](const ItemPushes::Span& span) { return runsFields(*stock, days, span.moment); }};
}

// Starts with the same two fields as the head in totalsSubject; a change to one belongs in the
// other too.
qpl::TDFieldSet TractorServices::totalsFields(quint32 exchange, int days, const MarketMoment& moment) const
{
    static const qpl::FieldName code(u"CodeNum"), type(u"MarketType"), count(u"Count"), volume(u"VolumeCnt");
    qpl::TDSequence list;
    for (const TractorTotal& total : *totals(int(exchange), days, moment)) {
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

// A day's orders walk the stock's history.
qpl::TDFieldSet TractorServices::runsFields(const Security& stock, int days, const MarketMoment& moment) const
{
    static const qpl::FieldName date(u"Date"), side(u"Ordertype"), price(u"Price"), count(u"Count"),
        volume(u"L2TraVol");
    const std::vector<QDate> dates = lastDays(quotes_.market(), days, moment);
    const std::vector<QTime> reached = reachedTimes(dates, moment);
    const quint64 seed = quotes_.market().seed();
    qpl::TDSequence list;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        // Makes the orders of the whole day and filters the runs afterwards. Suspended days need
        // no look-up here, unlike in totalOf, because their orders hold no runs.
        const DayOrders orders = DayOrders::make(stock, DayPath::make(stock, dates[i], seed), dates[i], seed);
        forRunsCome(orders.tractorRuns(), reached[i], [&](const TractorRun& run) {
            qpl::TDFieldSet entry;
            // Stamped with the first order although the last one decides when the run appears: a
            // run from 10:04:50 to 10:05:10 carries 10:04:50 but is listed only once 10:05:10 is
            // reached.
            entry.AddUInt64(date, dateTimeStamp(dates[i], run.times.front()));
            entry.AddUInt32(side, quint32(run.side));
            entry.AddDecimal(price, run.price);
            entry.AddUInt32(count, quint32(run.count()));
            entry.AddUInt32(volume, quint32(run.totalVolume()));
            list.AddEntry(entry);
        });
    }
    qpl::TDFieldSet fields = successHead(stock);
    fields.AddSequence(QStringLiteral("TractorItem_List"), list);
    return fields;
}

// Made under the lock: a request meanwhile wants the same ranking.
std::shared_ptr<const std::vector<TractorTotal>> TractorServices::totals(int exchange, int days,
                                                                        const MarketMoment& moment) const
{
    // The minute of the day: 10:05:30 is 36,330,000 ms and gives 605.
    const int minute = moment.time.time().msecsSinceStartOfDay() / 60'000;
    // One mutex covers all the kept rankings, so a request for another exchange or number of days
    // also waits while one is made.
    const std::lock_guard lock(keptMutex_);
    KeptTotals& kept = kept_[exchange][days - 1];
    // The day is compared as well because the same minute number comes again on the next day.
    if (!kept.totals || kept.day != moment.tradingDay || kept.minute != minute)
        kept = {moment.tradingDay, minute,
                std::make_shared<const std::vector<TractorTotal>>(
                    rankTractorRuns(quotes_.market(), exchange, days, moment, suspendedDays_))};
    return kept.totals;
}

}  // namespace dataserver
