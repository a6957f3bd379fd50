/*
 * Answers history requests with bars or with the minutes of past days. handle() reads and checks
 * the request on the calling thread, then hands the Query and a deferred reply to a worker. There
 * answer() goes to the Hong Kong share or to the market's own security, builds that history as of
 * the query's moment, and shapes it with barsReply() or pastDayReply(). Both kinds of history
 * expose the same calls, so they share the code that builds the replies.
 */
#include "DataServer/services/HistoryService.h"

#include "DataServer/market/HongKongHistory.h"
#include "DataServer/market/IndexDay.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/MembersScale.h"
#include "DataServer/services/HistoryQuery.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace dataserver {

namespace {

using history::Period;
using history::Query;
using history::Slice;
using history::Target;

const QString errCode = QStringLiteral("ErrCode");
const QString codeNumName = QStringLiteral("CodeNum");
const QString marketTypeName = QStringLiteral("MarketType");
const QString dateName = QStringLiteral("Date");

// Works for both history classes, which need just these four calls. The default stands for
// five-minute bars; callers handle PastDay before they come here.
template <typename History>
std::vector<Bar> barsOf(const History& history, Period period)
{
    switch (period) {
    case Period::Day:
        return history.days();
    case Period::Week:
        return history.weeks();
    case Period::Month:
        return history.months();
    default:
        return history.fiveMinutes();
    }
}

qpl::TDFieldSet replyHead(const Target& target)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(errCode, 0);
    reply.AddAscii(codeNumName, target.code);
    reply.AddUInt32(marketTypeName, target.serverType);
    return reply;
}

// A past day's minutes: price, average price and cumulative volume, and for
// an index (members) its cumulative amount and its rising and falling members.
// A past-day reply names the average "AvgPrice" and gives every figure as a
// decimal; a date-list reply names it "AvePrice" and gives the volume and the
// counts as integers.
qpl::TDSequence minuteList(std::span<const MinuteSlot> minutes, bool dateListForm,
                           const IndexDay* members = nullptr)
{
    const QString averageName = dateListForm ? QStringLiteral("AvePrice") : QStringLiteral("AvgPrice");
    const auto addCount = [dateListForm](qpl::TDFieldSet& fields, const QString& name, std::uint32_t count) {
        if (dateListForm)
            fields.AddUInt32(name, count);
        else
            fields.AddDecimal(name, double(count));
    };
    qpl::TDSequence list;
    // The slot also indexes the members' minutes, so an IndexDay passed in must have at least as
    // many minutes as the span.
    for (std::size_t slot = 0; slot < minutes.size(); ++slot) {
        const MinuteSlot& minute = minutes[slot];
        // Volume and amount are cumulative, so this is the average since the open: an amount of
        // 10500 over 1000 shares gives 10.5. Until something has traded the price stands in, which
        // avoids a division by zero.
        const double average = minute.volume > 0 ? minute.amount / double(minute.volume) : minute.price;
        qpl::TDFieldSet fields;
        fields.AddDecimal(QStringLiteral("Price"), minute.price);
        fields.AddDecimal(averageName, average);
        if (dateListForm)
            fields.AddUInt64(QStringLiteral("Volume"), std::uint64_t(minute.volume));
        else
            fields.AddDecimal(QStringLiteral("Volume"), double(minute.volume));
        if (members) {
            const IndexDay::Minute& counts = members->minutes[slot];
            fields.AddDecimal(QStringLiteral("Amount"), minute.amount);
            addCount(fields, QStringLiteral("UpCount"), std::uint32_t(counts.upCount));
            addCount(fields, QStringLiteral("DownCount"), std::uint32_t(counts.downCount));
        }
        list.AddEntry(fields);
    }
    return list;
}

// The asked days among those kept, oldest first; refused when there are none.
std::vector<QDate> askedDays(const Query& query, const std::vector<QDate>& kept)
{
    std::vector<QDate> dates;
    // Keeps the order of the kept days, so the reply is oldest first only if they are. Asked days
    // that are no longer kept drop out silently: a range of ten days of which three are kept
    // yields three.
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(dates),
                 [&](QDate date) { return query.days->contains(date); });
    if (dates.empty())
        refuse(ResultCode::NotFound,
               QStringLiteral("minutes are kept for the last %1 trading days only").arg(SecurityHistory::pastDayCount));
    return dates;
}

// The minute lists of the dates: one day beside the reply's head for a date
// list, else one entry per date in "HISDATA_LIST".
qpl::TDFieldSet pastDayReply(const Query& query, const std::vector<QDate>& dates,
                             const std::function<qpl::TDSequence(std::size_t)>& listOf)
{
    // Writes into whichever field set it is given, so a day looks the same beside the head and
    // inside a list entry. The index passed to listOf() is the position in dates.
    const auto addDay = [&](qpl::TDFieldSet& fields, std::size_t i) {
        fields.AddUInt32(dateName, std::uint32_t(dateStamp(dates[i])));
        fields.AddSequence(query.minuteListName, listOf(i));
    };
    qpl::TDFieldSet reply = replyHead(query.target);
    // Entry 0 exists because askedDays() refuses an empty result, and a date list holds a single
    // date.
    if (query.days->isList()) {
        addDay(reply, 0);
        return reply;
    }
    qpl::TDSequence days;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        qpl::TDFieldSet day;
        addDay(day, i);
        days.AddEntry(day);
    }
    reply.AddSequence(QStringLiteral("HISDATA_LIST"), days);
    return reply;
}

