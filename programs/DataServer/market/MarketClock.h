#pragma once

#include "dataserver_export.h"
#include "DataServer/market/TradingSession.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace dataserver {

class TradingCalendar;

// What the market looks like at one moment.
struct MarketMoment {
    QDateTime time;                  // China time
    QDate tradingDay;                // the day on show: the last trading day on a day
                                     // without trading; invalid outside the calendar
    SessionPhase phase = SessionPhase::Closed;
    std::optional<int> minuteSlot;   // of tradingDay, see minuteSlotAt
};

// How far the deals of the moment's trading day show: to the end of the
// minute the clock is in, as a minute shows whole from the moment the clock
// reaches it (its volume and amount count in the quotes from then on); the
// moment itself before the open; the day's last second once the day is over.
DATASERVER_EXPORT QTime minuteReached(const MarketMoment& moment);

// The moment a minute slot of a day starts, in that slot.
DATASERVER_EXPORT MarketMoment slotMoment(QDate day, int slot);

// The market's time. By default it is China time now (classlib::chinaNow); a
// replay runs one trading day from its call auction at a multiple of real
// speed, paced by a monotonic time source, and stays at that day's close once
// it gets there.
class DATASERVER_EXPORT MarketClock {
public:
    using MonotonicSource = std::function<std::chrono::milliseconds()>;

    static constexpr int fastestReplay = 100000;

    // The calendar must outlive the clock.
    explicit MarketClock(const TradingCalendar& calendar);
    // A replay of the trading day given as YYYY-MM-DD at speed 1..fastestReplay;
    // refused, saying why, for any other day or speed. Without a source it uses
    // the system's steady clock.
    static std::optional<MarketClock> replay(const TradingCalendar& calendar, const QString& day, int speed,
                                             QString* error, MonotonicSource source = {});

    MarketMoment now() const;
    const TradingCalendar& calendar() const { return *calendar_; }

private:
    struct Replay {
        QDateTime start;
        int speed = 1;
        MonotonicSource source;
        std::chrono::milliseconds startedAt{0};
    };

    MarketClock(const TradingCalendar& calendar, Replay replay);

    QDateTime currentTime() const;

    const TradingCalendar* calendar_;
    std::optional<Replay> replay_;
};

}  // namespace dataserver
