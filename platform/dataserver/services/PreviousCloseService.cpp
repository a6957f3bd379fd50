#include "dataserver/services/PreviousCloseService.h"

#include "dataserver/ResultCode.h"
#include "dataserver/ServerLog.h"
#include "dataserver/market/DayPath.h"
#include "dataserver/market/Market.h"
#include "dataserver/market/MarketClock.h"
#include "dataserver/market/TradingCalendar.h"

#include <vector>

namespace dataserver {
namespace {

// The trading days before day whose volumes make the average: fewer near the
// start of the calendar.
std::vector<QDate> averagedDays(const TradingCalendar& calendar, QDate day)
{
    std::vector<QDate> days;
    for (int back = 1; back <= PreviousCloseService::AveragedDays; ++back) {
        if (const std::optional<QDate> earlier = calendar.tradingDayBefore(day, back))
            days.push_back(*earlier);
    }
    return days;
}

double averageVolume(const Security& security, const std::vector<QDate>& days, quint64 seed)
{
    if (days.empty())
        return 0;
    qint64 total = 0;
    for (const QDate& day : days)
        total += DayPath::make(security, day, seed).minutes().back().volume;
    return double(total) / double(days.size());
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
        return errorReply(ResultCode::NoTradingDay, error);
    workers_.start([this, day = *day, send = request.defer()] {
        try {
            send(replies_.get(day, [&] { return reply(market_, day); }));
        } catch (const std::exception& e) {
            qCWarning(serverLog) << "cannot make the previous closes:" << e.what();
            send(errorReply(ResultCode::ServerError, QString::fromUtf8(e.what())));
        }
    });
    return {};
}

qpl::TDFieldSet PreviousCloseService::reply(const Market& market, QDate day)
{
    const std::vector<QDate> days = averagedDays(market.calendar(), day);
    qpl::TDSequence list;
    for (const Security& security : market.universe().securities()) {
        qpl::TDFieldSet entry = startup::securityEntry(security.code, security.marketType);
        entry.AddDecimal(QStringLiteral("LAST5AV"), averageVolume(security, days, market.seed()));
        entry.AddDecimal(QStringLiteral("PREVCLOSE"), DayPath::make(security, day, market.seed()).previousClose());
        entry.AddAscii(QStringLiteral("Circulation"), QByteArray::number(security.circulatingShares));
        list.AddEntry(entry);
    }
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ErrCode"), 0);
    fields.AddSequence(QStringLiteral("UpCodeList"), list);
    return fields;
}

}  // namespace dataserver
