/*
 * Makes the figures securities start a trading day with, and sends them. The handler settles the
 * day on the calling thread, defers the reply and queues the rest on a one-thread pool. There
 * table() fetches the day's table, filled by makeTable() with one history walk per security, and
 * reply() turns it into fields.
 */
#include "DataServer/services/PreviousCloseService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/ServerLog.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace dataserver {
namespace {

// A security's previous close on a day and its average daily volume over the
// trading days before (fewer near the start of the calendar), from one walk
// of its history; an index's on the size of its members, as its history's.
PreviousClose standingOf(const Security& security, QDate day, const MarketQuotes& quotes)
{
    const Market& market = quotes.market();
    const std::shared_ptr<const MembersScale> members =
        market_type::isIndex(security.marketType) ? quotes.membersScale(security) : nullptr;
    constexpr int kept = PreviousCloseService::AveragedDays;
    std::array<qint64, kept> volumes{};
    int walked = 0;
    DayWalk walk(security, market.calendar(), market.seed(), members.get());
    // The walk ends the day before the asked one, and the modulus makes the array a ring of the
    // latest volumes. With a window of 5 and 7 days walked, days 6 and 7 overwrite slots 0 and 1,
    // which leaves days 3 to 7.
    while (walk.advance(day.addDays(-1)))
        volumes[std::size_t(walked++ % kept)] = walk.day().volume;
    // After only 3 days the unused slots are still zero, so the sum holds and is divided by 3.
    // With no day walked the average is 0.
    const int averaged = std::min(walked, kept);
    const qint64 total = std::accumulate(volumes.begin(), volumes.end(), qint64(0));
    // One more step of the same walk reaches the day itself. If there is no such step, or it lands
    // on another date, the last close walked stands in.
    const qint64 previousClose = walk.advance(day) && walk.day().date == day ? walk.day().previousClose : walk.lastClose();
    const double averageVolume = averaged > 0 ? double(total) / averaged : 0;
    // Closes are whole ticks: at 100 ticks per yuan, 1234 becomes 12.34.
    return {&security, double(previousClose) / ticksPerYuan(security), averageVolume};
}

}  // namespace

PreviousCloseService::PreviousCloseService(const MarketQuotes& quotes) : quotes_(quotes)
{
    // With one thread, requests that arrive while a table is being made queue behind it and then
    // find it kept.
    workers_.setMaxThreadCount(1);
}

PreviousCloseService::~PreviousCloseService()
{
    // Drops what is queued, not the task already running.
    workers_.clear();
}

qpl::TDFieldSet PreviousCloseService::handle(Session&, Request& request)
{
    QString error;
    const std::optional<QDate> day = startup::tradingDayOf(quotes_.market().clock().now(), &error);
    if (!day)
        refuse(ResultCode::NoTradingDay, error);
    workers_.start([this, day = *day, send = request.defer()] {
        QString failure;
        send(answerOf([&] { return reply(*table(day)); }, &failure));
        if (!failure.isEmpty())
            qCWarning(serverLog) << "cannot make the previous closes:" << failure;
    });
    // The empty set is not the answer: the worker sends that through the deferred reply.
    return {};
}

std::shared_ptr<const PreviousCloseTable> PreviousCloseService::table(QDate day) const
{
    return tables_.get(day, [&] { return std::make_shared<const PreviousCloseTable>(makeTable(quotes_, day)); });
}

PreviousCloseTable PreviousCloseService::makeTable(const MarketQuotes& quotes, QDate day)
{
    // Rows point at their securities instead of copying them, so a table must not outlive the
    // quotes and their market.
    PreviousCloseTable table;
    for (const Security& security : quotes.market().universe().securities())
        table.push_back(standingOf(security, day, quotes));
    for (const Security& index : quotes.indexMembers().boardIndexes())
        table.push_back(standingOf(index, day, quotes));
    return table;
}

qpl::TDFieldSet PreviousCloseService::reply(const PreviousCloseTable& table)
{
    qpl::TDSequence list;
    for (const PreviousClose& standing : table) {
        const Security& security = *standing.security;
        qpl::TDFieldSet entry = startup::securityEntry(security.code, security.marketType);
        entry.AddDecimal(QStringLiteral("LAST5AV"), standing.averageVolume);
        entry.AddDecimal(QStringLiteral("PREVCLOSE"), standing.previousClose);
        entry.AddAscii(QStringLiteral("Circulation"), QByteArray::number(security.circulatingShares));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    fields.AddSequence(QStringLiteral("UpCodeList"), list);
    return fields;
}

}  // namespace dataserver
