/*
 * Turns the fields of a history request into a Query that a worker can answer without the request.
 * read() finds the period of the message id in one table, then resolves the security and either
 * the bounds of the bars or the past days asked for. Dates and minutes become integer stamps,
 * which Bounds::of() later looks up by binary search in the stamps of the finished history. Input
 * that fails a check ends in refuse(), which does not return, so the code after a check relies on
 * it.
 */
#include "DataServer/services/HistoryQuery.h"

#include "DataServer/market/Market.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/HistoryService.h"

#include <algorithm>
#include <cstdlib>

namespace dataserver::history {

namespace {

struct Message {
    std::uint32_t id;
    Period period;
};

// Both messageIds() and messageOf() read this table, so a new row makes an id listed and readable
// at once. The period decides whether read() fills in bounds or days.
constexpr Message messages[] = {
    {65011, Period::Day},         {65032, Period::Day},
    {65007, Period::Day},         {65043, Period::Day},  // A+H
    {65018, Period::Week},        {65034, Period::Week},
    {65064, Period::Week},        {65066, Period::Week},  // A+H
    {65021, Period::Month},       {65036, Period::Month},
    {HistoryService::ahMonthRange, Period::Month}, {65062, Period::Month},  // A+H
    {65013, Period::FiveMinutes}, {65041, Period::FiveMinutes},
    {65009, Period::FiveMinutes}, {65039, Period::FiveMinutes},  // A+H
    {65015, Period::PastDay},     {65058, Period::PastDay},      // A+H
};

constexpr std::uint32_t ahMinuteRange = 65009;
constexpr std::uint32_t ahPastDay = 65058;
// More than any history holds: ten years of days, and a few more.
constexpr std::int64_t largestCount = 100'000;

const QString dateField = QStringLiteral("Date");
const QString codeNum = QStringLiteral("CodeNum");
const QString marketTypeField = QStringLiteral("MarketType");

const Message& messageOf(std::uint32_t id)
{
    const auto found = std::find_if(std::begin(messages), std::end(messages),
                                    [id](const Message& m) { return m.id == id; });
    if (found == std::end(messages))
        refuse(ResultCode::NotFound, QStringLiteral("message %1 is no history message").arg(id));
    return *found;
}

// Keeps the code and the server's market type as they came, for the reply to echo, while the
// lookups use the converted type.
Target targetOf(const MarketQuotes& quotes, const qpl::TDFieldSet& fields)
{
    Target target;
    target.code = fields.GetAscii(codeNum);
    target.serverType = fields.GetUInt32(marketTypeField);
    const int marketType = market_type::fromServer(target.serverType);
    const Market& market = quotes.market();
    QString error;
    // These types are Hong Kong ones. The code is looked up among the A+H pairs first, so a Hong
    // Kong share without an A share is refused even if the Hong Kong tables hold it.
    if (marketType >= 30 && marketType <= 39) {
        const AhPair* pair = market.ahPairs().byHCodeNumber(market_type::codeNumber(marketType, target.code), &error);
        target.hongKong = pair ? OtherMarkets::shipped().hongKongStock(pair->hCode) : nullptr;
        // The error text is empty when the pair was found but its share was not, hence the message
        // made here.
        if (!target.hongKong)
            refuse(ResultCode::NotFound,
                   error.isEmpty() ? QStringLiteral("the market does not list %1").arg(target.code) : error);
        return target;
    }
    // The market's securities and its board indexes.
    const Security* security = quotes.find(marketType, target.code, &error);
    if (!security)
        refuse(ResultCode::NotFound, error);
    // Copied, so that the query does not depend on the pointer find() gave once it moves to a
    // worker.
    target.security = *security;
    return target;
}

QDate coveredDate(const TradingCalendar& calendar, std::uint64_t yyyymmdd)
{
    // The upper limit comes first because the value has 64 bits and its parts are cast to int.
    // 20240315 splits into 2024, 3 and 15; a day such as 20240230 passes the split and fails
    // isValid().
    const QDate date = yyyymmdd > 99'991'231 ? QDate()
                                             : QDate(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
    if (!date.isValid() || !calendar.covers(date))
        refuse(ResultCode::BadRequest, QStringLiteral("%1 is no date of the calendar").arg(yyyymmdd));
    return date;
}

// A minute mmddhhmm as yyyymmddhhmm: in the moment's year, or the year
// before when that would be after the moment's day.
qint64 minuteStamp(std::uint64_t mmddhhmm, const MarketMoment& now)
{
    const auto refuseMinute = [mmddhhmm] {
        refuse(ResultCode::BadRequest, QStringLiteral("%1 is no minute mmddhhmm").arg(mmddhhmm));
    };
    // Hour and minute are checked here, month and day by QDate below. 3150935 is 15 March, 09:35:
    // 31509 % 100 gives hour 9 and 3150935 % 100 gives minute 35.
    if (mmddhhmm > 12'312'359 || mmddhhmm / 100 % 100 > 23 || mmddhhmm % 100 > 59)
        refuseMinute();
    const int month = int(mmddhhmm / 1'000'000);
    const int day = int(mmddhhmm / 10'000 % 100);
    int year = now.tradingDay.year();
    // On trading day 2024-01-10 the value 12311500 would fall on 2024-12-31, so it is taken as
    // 2023 and becomes 202312311500.
    if (QDate(year, month, day) > now.tradingDay)
        --year;
    if (!QDate(year, month, day).isValid())
        refuseMinute();
    return qint64(year) * 100'000'000 + qint64(mmddhhmm);
}

// Index of the first stamp not before the given one. With endAfter() it turns a range that
// includes both ends into a half-open slice; both need ascending stamps.
std::size_t firstFrom(std::span<const qint64> stamps, qint64 stamp)
{
    return std::size_t(std::lower_bound(stamps.begin(), stamps.end(), stamp) - stamps.begin());
}

std::size_t endAfter(std::span<const qint64> stamps, qint64 stamp)
{
    return std::size_t(std::upper_bound(stamps.begin(), stamps.end(), stamp) - stamps.begin());
}

}  // namespace

// A sequence that is present but empty is refused at once; the other name is not tried after it.
qpl::TDFieldSet codeEntry(const qpl::TDFieldSet& fields)
{
    for (const QString& name : {QStringLiteral("HISDATA_SECUCODESEQ"), QStringLiteral("L2_SECUCODESEQ")}) {
        if (!fields.IsHasField(name))
            continue;
        const qpl::TDSequence codes = fields.GetSequence(name);
        if (codes.Size() == 0)
            refuse(ResultCode::BadRequest, QStringLiteral("%1 names no security").arg(name));
        return codes.GetEntryByIndex(0);
    }
    refuse(ResultCode::BadRequest, QStringLiteral("the request names no security"));
}

Bounds readBounds(const qpl::TDFieldSet& fields, Period period, const MarketMoment& now,
                   const TradingCalendar& calendar)
{
    // The stamps must have the unit of the bars they are compared with: yyyymmddhhmm for
    // five-minute bars, a date stamp for the others.
    const bool minutes = period == Period::FiveMinutes;
    const auto stamp = [&](const QString& name) {
        const std::uint64_t value = fields.GetUInt64(name);
        return minutes ? minuteStamp(value, now) : dateStamp(coveredDate(calendar, value));
    };
    Bounds bounds;
    // A base takes precedence over a range: when this field is present, range fields are not read.
    // For five-minute bars it holds a minute in spite of its name.
    if (fields.IsHasField(QStringLiteral("BaseDate"))) {
        bounds.begin = stamp(QStringLiteral("BaseDate"));
        bounds.count = fields.GetInt32(QStringLiteral("NoOfDays"));
        // Zero has to be refused because Bounds uses it to mark a range. The count is widened from
        // 32 bits, so abs() cannot overflow.
        if (bounds.count == 0 || std::abs(bounds.count) > largestCount)
            refuse(ResultCode::BadRequest, QStringLiteral("%1 is no count of bars").arg(bounds.count));
        return bounds;
    }
    bounds.begin = stamp(minutes ? QStringLiteral("BeginDateTime") : QStringLiteral("BeginDate"));
    bounds.end = stamp(minutes ? QStringLiteral("EndDateTime") : QStringLiteral("EndDate"));
    // Compared after the years are resolved. On 2024-01-10 the minutes 12201000 to 1051500 run
    // from December 2023 to January 2024 and are in order, though the raw numbers are not.
    if (bounds.begin > bounds.end)
        refuse(ResultCode::BadRequest, QStringLiteral("the range begins after it ends"));
    return bounds;
}

Slice Bounds::of(const std::vector<Bar>& bars) const
{
    std::vector<qint64> stamps;
    stamps.reserve(bars.size());
    for (const Bar& bar : bars)
        stamps.push_back(bar.stamp);
    return of(stamps);
}

Slice Bounds::of(std::span<const qint64> stamps) const
{
    // Counting back includes the base bar. If the base is bar 6, last is 7 and a count of -3 gives
    // [4, 7). A base between two bars starts from the earlier one, and a count beyond the oldest
    // bar is cut at 0.
    if (count < 0) {
        const std::size_t last = endAfter(stamps, begin);
        return {last - std::min<std::size_t>(last, std::size_t(-count)), last};
    }
    const std::size_t first = firstFrom(stamps, begin);
    // Counting on includes the base too: bar 6 and a count of 3 give [6, 9), cut at the end of the
    // history.
    if (count > 0)
        return {first, std::min(stamps.size(), first + std::size_t(count))};
    // A range without bars gives an empty slice. The max keeps last from dropping below first for
    // reversed bounds, which readBounds() refuses but a caller could build.
    return {first, std::max(first, endAfter(stamps, end))};
}

AskedDays::AskedDays(const qpl::TDFieldSet& fields, const TradingCalendar& calendar)
{
    if (fields.IsHasField(QStringLiteral("HISDATELIST"))) {
        // The list must end up non-empty, since isList() and contains() tell the two forms apart
        // by that alone.
        const qpl::TDSequence list = fields.GetSequence(QStringLiteral("HISDATELIST"));
        if (list.Size() != 1)
            refuse(ResultCode::BadRequest,
                   QStringLiteral("a date list of %1 dates: its reply carries one day").arg(list.Size()));
        for (const qpl::TDFieldSet& entry : list.entries())
            list_.push_back(coveredDate(calendar, entry.GetUInt32(dateField)));
        return;
    }
    begin_ = coveredDate(calendar, fields.GetUInt32(QStringLiteral("BeginDate")));
    end_ = coveredDate(calendar, fields.GetUInt32(QStringLiteral("EndDate")));
    if (begin_ > end_)
        refuse(ResultCode::BadRequest, QStringLiteral("the range begins after it ends"));
}

bool AskedDays::contains(QDate date) const
{
    if (list_.empty())
        return begin_ <= date && date <= end_;
    return std::find(list_.begin(), list_.end(), date) != list_.end();
}


std::vector<std::uint32_t> messageIds()
{
    std::vector<std::uint32_t> ids;
    for (const Message& message : messages)
        ids.push_back(message.id);
    return ids;
}

Query read(const MarketQuotes& quotes, std::uint32_t messageId, const qpl::TDFieldSet& fields, const MarketMoment& now)
{
    const Market& market = quotes.market();
    const Message& message = messageOf(messageId);
    Query query;
    query.now = now;
    query.period = message.period;
    if (message.period == Period::PastDay) {
        // The days are read before the target because their form tells where the security is
        // named: beside a date list in the request itself, otherwise in its code sequence.
        query.days.emplace(fields, market.calendar());
        query.target = targetOf(quotes, query.days->isList() ? fields : codeEntry(fields));
        if (query.days->isList())
            query.minuteListName = QStringLiteral("HISDATE_MIN_LIST");
        else
            query.minuteListName =
                message.id == ahPastDay ? QStringLiteral("STOCKLIST") : QStringLiteral("HISDATA_MIN_LIST");
        return query;
    }
    // The A+H month roles share their message with A+H five-minute bars and
    // ask by date, not by minute.
    if (message.id == ahMinuteRange && fields.IsHasField(QStringLiteral("BeginDate")))
        query.period = Period::Month;
    query.target = targetOf(quotes, codeEntry(fields));
    // The period must be final by now, as readBounds() chooses between dates and minutes, and
    // between their field names, by it.
    query.bounds = readBounds(fields, query.period, now, market.calendar());
    return query;
}

}  // namespace dataserver::history
