#include "DataServer/market/DayPath.h"

#include "DataServer/market/DayHistory.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include <algorithm>

namespace dataserver {

namespace {

bool isFund(int marketType)
{
    return marketType == 2 || marketType == 12;
}

bool isGrowthBoard(const Security& security)
{
    const QString& code = security.code;
    if (security.marketType == 0)
        return code.startsWith(QLatin1String("300")) || code.startsWith(QLatin1String("301"));
    return security.marketType == 10 && code.startsWith(QLatin1String("688"));
}

// A point the minute prices must pass: the open, the high, the low, the close.
struct FixedPoint {
    int slot;
    qint64 price;
};

// Prices between fixed points are kept in thousandths of a price step.
constexpr qint64 fine = 1000;

}  // namespace

std::optional<int> priceLimitPercent(const Security& security)
{
    if (market_type::isIndex(security.marketType) || security.marketType >= 30)
        return std::nullopt;
    // ChiNext and STAR keep their 20 % for names under special treatment too.
    if (isGrowthBoard(security))
        return 20;
    if (security.riskWarned())
        return 5;
    return 10;
}

int ticksPerYuan(const Security& security)
{
    return isFund(security.marketType) ? 1000 : 100;
}

std::optional<double> DayPath::limitUp() const
{
    return limited_ ? std::optional(toYuan(limitUp_)) : std::nullopt;
}

std::optional<double> DayPath::limitDown() const
{
    return limited_ ? std::optional(toYuan(limitDown_)) : std::nullopt;
}

// Draws one day's minutes between the fixed points of its bar, in a fixed
// order of draws; every price is kept in whole price steps and only turned
// into yuan when stored.
class DayPathBuilder {
public:
    DayPathBuilder(const Security& security, const DayBar& bar, quint64 seed)
        : security_(security),
          bar_(bar),
          draws_(drawSeed(seed, DrawPurpose::DayPath, security.codeNumber(), bar.date.toJulianDay()))
    {
    }

    DayPath build()
    {
        path_.ticksPerYuan_ = ticksPerYuan(security_);
        path_.previousClose_ = bar_.previousClose;
        const std::optional<PriceLimits> limits = priceLimits(priceLimitPercent(security_), bar_.previousClose);
        path_.limited_ = limits.has_value();
        if (limits) {
            path_.limitUp_ = limits->up;
            path_.limitDown_ = limits->down;
        }
        path_.suspended_ = bar_.suspended;
        path_.open_ = bar_.open;
        path_.high_ = bar_.high;
        path_.low_ = bar_.low;
        path_.close_ = bar_.close;
        if (bar_.suspended) {
            path_.minutes_.fill(MinuteSlot{path_.toYuan(bar_.previousClose), 0, 0});
            return path_;
        }
        walkPrices();
        fillVolumeAndAmount();
        return path_;
    }

private:
    // The high and the low fall on minutes of their own inside the day.
    void walkPrices()
    {
        const int highSlot = int(1 + draws_.below(minuteSlotCount - 2));
        int lowSlot = int(1 + draws_.below(minuteSlotCount - 3));
        if (lowSlot >= highSlot)
            ++lowSlot;
        std::array<FixedPoint, 4> points{FixedPoint{0, bar_.open}, FixedPoint{highSlot, bar_.high},
                                         FixedPoint{lowSlot, bar_.low}, FixedPoint{minuteSlotCount - 1, bar_.close}};
        std::sort(points.begin(), points.end(), [](const FixedPoint& a, const FixedPoint& b) { return a.slot < b.slot; });
        prices_[0] = bar_.open;
        for (std::size_t i = 1; i < points.size(); ++i)
            bridge(points[i - 1], points[i]);
    }

    // A random walk from one fixed point to the next: the walk's drift is
    // taken out so that it ends on the point, and it stays within the day's
    // high and low.
    void bridge(FixedPoint from, FixedPoint to)
    {
        const qint64 steps = to.slot - from.slot;
        const qint64 span = std::max<qint64>(1, (bar_.high - bar_.low) * fine / 40);
        std::array<qint64, minuteSlotCount> walk{};
        for (qint64 k = 1; k <= steps; ++k)
            walk[k] = walk[k - 1] + draws_.step(span);
        for (qint64 k = 1; k < steps; ++k) {
            const qint64 line = from.price * fine + (to.price - from.price) * fine * k / steps;
            const qint64 level = std::clamp(line + walk[k] - walk[steps] * k / steps, bar_.low * fine, bar_.high * fine);
            prices_[from.slot + k] = (level + fine / 2) / fine;
        }
        prices_[to.slot] = to.price;
    }