qpl::TDFieldSet barsReply(const Query& query, const std::vector<Bar>& bars)
{
    // read() sets the bounds for each period but PastDay, so they may be dereferenced here. A
    // slice without bars still gives a successful reply with an empty list.
    const Slice slice = query.bounds->of(bars);
    qpl::TDFieldSet reply = replyHead(query.target);
    reply.AddSequence(QStringLiteral("HISLIST"), historyList(bars, slice.first, slice.last));
    return reply;
}

// An A+H security's history is its Hong Kong share's, from the Hong Kong market.
qpl::TDFieldSet hongKongAnswer(const OtherPrices& prices, const Query& query)
{
    const HongKongHistory history(prices, *query.target.hongKong, query.now);
    if (query.period != Period::PastDay)
        return barsReply(query, barsOf(history, query.period));
    // The dates come from the history's own past days, which is why pastDay() is dereferenced
    // below without a check.
    const std::vector<QDate> dates = askedDays(query, history.pastDays());
    // pastDayReply() calls the lambda before it returns, so it can refer to the local history and
    // dates.
    return pastDayReply(query, dates, [&](std::size_t i) {
        return minuteList(history.pastDay(dates[i])->minutes(), query.days->isList());
    });
}

// An index's today and its past days are the figures of its members, as its
// snapshots and minute series show them; its older days are of their size.
qpl::TDFieldSet securityAnswer(const MarketQuotes& quotes, const Query& query)
{
    const Market& market = quotes.market();
    const Security& security = query.target.security;
    const bool index = market_type::isIndex(security.marketType);
    // History receives plain pointers to these two, so the shared pointers stay in this scope,
    // declared before it, to keep the figures alive while it is used. For other securities both
    // are null.
    const std::shared_ptr<const IndexDay> today = index ? quotes.indexDay(security, query.now.tradingDay) : nullptr;
    const std::shared_ptr<const MembersScale> members = index ? quotes.membersScale(security) : nullptr;
    const SecurityHistory history(security, market.seed(), market.calendar(), query.now, today.get(), members.get());
    if (query.period != Period::PastDay)
        return barsReply(query, barsOf(history, query.period));
    const std::vector<QDate> dates = askedDays(query, history.pastDays());
    if (!index)
        return pastDayReply(query, dates, [&](std::size_t i) {
        return minuteList(history.pastDay(dates[i])->minutes(), query.days->isList());
    });
    // Fetched in one call for all the dates; days[i] is used as the day of dates[i], so the two
    // must keep the same order. The minutes come from these members' figures, not from
    // history.pastDay().
    const std::vector<IndexDay> days = quotes.pastIndexDays(security, dates);
    return pastDayReply(query, dates,
                        [&](std::size_t i) { return minuteList(indexMinutes(days[i]), query.days->isList(), &days[i]); });
}

// The Hong Kong pointer set while the request was read chooses the market. The work is passed as a
// callable because askedDays() can still refuse here, on the worker.
qpl::TDFieldSet answer(const MarketQuotes& quotes, const OtherPrices& prices, const Query& query)
{
    return answerOf(
        [&] { return query.target.hongKong ? hongKongAnswer(prices, query) : securityAnswer(quotes, query); });
}

}  // namespace

// Takes the whole history and a slice of it rather than the cut bars, because the stop bit is
// worked out from the slice's place in the full count. The caller keeps last within the size;
// equal ends give an empty list.
qpl::TDSequence historyList(std::span<const Bar> bars, std::size_t first, std::size_t last)
{
    // Built once and shared by later calls, which saves making the names again for each row.
    // Initialisation of a local static is thread-safe, so workers can arrive here together.
    static const qpl::FieldName date(dateName), open(u"Open"), high(u"High"), low(u"Low"), close(u"Close"),
        amount(u"Amount"), volume(u"Volume"), stopBitField(u"StopBit");
    qpl::TDSequence list;
    for (std::size_t i = first; i < last; ++i) {
        const Bar& bar = bars[i];
        qpl::TDFieldSet entry;
        entry.AddUInt32(date, bar.wireDate());
        entry.AddDecimal(open, bar.open);
        entry.AddDecimal(high, bar.high);
        entry.AddDecimal(low, bar.low);
        entry.AddDecimal(close, bar.close);
        entry.AddDecimal(amount, bar.amount);
        entry.AddDecimal(volume, bar.volume);
        entry.AddUInt32(stopBitField, stop_bit::of(i, first, last, bars.size()));
        list.AddEntry(entry);
    }
    return list;
}

std::vector<std::uint32_t> HistoryService::messageIds()
{
    return history::messageIds();
}

// prices_ is built from market_, so market_ has to be declared before it in the class, whatever
// the order written here.
HistoryService::HistoryService(const MarketQuotes& quotes)
    : quotes_(quotes), market_(quotes.market()), prices_(market_.seed(), market_.calendar())
{
    // Limits how many histories are drawn at the same time; further requests wait in the pool's
    // queue.
    workers_.setMaxThreadCount(workerCount);
}

qpl::TDFieldSet HistoryService::handle(Session&, Request& request)
{
    // The clock is read once and the moment travels in the query, so the checks and the worker
    // agree on the day even if the minute moves in between.
    const MarketMoment now = market_.clock().now();
    if (!now.tradingDay.isValid())
        refuse(ResultCode::NoTradingDay, QStringLiteral("the market's day is outside its calendar"));
    Query query = history::read(quotes_, request.frame().messageId, request.fields(), now);
    // The task owns its query and reply and does not touch the request or its fields, but it uses
    // quotes_ and prices_ through this, so the service must live until the task is done.
    workers_.start(
        [this, query = std::move(query), reply = request.defer()] { reply(answer(quotes_, prices_, query)); });
    // Not the answer: the reply was deferred above and the worker sends the real one.
    return {};
}

}  // namespace dataserver
