#include "DataServer/services/PreviousCloseService.h"

#include "DataServer/ResultCode.h"
#include "DataServer/ServerLog.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace dataserver {
namespace {

// A security's previous close on a day and its average daily volume over the
// trading days before (fewer near the start of the calendar), from one walk
// of its history.
struct Standing {
    double previousClose = 0;
    double averageVolume = 0;
};

Standing standingOf(const Security& security, QDate day, const Market& market)
{
    constexpr int kept = PreviousCloseService::AveragedDays;
    std::array<qint64, kept> volumes{};
    int walked = 0;
    DayWalk walk(security, market.calendar(), market.seed());
    while (walk.advance(day.addDays(-1)))
        volumes[std::size_t(walked++ % kept)] = walk.day().volume;
    const int averaged = std::min(walked, kept);
    const qint64 total = std::accumulate(volumes.begin(), volumes.end(), qint64(0));
    const qint64 previousClose = walk.advance(day) && walk.day().date == day ? walk.day().previousClose : walk.lastClose();
    return {double(previousClose) / ticksPerYuan(security), averaged > 0 ? double(total) / averaged : 0};
}

}  // namespace

PreviousCloseService::PreviousCloseService(const Market& market) : market_(market)
{
    workers_.setMaxThreadCount(1);
}

PreviousCloseService::~PreviousCloseService()
{
    workers_.clear();
}

qpl::TDFieldSet PreviousCloseService::handle(Session&, Request& request)
{
    QString error;
    const std::optional<QDate> day = startup::tradingDayOf(market_.clock().now(), &error);
    if (!day)
        refuse(ResultCode::NoTradingDay, error);
    workers_.start([this, day = *day, send = request.defer()] {
        QString failure;
        send(answerOf([&] { return replies_.get(day, [&] { return reply(market_, day); }); }, &failure));
        if (!failure.isEmpty())
            qCWarning(serverLog) << "cannot make the previous closes:" << failure;
    });
    return {};
}

qpl::TDFieldSet PreviousCloseService::reply(const Market& market, QDate day)
{
    qpl::TDSequence list;
    for (const Security& security : market.universe().securities()) {
        const Standing standing = standingOf(security, day, market);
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
