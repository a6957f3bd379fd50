#pragma once

#include "DataServer/ResultCode.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/SecurityHistory.h"
#include "DataServer/market/Universe.h"

#include "qpl/FieldSet.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A history request as the history service reads it: which bars or past days
// of which security, checked on the server's thread before a worker draws them.
namespace dataserver {

class Market;
class MarketQuotes;
struct OtherSecurity;

namespace history {

enum class Period { Day, Week, Month, FiveMinutes, PastDay };

// The security a request names, with the market type and code as it named them:
// a security of the universe, or for an A+H request the Hong Kong share.
struct Target {
    Security security;
    const OtherSecurity* hongKong = nullptr;
    std::uint32_t serverType = 0;
    QString code;
};

// The bars [first, last) of a history.
struct Slice {
    std::size_t first = 0;
    std::size_t last = 0;
};

// Which bars a request asks for: a range of stamps, or a count of bars back
// from a base stamp (negative) or on from it (positive).
struct Bounds {
    qint64 begin = 0;  // or the base
    qint64 end = 0;
    std::int64_t count = 0;  // 0 for a range

    Slice of(const std::vector<Bar>& bars) const;
    // The same over the stamps of the bars, in order.
    Slice of(std::span<const qint64> stamps) const;
};

// The dates a past-day request asks for: a range, or a list of one date (its
// reply names one "Date").
class AskedDays {
public:
    AskedDays(const qpl::TDFieldSet& fields, const TradingCalendar& calendar);
    bool contains(QDate date) const;
    bool isList() const { return !list_.empty(); }

private:
    std::vector<QDate> list_;
    QDate begin_;
    QDate end_;
};

struct Query {
    Target target;
    MarketMoment now;
    Period period = Period::Day;
    std::optional<Bounds> bounds;   // for bars
    std::optional<AskedDays> days;  // for past days
    QString minuteListName;         // of a past day's minutes
};

// The history messages, by id.
std::vector<std::uint32_t> messageIds();

// The first security of a request's code sequence ("HISDATA_SECUCODESEQ" or
// "L2_SECUCODESEQ"); refuses a request that names none.
qpl::TDFieldSet codeEntry(const qpl::TDFieldSet& fields);
// The bars a request of the period asks for, by range or by count; refuses
// dates outside the calendar, a reversed range and counts of none or beyond
// any history.
Bounds readBounds(const qpl::TDFieldSet& fields, Period period, const MarketMoment& now,
                  const TradingCalendar& calendar);

// Refuses a request the market cannot answer (refuse()), and throws qpl::FieldError
// for one that lacks a field or has one of the wrong type.
Query read(const MarketQuotes& quotes, std::uint32_t messageId, const qpl::TDFieldSet& fields,
           const MarketMoment& now);

}  // namespace history
}  // namespace dataserver
