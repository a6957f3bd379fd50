#include "dataserver/services/HistoryService.h"

#include "dataserver/market/Market.h"
#include "dataserver/market/MarketType.h"
#include "dataserver/services/HistoryQuery.h"

namespace dataserver {

namespace {

using history::BadRequest;
using history::Period;
using history::Query;
using history::Slice;
using history::Target;

const QString errCode = QStringLiteral("ErrCode");
const QString codeNum = QStringLiteral("CodeNum");
const QString marketTypeField = QStringLiteral("MarketType");
const QString dateField = QStringLiteral("Date");

std::vector<Bar> barsOf(const SecurityHistory& history, Period period)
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
    reply.AddAscii(codeNum, target.code);
    reply.AddUInt32(marketTypeField, target.serverType);
    return reply;
}

// Seam: the rising and falling members of an index at a minute; none until
// the index figures come from the members.
struct MemberCounts {
    std::uint32_t up = 0;
    std::uint32_t down = 0;
};
MemberCounts memberCounts(const Security&, QDate, int)
{
    return {};
}

// A past day's minutes: price, average price and cumulative volume, and for
// an index its cumulative amount and its rising and falling members.
qpl::TDSequence minuteList(const Security& security, QDate date, const DayPath& path)
{
    const bool index = market_type::isIndex(security.marketType);
    qpl::TDSequence list;
    for (int slot = 0; slot < minuteSlotCount; ++slot) {
        const MinuteSlot& minute = path.minutes()[slot];
        const double average = minute.volume > 0 ? minute.amount / double(minute.volume) : minute.price;
        std::vector<qpl::Field> fields{{QStringLiteral("Price"), minute.price},
                                       {QStringLiteral("AvgPrice"), average},
                                       {QStringLiteral("Volume"), double(minute.volume)}};
        if (index) {
            const MemberCounts counts = memberCounts(security, date, slot);
            fields.push_back({QStringLiteral("Amount"), minute.amount});
            fields.push_back({QStringLiteral("UpCount"), double(counts.up)});
            fields.push_back({QStringLiteral("DownCount"), double(counts.down)});
        }
        list.AddEntry(qpl::TDFieldSet(std::move(fields)));
    }
    return list;
}

qpl::TDFieldSet pastDayReply(const Query& query, const SecurityHistory& history)
{
    qpl::TDSequence days;
    for (const QDate& date : history.pastDays()) {
        if (!query.days->contains(date))
            continue;
        const std::optional<DayPath> path = history.pastDay(date);
        qpl::TDFieldSet day;
        day.AddUInt32(dateField, std::uint32_t(dateStamp(date)));
        day.AddSequence(query.minuteListName, minuteList(query.target.security, date, *path));
        days.AddEntry(day);
    }
    if (days.Size() == 0)
        throw BadRequest{QStringLiteral("minutes are kept for the last %1 trading days only")
                             .arg(SecurityHistory::pastDayCount),
                         ResultCode::NotFound};
    qpl::TDFieldSet reply = replyHead(query.target);
    reply.AddSequence(QStringLiteral("HISDATA_LIST"), days);
    return reply;
}

qpl::TDFieldSet barsReply(const Query& query, const SecurityHistory& history)
{
    const std::vector<Bar> bars = barsOf(history, query.period);
    const Slice slice = query.bounds->of(bars);
    qpl::TDFieldSet reply = replyHead(query.target);
    reply.AddSequence(QStringLiteral("HISLIST"), historyList(bars, slice.first, slice.last));
    return reply;
}

qpl::TDFieldSet answer(const Market& market, const Query& query)
{
    try {
        const SecurityHistory history(query.target.security, market.seed(), market.calendar(), query.now);
        return query.period == Period::PastDay ? pastDayReply(query, history) : barsReply(query, history);
    } catch (const BadRequest& bad) {
        return errorReply(bad.code, bad.why);
    } catch (const std::exception& e) {
        return errorReply(ResultCode::ServerError,
                          QStringLiteral("the history failed: %1").arg(QString::fromUtf8(e.what())));
    }
}

}  // namespace

qpl::TDSequence historyList(std::span<const Bar> bars, std::size_t first, std::size_t last)
{
    const QString open = QStringLiteral("Open"), high = QStringLiteral("High"), low = QStringLiteral("Low"),
                  close = QStringLiteral("Close"), amount = QStringLiteral("Amount"), volume = QStringLiteral("Volume"),
                  stopBitField = QStringLiteral("StopBit");
    // Every entry starts as a copy of one with the fields in order, which
    // costs less than building each set of names anew.
    const qpl::TDFieldSet model(std::vector<qpl::Field>{{dateField, 0u}, {open, 0.0}, {high, 0.0}, {low, 0.0},
                                                        {close, 0.0}, {amount, 0.0}, {volume, 0.0},
                                                        {stopBitField, 0u}});
    qpl::TDSequence list;
    for (std::size_t i = first; i < last; ++i) {
        const Bar& bar = bars[i];
        std::uint32_t stopBit = 0;
        if (i == first)
            stopBit |= first == 0 ? stop_bit::noOlderData : stop_bit::loadPreviousYear;
        if (i + 1 == last && last == bars.size())
            stopBit |= stop_bit::upToDate;
        qpl::TDFieldSet entry = model;
        entry.AddUInt32(dateField, bar.wireDate());
        entry.AddDecimal(open, bar.open);
        entry.AddDecimal(high, bar.high);
        entry.AddDecimal(low, bar.low);
        entry.AddDecimal(close, bar.close);
        entry.AddDecimal(amount, bar.amount);
        entry.AddDecimal(volume, bar.volume);
        entry.AddUInt32(stopBitField, stopBit);
        list.AddEntry(entry);
    }
    return list;
}

std::vector<std::uint32_t> HistoryService::messageIds()
{
    return history::messageIds();
}

HistoryService::HistoryService(const Market& market) : market_(market)
{
    workers_.setMaxThreadCount(workerCount);
}

qpl::TDFieldSet HistoryService::handle(Session&, Request& request)
{
    try {
        const MarketMoment now = market_.clock().now();
        if (!now.tradingDay.isValid())
            throw BadRequest{QStringLiteral("the market's day is outside its calendar"), ResultCode::NoTradingDay};
        Query query = history::read(market_, request.frame().messageId, request.fields(), now);
        workers_.start([&market = market_, query = std::move(query), reply = request.defer()] {
            reply(answer(market, query));
        });
        return {};
    } catch (const BadRequest& bad) {
        return errorReply(bad.code, bad.why);
    }
}

}  // namespace dataserver
