#include "dataserver/services/HistoryService.h"

#include "dataserver/market/Market.h"
#include "dataserver/market/MarketClock.h"
#include "dataserver/market/MarketType.h"
#include "dataserver/market/TradingCalendar.h"

#include <algorithm>
#include <cstdlib>

namespace dataserver {

namespace {

enum class Period { Day, Week, Month, FiveMinutes, PastDay };

struct Message {
    std::uint32_t id;
    Period period;
};

constexpr Message messages[] = {
    {65011, Period::Day},         {65032, Period::Day},
    {65007, Period::Day},         {65043, Period::Day},  // A+H
    {65018, Period::Week},        {65034, Period::Week},
    {65064, Period::Week},        {65066, Period::Week},  // A+H
    {65021, Period::Month},       {65036, Period::Month},
    {HistoryService::ahMonthRange, Period::Month},        {65062, Period::Month},  // A+H
    {65013, Period::FiveMinutes}, {65041, Period::FiveMinutes},
    {65009, Period::FiveMinutes}, {65039, Period::FiveMinutes},  // A+H
    {65015, Period::PastDay},     {65058, Period::PastDay},      // A+H
};

constexpr std::uint32_t ahMinuteRange = 65009;
constexpr std::uint32_t ahPastDay = 65058;
// More than any history holds: ten years of days, and a few more.
constexpr std::int64_t largestCount = 100'000;
constexpr int largestDateList = 100;
constexpr std::uint32_t refused = 1;

// A request the service cannot answer, and why.
struct BadRequest {
    QString why;
};

const QString errCode = QStringLiteral("ErrCode");
const QString codeNum = QStringLiteral("CodeNum");
const QString marketTypeField = QStringLiteral("MarketType");
const QString dateField = QStringLiteral("Date");

const Message& messageOf(std::uint32_t id)
{
    const auto found = std::find_if(std::begin(messages), std::end(messages),
                                    [id](const Message& m) { return m.id == id; });
    if (found == std::end(messages))
        throw BadRequest{QStringLiteral("message %1 is no history message").arg(id)};
    return *found;
}

// The security a request names, with the market type and code as it named them.
struct Target {
    Security security;
    std::uint32_t serverType = 0;
    QString code;
};

// The Hong Kong side of an A+H pair: priced a little below its A share, with a
// third of its circulation.
Security hongKongShare(const Security& aShare, const QString& code, int marketType)
{
    return Security{code, marketType, aShare.name, aShare.basePrice * 0.85, aShare.circulatingShares / 3, false};
}

Target targetOf(const Market& market, const qpl::TDFieldSet& fields)
{
    Target target;
    target.code = fields.GetAscii(codeNum);
    target.serverType = fields.GetUInt32(marketTypeField);
    const int marketType = market_type::fromServer(target.serverType);
    QString error;
    if (marketType >= 30 && marketType <= 39) {
        const AhPair* pair = market.ahPairs().byHCodeNumber(market_type::codeNumber(marketType, target.code), &error);
        const Security* aShare = pair ? market.universe().findByCodeNumber(pair->aCodeNumber) : nullptr;
        if (!aShare)
            throw BadRequest{error.isEmpty() ? QStringLiteral("no A share for %1").arg(target.code) : error};
        target.security = hongKongShare(*aShare, target.code, marketType);
        return target;
    }
    const Security* security = market.universe().find(marketType, target.code, &error);
    if (!security)
        throw BadRequest{error};
    target.security = *security;
    return target;
}

// The first security of the request's code sequence.
qpl::TDFieldSet codeEntry(const qpl::TDFieldSet& fields)
{
    for (const QString& name : {QStringLiteral("HISDATA_SECUCODESEQ"), QStringLiteral("L2_SECUCODESEQ")}) {
        if (!fields.IsHasField(name))
            continue;
        const qpl::TDSequence codes = fields.GetSequence(name);
        if (codes.Size() == 0)
            throw BadRequest{QStringLiteral("%1 names no security").arg(name)};
        return codes.GetEntryByIndex(0);
    }
    throw BadRequest{QStringLiteral("the request names no security")};
}

QDate coveredDate(const TradingCalendar& calendar, std::uint64_t yyyymmdd)
{
    const QDate date = yyyymmdd > 99'991'231 ? QDate()
                                             : QDate(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
    if (!date.isValid() || !calendar.covers(date))
        throw BadRequest{QStringLiteral("%1 is no date of the calendar").arg(yyyymmdd)};
    return date;
}

// A minute mmddhhmm as yyyymmddhhmm: in the moment's year, or the year
// before when that would be after the moment's day.
qint64 minuteStamp(std::uint64_t mmddhhmm, const MarketMoment& now)
{
    const auto refuse = [mmddhhmm] { return BadRequest{QStringLiteral("%1 is no minute mmddhhmm").arg(mmddhhmm)}; };
    if (mmddhhmm > 12'312'359 || mmddhhmm / 100 % 100 > 23 || mmddhhmm % 100 > 59)
        throw refuse();
    const int month = int(mmddhhmm / 1'000'000);
    const int day = int(mmddhhmm / 10'000 % 100);
    int year = now.tradingDay.year();
    if (QDate(year, month, day) > now.tradingDay)
        --year;
    if (!QDate(year, month, day).isValid())
        throw refuse();
    return qint64(year) * 100'000'000 + qint64(mmddhhmm);
}

struct Slice {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::size_t firstFrom(const std::vector<Bar>& bars, qint64 stamp)
{
    return std::size_t(std::lower_bound(bars.begin(), bars.end(), stamp,
                                        [](const Bar& bar, qint64 s) { return bar.stamp < s; }) -
                       bars.begin());
}

std::size_t endAfter(const std::vector<Bar>& bars, qint64 stamp)
{
    return std::size_t(std::upper_bound(bars.begin(), bars.end(), stamp,
                                        [](qint64 s, const Bar& bar) { return s < bar.stamp; }) -
                       bars.begin());
}

// Which bars a request asks for: a range of stamps, or a count of bars back
// from a base stamp (negative) or on from it (positive).
struct Bounds {
    qint64 begin = 0;  // or the base
    qint64 end = 0;
    std::int64_t count = 0;  // 0 for a range

    static Bounds read(const qpl::TDFieldSet& fields, Period period, const MarketMoment& now,
                       const TradingCalendar& calendar)
    {
        const bool minutes = period == Period::FiveMinutes;
        const auto stamp = [&](const QString& name) {
            const std::uint64_t value = fields.GetUInt64(name);
            return minutes ? minuteStamp(value, now) : dateStamp(coveredDate(calendar, value));
        };
        Bounds bounds;
        if (fields.IsHasField(QStringLiteral("BaseDate"))) {
            bounds.begin = stamp(QStringLiteral("BaseDate"));
            bounds.count = fields.GetInt32(QStringLiteral("NoOfDays"));
            if (bounds.count == 0 || std::abs(bounds.count) > largestCount)
                throw BadRequest{QStringLiteral("%1 is no count of bars").arg(bounds.count)};
            return bounds;
        }
        bounds.begin = stamp(minutes ? QStringLiteral("BeginDateTime") : QStringLiteral("BeginDate"));
        bounds.end = stamp(minutes ? QStringLiteral("EndDateTime") : QStringLiteral("EndDate"));
        if (bounds.begin > bounds.end)
            throw BadRequest{QStringLiteral("the range begins after it ends")};
        return bounds;
    }

    Slice of(const std::vector<Bar>& bars) const
    {
        if (count < 0) {
            const std::size_t last = endAfter(bars, begin);
            return {last - std::min<std::size_t>(last, std::size_t(-count)), last};
        }
        const std::size_t first = firstFrom(bars, begin);
        if (count > 0)
            return {first, std::min(bars.size(), first + std::size_t(count))};
        return {first, std::max(first, endAfter(bars, end))};
    }
};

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

// The dates a past-day request asks for: a range, or a list.
class AskedDays {
public:
    AskedDays(const qpl::TDFieldSet& fields, const TradingCalendar& calendar)
    {
        if (fields.IsHasField(QStringLiteral("HISDATELIST"))) {
            const qpl::TDSequence list = fields.GetSequence(QStringLiteral("HISDATELIST"));
            if (list.Size() == 0 || list.Size() > largestDateList)
                throw BadRequest{QStringLiteral("a date list of %1 dates").arg(list.Size())};
            for (const qpl::TDFieldSet& entry : list.entries())
                list_.push_back(coveredDate(calendar, entry.GetUInt32(dateField)));
            return;
        }
        begin_ = coveredDate(calendar, fields.GetUInt32(QStringLiteral("BeginDate")));
        end_ = coveredDate(calendar, fields.GetUInt32(QStringLiteral("EndDate")));
        if (begin_ > end_)
            throw BadRequest{QStringLiteral("the range begins after it ends")};
    }

    bool contains(QDate date) const
    {
        if (list_.empty())
            return begin_ <= date && date <= end_;
        return std::find(list_.begin(), list_.end(), date) != list_.end();
    }

private:
    std::vector<QDate> list_;
    QDate begin_;
    QDate end_;
};

// A request read and checked on the server's thread, to be answered on a worker.
struct Query {
    Target target;
    MarketMoment now;
    Period period = Period::Day;
    std::optional<Bounds> bounds;    // for bars
    std::optional<AskedDays> days;   // for past days
    QString minuteListName;
};

Query queryOf(const Market& market, const Message& message, const qpl::TDFieldSet& fields, const MarketMoment& now)
{
    Query query{Target{}, now, message.period};
    if (message.period == Period::PastDay) {
        query.target = targetOf(market, fields.IsHasField(QStringLiteral("HISDATELIST")) ? fields : codeEntry(fields));
        query.days.emplace(fields, market.calendar());
        query.minuteListName =
            message.id == ahPastDay ? QStringLiteral("STOCKLIST") : QStringLiteral("HISDATA_MIN_LIST");
        return query;
    }
    // The A+H month roles share their message with A+H five-minute bars and
    // ask by date, not by minute.
    if (message.id == ahMinuteRange && fields.IsHasField(QStringLiteral("BeginDate")))
        query.period = Period::Month;
    query.target = targetOf(market, codeEntry(fields));
    query.bounds = Bounds::read(fields, query.period, now, market.calendar());
    return query;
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
                             .arg(SecurityHistory::pastDayCount)};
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

qpl::TDFieldSet failure(const QString& why)
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(errCode, refused);
    reply.AddUtf8(QStringLiteral("ErrMsg"), why);
    return reply;
}

qpl::TDFieldSet answer(const Market& market, const Query& query)
{
    try {
        const SecurityHistory history(query.target.security, market.seed(), market.calendar(), query.now);
        return query.period == Period::PastDay ? pastDayReply(query, history) : barsReply(query, history);
    } catch (const BadRequest& bad) {
        return failure(bad.why);
    } catch (const std::exception& e) {
        return failure(QStringLiteral("the history failed: %1").arg(QString::fromUtf8(e.what())));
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
    std::vector<std::uint32_t> ids;
    for (const Message& message : messages)
        ids.push_back(message.id);
    return ids;
}

HistoryService::HistoryService(const Market& market) : market_(market)
{
    workers_.setMaxThreadCount(workerCount);
}

qpl::TDFieldSet HistoryService::handle(Session&, Request& request)
{
    try {
        const Message& message = messageOf(request.frame().messageId);
        const MarketMoment now = market_.clock().now();
        if (!now.tradingDay.isValid())
            throw BadRequest{QStringLiteral("the market's day is outside its calendar")};
        Query query = queryOf(market_, message, request.fields(), now);
        workers_.start([&market = market_, query = std::move(query), reply = request.defer()] {
            reply(answer(market, query));
        });
        return {};
    } catch (const BadRequest& bad) {
        return failure(bad.why);
    }
}

}  // namespace dataserver
