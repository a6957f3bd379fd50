#pragma once

#include "dataserver_export.h"

#include "DataServer/market/ExRights.h"
#include "DataServer/market/SeededDraws.h"

#include <QDate>
#include <QHash>

#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace dataserver {

class MembersScale;
struct Security;
class TradingCalendar;

// One trading day of a security, unadjusted. Prices are in price steps of the
// security (ticksPerYuan), the amount in price steps times shares. The
// previous close is the price the day's change and limits are measured from:
// the last close, or on an ex-rights day its reference price. A suspended day
// has no trades and stays at the previous close.
struct DATASERVER_EXPORT DayBar {
    QDate date;
    qint64 previousClose = 0;
    qint64 open = 0;
    qint64 high = 0;
    qint64 low = 0;
    qint64 close = 0;
    qint64 volume = 0;
    qint64 amount = 0;
    bool suspended = false;

    bool operator==(const DayBar&) const = default;
};

// The price limits of a day, in price steps: the limit percent (see
// priceLimitPercent) of the previous close, rounded half up, the lower at least
// one step; empty without a limit percent.
struct PriceLimits {
    qint64 up = 0;
    qint64 down = 0;
};
DATASERVER_EXPORT std::optional<PriceLimits> priceLimits(std::optional<int> percent, qint64 previousClose);

// Walks a security's trading days in order from the first day the calendar
// covers, drawing each day's bar from the one before with one engine per
// security: a bounded walk around a level (which ex-rights events rescale),
// within the daily limits, with now and then a suspended day.
class DATASERVER_EXPORT DayWalk {
public:
    // The security and the calendar must outlive the walk. An index trades
    // on its members' circulation when given, else on a nominal one.
    DayWalk(const Security& security, const TradingCalendar& calendar, quint64 seed,
            const MembersScale* members = nullptr);

    // Walks on to the next trading day; false, staying, when that would pass
    // last or the calendar's end.
    bool advance(QDate last);
    // The bar of the day walked to; empty (dated nowhere) before the first.
    const DayBar& day() const { return day_; }
    // The close the walk stands at: before the first day, the start price.
    qint64 lastClose() const { return close_; }

private:
    void trade();
    qint64 dailyMove(qint64 reference);
    qint64 news();
    qint64 perLevel();
    qint64 lots(qint64 movePerMille);

    const Security& security_;
    std::optional<int> limitPercent_;
    std::span<const QDate> days_;
    std::size_t position_ = 0;
    std::vector<ExRightsEvent> events_;
    std::size_t nextEvent_ = 0;
    SeededDraws draws_;
    qint64 level_;
    qint64 perLevelOf_ = 0;
    qint64 perLevel_ = 0;
    qint64 circulation_;
    qint64 close_;
    qint64 span_;
    DayBar day_;
};

// Which of dates (rising) the security was suspended on: one walk up to the
// last of them, keeping nothing of it (a ten-year walk costs about a tenth of
// a millisecond). A date that is no trading day of the calendar counts as
// suspended, as its day path does.
DATASERVER_EXPORT std::vector<bool> suspendedOn(const Security& security, std::span<const QDate> dates, quint64 seed,
                                                const TradingCalendar& calendar);

// suspendedOn, each security's days kept once walked, for those asked about
// again and again (the last days up to the day on show): a security is walked
// again only for a day it was not asked about yet. Holds at most keptDays
// security days, then starts afresh. Safe to use from any thread.
class DATASERVER_EXPORT SuspendedDays {
public:
    static constexpr qsizetype keptDays = 100'000;

    // The calendar must outlive the days.
    SuspendedDays(quint64 seed, const TradingCalendar& calendar) : seed_(seed), calendar_(calendar) {}

    std::vector<bool> of(const Security& security, std::span<const QDate> dates) const;

private:
    quint64 seed_;
    const TradingCalendar& calendar_;
    mutable std::mutex mutex_;
    mutable QHash<std::pair<qint32, qint64>, bool> kept_;  // by code number and Julian day
};

// A security's days from the first the calendar covers up to a last one,
// suspended days included; drawn when made, kept by nobody else.
class DATASERVER_EXPORT DayHistory {
public:
    // Empty when last is before the calendar's first trading day. An index's
    // members, when given, set the size of its volume (see DayWalk).
    static DayHistory make(const Security& security, QDate last, quint64 seed, const TradingCalendar& calendar,
                           const MembersScale* members = nullptr);

    const std::vector<DayBar>& days() const& { return days_; }
    // Taken out of a history made for them alone.
    std::vector<DayBar> days() && { return std::move(days_); }
    // The close before the first day, or after the last one when there are days.
    qint64 lastClose() const { return lastClose_; }

private:
    std::vector<DayBar> days_;
    qint64 lastClose_ = 0;
};

}  // namespace dataserver
