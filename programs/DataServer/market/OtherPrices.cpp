/*
 * Draws prices for the other markets in two layers: CloseWalk gives one close per trading day, and
 * OtherDayBuilder fills in the minutes from a day's open to that close. OtherPrices::days() runs
 * the walk from the calendar's first day whatever range is asked for, and each day's minutes have
 * draws of their own, so a date has the same prices in every request. day() asks for a range of
 * one date, and shownAt() chooses the date and counts the slots begun.
 */
#include "DataServer/market/OtherPrices.h"

#include "DataServer/market/MarketClock.h"
#include "DataServer/market/SeededDraws.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/TradingCalendar.h"

#include <algorithm>

namespace dataserver {
namespace {

constexpr qint64 ppm = 1'000'000;

qint64 toTicks(double price, int ticksPerUnit)
{
    // At least one step, so that a tiny price never becomes 0.
    return std::max<qint64>(1, qRound64(price * ticksPerUnit));
}

// The closes of every trading day from the first the calendar covers to the
// last one asked for, in price steps.
class CloseWalk {
public:
    CloseWalk(quint64 seed, const OtherSecurity& security)
        : draws_(drawSeed(seed, DrawPurpose::OtherCloses, security.codeNumber(), security.marketType)),
          base_(toTicks(security.basePrice, security.ticksPerUnit)),
          swing_(security.dailySwingPerMille),
          close_(base_)
    {
    }

    qint64 close() const { return close_; }
    // About swing per mille a day, drawn back towards the base price.
    void next()
    {
        // The draw is in hundred-thousandths of the close: 870 moves a close of 10,000 to 10,087.
        const qint64 moved = close_ * (100'000 + draws_.step(swing_ * 87)) / 100'000;
        // Here close_ is still the day before's close. A hundredth of its distance from the base
        // is taken back: at a base of 1,000 and a close of 1,200 that is 2 steps. Distances below
        // 100 steps divide to 0 and pull nothing.
        close_ = std::max<qint64>(1, moved + (base_ - close_) / 100);
    }

private:
    SeededDraws draws_;
    qint64 base_;
    qint64 swing_;
    qint64 close_;
};

}  // namespace

OtherBar OtherDayPath::bar(int first, int count) const
{
    // The stretch must lie within the day's slots and hold at least one, since both its first and
    // last slots are read.
    const auto begin = minutes_.begin() + first;
    const auto end = begin + count;
    const auto [lowest, highest] =
        std::minmax_element(begin, end, [](const MinuteSlot& a, const MinuteSlot& b) { return a.price < b.price; });
    // Volumes and amounts are cumulative, so the slot before the stretch is subtracted. With
    // totals of 500, 900 and 1,500, bar(1, 2) has a volume of 1,000.
    const MinuteSlot before = first > 0 ? minutes_[first - 1] : MinuteSlot{};
    const MinuteSlot& last = *(end - 1);
    return {begin->price, highest->price, lowest->price, last.price, last.volume - before.volume,
            last.amount - before.amount};
}

// Draws one day running from its open to the close the walk gave it.
class OtherDayBuilder {
public:
    OtherDayBuilder(quint64 seed, const OtherSecurity& security, QDate date)
        : security_(security),
          draws_(drawSeed(seed, DrawPurpose::OtherDay, security.codeNumber(), security.marketType, date.toJulianDay()))
    {
        path_.date_ = date;
        path_.ticksPerUnit_ = security.ticksPerUnit;
    }

