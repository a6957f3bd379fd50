/*
 * Gives the start-up services their common handling of dates and table requests. readTableRequest
 * first finds the market's trading day, then lets tableUpdateSince choose between the whole table
 * and the changes, and turns a failure of either into a refusal with its own result code.
 */
#include "DataServer/services/StartupTables.h"

#include "DataServer/ResultCode.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"

namespace dataserver::startup {

std::uint32_t dateNumber(QDate date)
{
    // Only years of one to four digits fit the number; 5 March 2024 becomes 20240305.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return 0;
    return std::uint32_t(date.year() * 10000 + date.month() * 100 + date.day());
}

QDate dateOf(std::uint32_t number)
{
    // 20240305 splits into 2024, 3 and 5; 20240230 gives an invalid QDate.
    return QDate(int(number / 10000), int(number / 100 % 100), int(number % 100));
}

std::optional<QDate> tradingDayOf(const MarketMoment& moment, QString* error)
{
    if (moment.tradingDay.isValid())
        return moment.tradingDay;
    if (error)
        *error = QStringLiteral("the market has no trading day at this moment");
    return std::nullopt;
}

std::optional<TableUpdate> tableUpdateSince(std::uint32_t since, const TradingCalendar& calendar, QDate today,
                                            QString* error)
{
    // Must come before dateOf, which would find 0 to be no date.
    if (since == 0)
        return TableUpdate::Full;
    const QDate date = dateOf(since);
    if (!date.isValid()) {
        if (error)
            *error = QStringLiteral("%1 is no date").arg(since);
        return std::nullopt;
    }
    // Both the first covered day and today itself still get changes.
    if (date < calendar.firstCovered() || date > today)
        return TableUpdate::Full;
    return TableUpdate::Changes;
}

TableRequest readTableRequest(const qpl::TDFieldSet& request, const MarketMoment& now, const TradingCalendar& calendar)
{
    // Read only so that a request without the field fails; its value is not used.
    request.GetUInt32(QStringLiteral("StartTime"));
    TableRequest table;
    table.since = request.GetUInt32(QStringLiteral("LastUpdateTime"));
    QString error;
    const std::optional<QDate> today = tradingDayOf(now, &error);
    // The lines after each refusal read the optional, so they count on refuse not returning.
    if (!today)
        refuse(ResultCode::NoTradingDay, error);
    table.today = *today;
    const std::optional<TableUpdate> update = tableUpdateSince(table.since, calendar, table.today, &error);
    if (!update)
        refuse(ResultCode::BadRequest, error);
    table.update = *update;
    return table;
}

qpl::TDFieldSet securityEntry(const QString& code, int marketType)
{
    qpl::TDFieldSet entry;
    entry.AddAscii(QStringLiteral("CodeNum"), code);
    entry.AddUInt32(QStringLiteral("MarketType"), market_type::toServer(marketType));
    return entry;
}

}  // namespace dataserver::startup
