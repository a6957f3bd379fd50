#pragma once

#include "dataserver_export.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace dataserver {

struct MarketMoment;
class TradingCalendar;

// What the start-up services share: dates as the wire
// writes them, how a table reply brings a client's copy up to date, and the
// fields that name a security.
namespace startup {

constexpr QLatin1StringView Service("SECUCODELIST_DIST");

// yyyymmdd; 0 for an invalid date.
DATASERVER_EXPORT std::uint32_t dateNumber(QDate date);
// The date of a yyyymmdd number; invalid when it names none.
DATASERVER_EXPORT QDate dateOf(std::uint32_t number);

// The trading day the market shows at the moment; nothing, with the reason in
// error, outside the calendar.
DATASERVER_EXPORT std::optional<QDate> tradingDayOf(const MarketMoment& moment, QString* error);

// The "updateFlag" of a table reply.
enum class TableUpdate : std::uint32_t { Full = 1, Changes = 2 };
// The "UpType" of a table entry.
enum class EntryUpdate : std::uint32_t { Add = 1, Delete = 2, Change = 3 };

// For a client whose tables date from since (yyyymmdd, 0 for none): the whole
// table when it has none, or when its tables are older than the market's
// history or newer than today (they came from another market, or from a
// clock ahead of the market's); otherwise the changes since. Nothing, with the
// reason in error, for a number that is no date.
DATASERVER_EXPORT std::optional<TableUpdate> tableUpdateSince(std::uint32_t since, const TradingCalendar& calendar,
                                                               QDate today, QString* error);

// A table request: "StartTime" and "LastUpdateTime", both UInt32 yyyymmdd
// (the date of the client's tables, 0 for none; the second one counts).
struct TableRequest {
    QDate today;  // the market's trading day
    std::uint32_t since = 0;
    TableUpdate update = TableUpdate::Full;
};
// The request read at the moment now; refuses a date tableUpdateSince
// refuses and a moment without a trading day. Throws qpl::FieldError for a
// field missing or of another type.
DATASERVER_EXPORT TableRequest readTableRequest(const qpl::TDFieldSet& request, const MarketMoment& now,
                                                const TradingCalendar& calendar);

// An entry naming a security: "CodeNum" (ASCII, six digits), "MarketType"
// (UInt32, the server market type of the internal one).
DATASERVER_EXPORT qpl::TDFieldSet securityEntry(const QString& code, int marketType);

}  // namespace startup
}  // namespace dataserver
