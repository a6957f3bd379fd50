/*
 * Answers a request for the server's time with the market clock's current moment packed into one
 * number, and reads nothing from the session or request.
 */
#include "DataServer/services/ServerTimeService.h"

#include "DataServer/market/MarketClock.h"

#include <cstdint>

namespace dataserver {
namespace {

// The moment's digits as a number: yyyymmddhhnnss.
std::uint64_t dateTimeStamp(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // Widening the year first makes the sum 64-bit, which the shift by six digits below needs.
    const std::uint64_t day = static_cast<std::uint64_t>(date.year()) * 10000 + date.month() * 100 + date.day();
    return day * 1000000 + static_cast<std::uint64_t>(clock.hour() * 10000 + clock.minute() * 100 + clock.second());
}

}  // namespace

qpl::TDFieldSet ServerTimeService::handle(Session&, Request&) const
{
    qpl::TDFieldSet reply;
    reply.AddUInt32(QStringLiteral("ErrCode"), 0);
    reply.AddUInt64(QStringLiteral("ServerDateTimeStamp"), dateTimeStamp(clock_.now().time));
    return reply;
}

}  // namespace dataserver