    // Moves the finished path out, so a builder serves for a single day.
    OtherDayPath build(qint64 previousClose, qint64 close)
    {
        path_.previousClose_ = previousClose;
        // Half the daily swing, in thousandths: 6 for a swing of 12. The floor of 1 keeps a swing
        // of 1 from halving to 0.
        const int gap = std::max(1, security_.dailySwingPerMille / 2);
        const qint64 open = std::max<qint64>(1, previousClose * (1000 + draws_.around(gap)) / 1000);
        walk(open, close);
        return std::move(path_);
    }

private:
    // A bridge: a free walk with its drift taken out, laid over the straight
    // line from the open to the close.
    void walk(qint64 open, qint64 close)
    {
        const int count = security_.hours->slotCount();
        // The whole wander is drawn before any volume, because taking out its drift needs the last
        // value.
        std::vector<qint64> wander(count, 0);
        for (int slot = 1; slot < count; ++slot)
            wander[slot] = wander[slot - 1] + draws_.step(security_.dailySwingPerMille * 50);
        const qint64 last = count - 1;
        qint64 volume = 0;
        qint64 amountTicks = 0;
        path_.minutes_.reserve(count);
        for (int slot = 0; slot < count; ++slot) {
            // In millionths of a price step. The wander cancels at both ends, so slot 0 is exactly
            // the open and the last slot exactly the close. Without wander, an open of 1,000 and a
            // close of 1,010 give 1,005 halfway. The division by last needs a day of at least two
            // slots.
            const qint64 level = open * ppm + (close - open) * ppm * slot / last
                                 + open * (wander[slot] - wander[last] * slot / last);
            const qint64 price = std::max(level, ppm) / ppm;
            const qint64 traded = minuteVolume(slot, count);
            volume += traded;
            // Summed in whole steps and converted only when stored, so rounding does not pile up
            // over the day.
            amountTicks += traded * price;
            path_.minutes_.push_back({double(price) / path_.ticksPerUnit_, volume,
                                      double(amountTicks) / path_.ticksPerUnit_});
        }
    }

    // Busier after the open and before the close.
    qint64 minuteVolume(int slot, int count)
    {
        if (security_.minuteVolume == 0)
            return 0;
        // The first and last 15 slots trade double: 0 to 14 and 287 to 301 of Hong Kong's 302.
        const int fromEdge = std::min(slot, count - 1 - slot);
        const qint64 busy = fromEdge < 15 ? 2 : 1;
        return security_.minuteVolume * busy * qint64(20 + draws_.below(161)) / 100;
    }

    const OtherSecurity& security_;
    SeededDraws draws_;
    OtherDayPath path_;
};

std::optional<std::vector<OtherDayPath>> OtherPrices::days(const OtherSecurity& security, QDate first,
                                                           QDate last) const
{
    if (!calendar_.covers(first) || !calendar_.covers(last))
        return std::nullopt;
    const std::optional<std::span<const QDate>> tradingDays = calendar_.tradingDays(calendar_.firstCovered(), last);
    if (!tradingDays)
        return std::nullopt;
    std::vector<OtherDayPath> paths;
    CloseWalk walk(seed_, security);
    for (const QDate date : *tradingDays) {
        // Read before the walk moves on. Days before the first one asked for still advance the
        // walk, but their minutes are not built.
        const qint64 previousClose = walk.close();
        walk.next();
        if (date >= first)
            paths.push_back(OtherDayBuilder(seed_, security, date).build(previousClose, walk.close()));
    }
    return paths;
}

std::optional<OtherDayPath> OtherPrices::day(const OtherSecurity& security, QDate date) const
{
    if (!calendar_.isTradingDay(date))
        return std::nullopt;
    // The check above matters to front(), which needs the one path a trading day yields.
    std::optional<std::vector<OtherDayPath>> paths = days(security, date, date);
    return std::move(paths->front());
}

std::optional<ShownDay> OtherPrices::shownAt(const OtherSecurity& security, const MarketMoment& moment) const
{
    if (!moment.tradingDay.isValid())
        return std::nullopt;
    QDate date = moment.tradingDay;
    int begun = security.hours->slotsBegunBy(date, moment.time);
    if (begun == 0 || !calendar_.isTradingDay(date)) {
        const std::optional<QDate> before = calendar_.previousTradingDay(date);
        if (!before)
            return std::nullopt;
        date = *before;
        // Counted against the same moment, so a finished day gives all its slots. At 01:00 on a
        // Tuesday, New York's Monday has 211 slots begun, from 21:30 on.
        begun = security.hours->slotsBegunBy(date, moment.time);
    }
    std::optional<OtherDayPath> path = day(security, date);
    if (!path || begun == 0)
        return std::nullopt;
    return ShownDay{std::move(*path), begun};
}

}  // namespace dataserver
