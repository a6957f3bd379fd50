#pragma once

#include "dataserver_export.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketClock.h"

#include <QDate>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace dataserver {

struct IndexDay;
class MembersScale;
struct Security;
class TradingCalendar;

// A bar as the history replies carry it: prices in yuan, volume in shares,
// amount in yuan. The stamp orders bars: yyyymmdd for days, weeks and months,
// yyyymmddhhmm for minute bars (dated by the minute that ends them).
struct DATASERVER_EXPORT Bar {
    qint64 stamp = 0;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double volume = 0;
    double amount = 0;

    // The date the wire carries: yyyymmdd, or mmdd × 10000 + hhmm for minute bars.
    quint32 wireDate() const { return quint32(stamp % 100'000'000); }
    bool operator==(const Bar&) const = default;
};

// yyyymmdd of a date.
DATASERVER_EXPORT qint64 dateStamp(QDate date);

// An index's day as minute slots: its level, volume and amount.
DATASERVER_EXPORT std::array<MinuteSlot, minuteSlotCount> indexMinutes(const IndexDay& day);
// Day bars gathered into weeks and months, dated by the last trading day of
// the ISO week or the calendar month, or today for the running one.
DATASERVER_EXPORT std::vector<Bar> weekBars(const std::vector<Bar>& days, const TradingCalendar& calendar, QDate today);
DATASERVER_EXPORT std::vector<Bar> monthBars(const std::vector<Bar>& days, const TradingCalendar& calendar,
                                             QDate today);

// A security's history as it stands at one moment of the market: ten years
// of days up to the moment's trading day, whose bar is its minute path up to
// the moment's minute (none before the open), the weeks and months they make,
// five-minute bars of the last weeks and the minute paths of the last days.
// Suspended days have no bars.
class DATASERVER_EXPORT SecurityHistory {
public:
    static constexpr int pastDayCount = 10;
    // Traded days before today with five-minute bars, 48 a day: over 2,000 bars.
    static constexpr int fiveMinuteDayCount = 42;

    // The security, the calendar and the members must outlive the history.
    // An index's today comes from its members (indexToday, the day its
    // snapshots show) rather than from its own walk; its other days are walked
    // on the size of its members (indexMembers), their amounts worth what the
    // members' shares are, so that all its days are of one size.
    SecurityHistory(const Security& security, quint64 seed, const TradingCalendar& calendar, const MarketMoment& now,
                    const IndexDay* indexToday = nullptr, const MembersScale* indexMembers = nullptr);

    // Oldest first.
    std::vector<Bar> days() const;
    // Dated by the last trading day of the ISO week, of the calendar month
    // (or the moment's day, for the running one).
    std::vector<Bar> weeks() const;
    std::vector<Bar> months() const;
    std::vector<Bar> fiveMinutes() const;

    // The last pastDayCount trading days before the moment's, oldest first.
    std::vector<QDate> pastDays() const;
    // The minute path of one of pastDays(); nothing for another date.
    std::optional<DayPath> pastDay(QDate date) const;

private:
    std::array<MinuteSlot, minuteSlotCount> minutesOf(const DayBar& day) const;
    Bar dayBar(const DayBar& day) const;
    // Yuan per price unit traded on a day of the walk: 1 for a security, the
    // members' yuan per point for an index.
    double yuanPerPriceUnit(QDate day) const;
    // The day's minutes that have traded at the moment: none before the open
    // or on a suspended day, the whole day on a past one.
    int tradedSlots(const DayBar& day) const;
    void appendFiveMinutes(const DayBar& day, std::vector<Bar>& bars) const;

    const Security& security_;
    quint64 seed_;
    const TradingCalendar& calendar_;
    MarketMoment now_;
    // An index's members: the size of its walk and what it trades is worth.
    const MembersScale* indexMembers_;
    DayHistory history_;
    std::optional<std::array<MinuteSlot, minuteSlotCount>> todayMinutes_;
};

}  // namespace dataserver