    // The bar's volume spread over the minutes, busier after the open and
    // before the close, in lots of 100; the amount is what the minutes' prices
    // give, and what they leave of the bar's amount is shared out over them.
    void fillVolumeAndAmount()
    {
        std::array<qint64, minuteSlotCount> weights{};
        qint64 totalWeight = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            const int fromEdge = std::min(slot, minuteSlotCount - 1 - slot);
            totalWeight += (fromEdge < 15 ? 3 : 1) * (20 + draws_.below(161));
            weights[slot] = totalWeight;
        }
        const qint64 dayLots = bar_.volume / 100;
        std::array<qint64, minuteSlotCount> lots{};
        qint64 lotsBefore = 0;
        qint64 turnover = 0;  // in price steps times lots
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            const qint64 lotsNow = dayLots * weights[slot] / totalWeight;
            lots[slot] = lotsNow - lotsBefore;
            lotsBefore = lotsNow;
            turnover += lots[slot] * prices_[slot];
        }
        const std::array<qint64, minuteSlotCount> extra = shareOut(lots, bar_.amount / 100 - turnover);
        qint64 volume = 0;
        qint64 amount = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            volume += lots[slot] * 100;
            amount += (lots[slot] * prices_[slot] + extra[slot]) * 100;
            path_.minutes_[slot] = MinuteSlot{path_.toYuan(prices_[slot]), volume, path_.toYuan(amount)};
        }
    }

    // Shares an amount (in price steps times lots) that the minutes' prices do
    // not give out over the minutes, as if all lots of a minute but one had
    // traded further towards the day's high (or low), not beyond it: each
    // minute takes its part of what it has room for, the first ones the rest.
    std::array<qint64, minuteSlotCount> shareOut(const std::array<qint64, minuteSlotCount>& lots, qint64 excess) const
    {
        std::array<qint64, minuteSlotCount> room{};
        qint64 totalRoom = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            const qint64 steps = excess > 0 ? bar_.high - prices_[slot] : prices_[slot] - bar_.low;
            room[slot] = std::max<qint64>(0, lots[slot] - 1) * steps;
            totalRoom += room[slot];
        }
        const qint64 sign = excess < 0 ? -1 : 1;
        qint64 wanted = excess * sign;
        std::array<qint64, minuteSlotCount> extra{};
        if (wanted == 0)
            return extra;
        const double perRoom = totalRoom > 0 ? std::min(1.0, double(wanted) / double(totalRoom)) : 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            extra[slot] = std::min(room[slot], qint64(double(room[slot]) * perRoom));
            wanted -= extra[slot];
        }
        for (int slot = 0; slot < minuteSlotCount && wanted > 0; ++slot) {
            const qint64 more = std::min(wanted, room[slot] - extra[slot]);
            extra[slot] += more;
            wanted -= more;
        }
        // Only a day of a few lots a minute and a range of a step or two has
        // less room than its amount asks: the busiest minute takes the rest.
        extra[std::size_t(std::max_element(lots.begin(), lots.end()) - lots.begin())] += wanted;
        for (qint64& part : extra)
            part *= sign;
        return extra;
    }

    const Security& security_;
    const DayBar& bar_;
    SeededDraws draws_;
    std::array<qint64, minuteSlotCount> prices_{};
    DayPath path_;
};

DayPath DayPath::make(const Security& security, const DayBar& bar, quint64 seed)
{
    return DayPathBuilder(security, bar, seed).build();
}

DayPath DayPath::make(const Security& security, QDate date, quint64 seed)
{
    DayWalk walk(security, TradingCalendar::shipped(), seed);
    while (walk.advance(date)) {
    }
    if (walk.day().date == date)
        return make(security, walk.day(), seed);
    const qint64 close = walk.lastClose();
    return make(security, DayBar{date, close, close, close, close, close, 0, 0, true}, seed);
}

}  // namespace dataserver
