#pragma once

#include "dataserver_export.h"

#include "DataServer/market/DayPath.h"

#include <QDate>

#include <optional>
#include <vector>

namespace dataserver {

struct MarketMoment;
struct OtherSecurity;
class TradingCalendar;

// Open, high, low, close, volume and amount of a stretch of minute slots.
struct DATASERVER_EXPORT OtherBar {
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    qint64 volume = 0;
    double amount = 0;
};

// One trading day of an other-market security: the previous close and a
// minute slot (price, cumulative volume and amount) for every minute of its
// trading hours.
class DATASERVER_EXPORT OtherDayPath {
public:
    QDate date() const { return date_; }
    double previousClose() const { return double(previousClose_) / ticksPerUnit_; }
    double tick() const { return 1.0 / ticksPerUnit_; }
    const std::vector<MinuteSlot>& minutes() const { return minutes_; }
    // The first count slots as one bar; count is at least 1 and at most the day's slots.
    OtherBar bar(int count) const { return bar(0, count); }
    OtherBar bar(int first, int count) const;

    bool operator==(const OtherDayPath&) const = default;

private:
    QDate date_;
    int ticksPerUnit_ = 100;
    qint64 previousClose_ = 0;
    std::vector<MinuteSlot> minutes_;

    friend class OtherDayBuilder;
};

// A trading day as it stands at a moment: its path and how many of its
// slots have begun (at least one).
struct DATASERVER_EXPORT ShownDay {
    OtherDayPath path;
    int slotsBegun = 0;
};

// The prices of the other markets, drawn from one seed over the trading days
// of the calendar. A security's closes follow one walk from the first day the
// calendar covers, so each day opens near the close before it; each day's
// minutes wander from its open to its close. The same seed gives the same
// prices on every platform: integer arithmetic on the raw output of
// mt19937_64 engines seeded from the seed, the security, the date and the
// purpose of the draw.
class DATASERVER_EXPORT OtherPrices {
public:
    // The calendar must outlive the prices.
    OtherPrices(quint64 seed, const TradingCalendar& calendar) : seed_(seed), calendar_(calendar) {}

    // The trading days from first to last in order; nothing when either end
    // lies outside the calendar.
    std::optional<std::vector<OtherDayPath>> days(const OtherSecurity& security, QDate first, QDate last) const;
    // Nothing for a day that is no trading day.
    std::optional<OtherDayPath> day(const OtherSecurity& security, QDate date) const;
    // The day the market shows at a moment: the moment's trading day once its
    // first slot has begun, else the trading day before (which a market that
    // trades past midnight may still be in). Nothing outside the calendar.
    std::optional<ShownDay> shownAt(const OtherSecurity& security, const MarketMoment& moment) const;

    quint64 seed() const { return seed_; }
    const TradingCalendar& calendar() const { return calendar_; }

private:
    quint64 seed_;
    const TradingCalendar& calendar_;
};

}  // namespace dataserver
