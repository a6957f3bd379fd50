#include "dataserver/market/DayPath.h"

#include "dataserver/market/MarketType.h"
#include "dataserver/market/Universe.h"

#include <algorithm>
#include <random>

namespace dataserver {

namespace {

// Spreads nearby inputs over the whole 64-bit range, so that neighbouring
// codes and dates seed unrelated engines.
quint64 mix(quint64 value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

bool isFund(int marketType)
{
    return marketType == 2 || marketType == 12;
}

bool isSpeciallyTreated(const Security& security)
{
    return security.name.startsWith(QLatin1String("ST")) || security.name.startsWith(QLatin1String("*ST"));
}

bool isGrowthBoard(const Security& security)
{
    const QString& code = security.code;
    if (security.marketType == 0)
        return code.startsWith(QLatin1String("300")) || code.startsWith(QLatin1String("301"));
    return security.marketType == 10 && code.startsWith(QLatin1String("688"));
}

// Rounds half up, as the exchanges round a limit price.
qint64 percentOf(qint64 ticks, int percent)
{
    return (ticks * percent + 50) / 100;
}

// Parts per million of a price; a walk kept at this resolution moves even a
// cheap security by less than one price step a minute.
constexpr qint64 ppm = 1'000'000;
constexpr int suspendedPerMille = 5;

}  // namespace

std::optional<int> priceLimitPercent(const Security& security)
{
    if (market_type::isIndex(security.marketType))
        return std::nullopt;
    if (isSpeciallyTreated(security))
        return 5;
    if (isGrowthBoard(security))
        return 20;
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

// Draws one day in a fixed order of draws; every price is kept in whole price
// steps and only turned into yuan when stored.
class DayPathBuilder {
public:
    DayPathBuilder(const Security& security, QDate date, quint64 seed)
        : security_(security),
          random_(mix(mix(mix(seed) ^ quint64(security.codeNumber())) ^ quint64(date.toJulianDay())))
    {
    }

    DayPath build()
    {
        path_.ticksPerYuan_ = ticksPerYuan(security_);
        path_.previousClose_ = previousClose();
        setLimits();
        path_.suspended_ = !market_type::isIndex(security_.marketType) && draw(1000) < suspendedPerMille;
        if (path_.suspended_)
            fillFlat();
        else
            walk();
        setHighAndLow();
        return path_;
    }

private:
    quint64 draw(quint64 below) { return random_() % below; }
    // A whole number in [-span, span].
    qint64 drawSigned(qint64 span) { return qint64(draw(quint64(2 * span + 1))) - span; }
    // A step of roughly normal shape: the sum of four uniform draws.
    qint64 drawStep(qint64 span)
    {
        qint64 sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += drawSigned(span);
        return sum;
    }

    // Until there is a history to take it from, the previous close lies within
    // 15 % of the base price.
    qint64 previousClose()
    {
        const qint64 base = std::max<qint64>(1, qRound64(security_.basePrice * path_.ticksPerYuan_));
        return std::max<qint64>(1, base * (1000 + drawSigned(150)) / 1000);
    }

    void setLimits()
    {
        const std::optional<int> percent = priceLimitPercent(security_);
        path_.limited_ = percent.has_value();
        if (!percent)
            return;
        path_.limitUp_ = percentOf(path_.previousClose_, 100 + *percent);
        path_.limitDown_ = std::max<qint64>(1, percentOf(path_.previousClose_, 100 - *percent));
    }

    qint64 clampLevel(qint64 level) const
    {
        if (!path_.limited_)
            return std::max(level, ppm);
        return std::clamp(level, path_.limitDown_ * ppm, path_.limitUp_ * ppm);
    }

    void fillFlat()
    {
        path_.minutes_.fill(MinuteSlot{path_.toYuan(path_.previousClose_), 0, 0});
    }

    void walk()
    {
        // The level walks in millionths of a price step; the open gaps up to 2 %
        // from the previous close, each minute moves by about 0.1 %.
        qint64 level = clampLevel(path_.previousClose_ * (1000 + drawSigned(20)) / 1000 * ppm);
        qint64 volume = 0;
        qint64 amountTicks = 0;
        for (int slot = 0; slot < minuteSlotCount; ++slot) {
            if (slot > 0)
                level = clampLevel(level + level / ppm * drawStep(1000));
            const qint64 price = (level + ppm / 2) / ppm;
            const qint64 minuteVolume = minuteVolumeAt(slot);
            volume += minuteVolume;
            amountTicks += minuteVolume * price;
            path_.minutes_[slot] = MinuteSlot{path_.toYuan(price), volume, double(amountTicks) / path_.ticksPerYuan_};
        }
    }

    // About 1 % of the circulation a day, busier after the open and before the
    // close; shares trade in lots of 100.
    qint64 minuteVolumeAt(int slot)
    {
        const qint64 perMinute = security_.circulatingShares / 100 / minuteSlotCount;
        const int fromEdge = std::min(slot, minuteSlotCount - 1 - slot);
        const qint64 busy = fromEdge < 15 ? 3 : 1;
        const qint64 lots = perMinute * busy * qint64(20 + draw(161)) / 100 / 100;
        return lots * 100;
    }

    void setHighAndLow()
    {
        const auto [lowest, highest] = std::minmax_element(path_.minutes_.begin(), path_.minutes_.end(),
            [](const MinuteSlot& a, const MinuteSlot& b) { return a.price < b.price; });
        path_.low_ = lowest->price;
        path_.high_ = highest->price;
    }

    const Security& security_;
    std::mt19937_64 random_;
    DayPath path_;
};

DayPath DayPath::make(const Security& security, QDate date, quint64 seed)
{
    return DayPathBuilder(security, date, seed).build();
}

}  // namespace dataserver
