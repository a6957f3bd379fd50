#pragma once

#include "dataserver_export.h"

#include "dataserver/market/TradingSession.h"

#include <QDate>
#include <QtGlobal>

#include <array>
#include <optional>

namespace dataserver {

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
// 20 on ChiNext (300, 301) and STAR (688), 5 for names under special treatment
// ("ST", "*ST"), 10 elsewhere; none for an index.
DATASERVER_EXPORT std::optional<int> priceLimitPercent(const Security& security);
// Price steps per yuan: 1000 for funds, 100 for everything else.
DATASERVER_EXPORT int ticksPerYuan(const Security& security);

// One security's trading day: previous close, open, the 242 minute slots and
// the day's high and low. The same security, date and seed always give the
// same path, on every platform: all randomness is integer arithmetic on the
// raw output of one mt19937_64 seeded from the three.
class DATASERVER_EXPORT DayPath {
public:
    static DayPath make(const Security& security, QDate date, quint64 seed);

    bool suspended() const { return suspended_; }
    double previousClose() const { return toYuan(previousClose_); }
    double open() const { return minutes_.front().price; }
    double close() const { return minutes_.back().price; }
    double high() const { return high_; }
    double low() const { return low_; }
    // Empty for a security without a daily limit.
    std::optional<double> limitUp() const;
    std::optional<double> limitDown() const;
    const std::array<MinuteSlot, minuteSlotCount>& minutes() const { return minutes_; }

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
    double high_ = 0;
    double low_ = 0;
    std::array<MinuteSlot, minuteSlotCount> minutes_{};

    friend class DayPathBuilder;
};

}  // namespace dataserver
