/*
 * Turns a time, real or replayed, into the trading day, phase and minute slot the market shows.
 * replay() checks its input and fixes the starting point; now() takes the time from currentTime()
 * and asks the calendar which day is on show. The clock stores no running state: each call works
 * the time out anew.
 */
#include "DataServer/market/MarketClock.h"

#include "classlib/ChinaClock.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>

namespace dataserver {
namespace {

using std::chrono::milliseconds;

const QTime replayStart(9, 15);
const QTime replayEnd(15, 0);

milliseconds steadyNow()
{
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

MarketClock::MarketClock(const TradingCalendar& calendar) : calendar_(&calendar) {}

MarketClock::MarketClock(const TradingCalendar& calendar, Replay replay)
    : calendar_(&calendar), replay_(std::move(replay))
{
}

std::optional<MarketClock> MarketClock::replay(const TradingCalendar& calendar, const QString& day, int speed,
                                               QString* error, MonotonicSource source)
{
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return refuse(QStringLiteral("the replay day \"%1\" is not a date YYYY-MM-DD").arg(day));
    // Tested before isTradingDay(), so that a day beyond the calendar is refused with the range it
    // covers and not as a day without trading.
    if (!calendar.covers(date))
        return refuse(QStringLiteral("the replay day %1 is outside the calendar (%2 to %3)")
                          .arg(day, calendar.firstCovered().toString(Qt::ISODate),
                               calendar.lastCovered().toString(Qt::ISODate)));
    if (!calendar.isTradingDay(date))
        return refuse(QStringLiteral("the replay day %1 is not a trading day").arg(day));
    if (speed < 1 || speed > fastestReplay)
        return refuse(QStringLiteral("the replay speed must be from 1 to %1").arg(fastestReplay));
    if (!source)
        source = steadyNow;
    // Read before the source is moved into the Replay below, which leaves this variable unfit to
    // call.
    const milliseconds startedAt = source();
    return MarketClock(calendar, Replay{QDateTime(date, replayStart, classlib::chinaZone()), speed,
                                        std::move(source), startedAt});
}

QDateTime MarketClock::currentTime() const
{
    if (!replay_)
        return classlib::chinaNow();
    // Capping the elapsed time first keeps the product far from overflowing.
    const qint64 dayLength = replayStart.msecsTo(replayEnd);
    // A source that steps back counts as no time passed. The day is 20,700,000 ms long, so at the
    // fastest speed the product is at most 2.07 * 10^12. At speed 60 one real minute takes the
    // replay from 09:15 to 10:15.
    const qint64 elapsed = std::clamp<qint64>((replay_->source() - replay_->startedAt).count(), 0, dayLength);
    return replay_->start.addMSecs(std::min(elapsed * replay_->speed, dayLength));
}

MarketMoment MarketClock::now() const
{
    MarketMoment moment;
    moment.time = currentTime();
    const QDate today = moment.time.date();
    if (calendar_->isTradingDay(today)) {
        moment.tradingDay = today;
        moment.phase = sessionPhaseAt(moment.time.time());
        moment.minuteSlot = minuteSlotAt(moment.time.time());
        return moment;
    }
    // The phase stays Closed here, and the last slot makes the day on show stand at its close.
    // Without an earlier trading day both the day and the slot stay empty.
    moment.tradingDay = calendar_->previousTradingDay(today).value_or(QDate());
    if (moment.tradingDay.isValid())
        moment.minuteSlot = minuteSlotCount - 1;
    return moment;
}

QTime minuteReached(const MarketMoment& moment)
{
    if (moment.time.date() != moment.tradingDay)
        return QTime(23, 59, 59);
    const QTime time = moment.time.time();
    if (!moment.minuteSlot)
        return time;
    // In a slot starting at 10:05 a clock at 10:05:20 gives 10:05:59; a clock already past the
    // slot's end keeps its own time.
    return std::max(time, minuteSlotTime(*moment.minuteSlot).addSecs(59));
}

MarketMoment slotMoment(QDate day, int slot)
{
    const QTime time = minuteSlotTime(slot);
    return {QDateTime(day, time), day, sessionPhaseAt(time), slot};
}

}  // namespace dataserver
