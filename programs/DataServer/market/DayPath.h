#pragma once

#include "dataserver_export.h"

#include "DataServer/market/TradingSession.h"

#include <QDate>
#include <QtGlobal>

#include <array>
#include <optional>

namespace dataserver {

struct DayBar;
struct Security;

// The state of a security at the end of one minute slot; volume (shares or
// units) and amount (yuan) count from the start of the day.
struct DATASERVER_EXPORT MinuteSlot {
    double price = 0;
    qint64 volume = 0;
    double amount = 0;
    bool operator==(const MinuteSlot&) const = default;
};

// How far a security may move from the previous close in one day, in percent:
// 20 on ChiNext (300, 301) and STAR (688) whatever the name, 5 for other names
// under special treatment ("ST", "*ST"), 10 elsewhere; none for an index or a
// Hong Kong share.
DATASERVER_EXPORT std::optional<int> priceLimitPercent(const Security& security);
// Price steps per yuan: 1000 for funds, 100 for everything else.
DATASERVER_EXPORT int ticksPerYuan(const Security& security);

// One security's trading day: previous close, open, the 242 minute slots and
// the day's high and low. The path follows the day's bar of the security's
// history (DayHistory): its previous close is the history's (the ex-rights
// reference on an event day), and its minutes open at the bar's open, touch
// its high and low, close at its close and end with its volume and amount.
// The same security, date and seed always give the same path, on every
// platform: all randomness is integer arithmetic on the raw output of
// mt19937_64 engines seeded from the three.
class DATASERVER_EXPORT DayPath {
public:
    // A day without trading (not a trading day, outside the calendar) is flat
    // at the last close without trades and counts as suspended.
    static DayPath make(const Security& security, QDate date, quint64 seed);
    // The path of a bar of the security's history, without walking to it again.
    static DayPath make(const Security& security, const DayBar& bar, quint64 seed);

    bool suspended() const { return suspended_; }
    double previousClose() const { return toYuan(previousClose_); }
    double open() const { return toYuan(open_); }
    double close() const { return toYuan(close_); }
    double high() const { return toYuan(high_); }
    double low() const { return toYuan(low_); }
    // Empty for a security without a daily limit.
    std::optional<double> limitUp() const;
    std::optional<double> limitDown() const;
    const std::array<MinuteSlot, minuteSlotCount>& minutes() const& { return minutes_; }
    // Taken out of a path made for them alone.
    std::array<MinuteSlot, minuteSlotCount> minutes() && { return minutes_; }

    bool operator==(const DayPath&) const = default;

private:
    DayPath() = default;
    double toYuan(qint64 ticks) const { return double(ticks) / ticksPerYuan_; }

    int ticksPerYuan_ = 100;
    bool suspended_ = false;
    bool limited_ = false;
    qint64 previousClose_ = 0;
    qint64 limitUp_ = 0;
    qint64 limitDown_ = 0;
    qint64 open_ = 0;
    qint64 high_ = 0;
    qint64 low_ = 0;
    qint64 close_ = 0;
    std::array<MinuteSlot, minuteSlotCount> minutes_{};

    friend class DayPathBuilder;
};

}  // namespace dataserver
