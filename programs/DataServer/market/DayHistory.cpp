/*
 * Draws a security's daily bars from a seed, each one starting from the close before it. The walk
 * takes the next calendar day, applies the ex-rights events due by then to the reference price and
 * the level, and then either leaves the day flat as suspended or draws its trading. One engine
 * feeds every day in turn, so a day can only be reached by walking from the first covered one, and
 * an added or reordered draw changes all that follows. The history keeps the walked bars, while
 * the suspension queries keep only a flag per date.
 */
#include "DataServer/market/DayHistory.h"

#include "DataServer/market/DayPath.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/MembersScale.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include <algorithm>
#include <cstdlib>

namespace dataserver {

namespace {

constexpr int suspendedPerMille = 5;
// The share count an index's volume is drawn from without its members, for an
// index lists none.
constexpr qint64 nominalIndexCirculation = 10'000'000'000;

// Rounds half up, as the exchanges round a limit price.
qint64 percentOf(qint64 ticks, int percent)
{
    // With 1005 steps and 10 %, the upper limit is (110550 + 50) / 100 = 1106 and the lower (90450
    // + 50) / 100 = 905.
    return (ticks * percent + 50) / 100;
}

// The floor of one step keeps a falling price from reaching zero, where every later product would
// stay.
qint64 perMilleOf(qint64 ticks, qint64 perMille)
{
    return std::max<qint64>(1, (ticks * perMille + 500) / 1000);
}

// The day's move in per mille that a security's draws are scaled to: about
// 2 % a day for a share, less for funds and indexes, little for bonds.
qint64 moveSpan(const Security& security)
{
    if (market_type::isIndex(security.marketType))
        return 10;
    // Types ten apart share a case: 2 and 12 both get 10.
    switch (security.marketType % 10) {
    case 2:
        return 10;
    case 3:
    case 4:
    case 5:
    case 6:
        return 3;
    default:
        return 17;
    }
}

qint64 circulationOf(const Security& security, const MembersScale* members)
{
    if (security.circulatingShares > 0)
        return security.circulatingShares;
    return members ? members->circulatingShares() : nominalIndexCirculation;
}

std::span<const QDate> coveredDays(const TradingCalendar& calendar)
{
    // Without covered days the walk has nowhere to go, and its last close stays the start price.
    return calendar.tradingDays(calendar.firstCovered(), calendar.lastCovered()).value_or(std::span<const QDate>{});
}

}  // namespace

std::optional<PriceLimits> priceLimits(std::optional<int> percent, qint64 previousClose)
{
    if (!percent)
        return std::nullopt;
    return PriceLimits{percentOf(previousClose, 100 + *percent),
                       std::max<qint64>(1, percentOf(previousClose, 100 - *percent))};
}

DayWalk::DayWalk(const Security& security, const TradingCalendar& calendar, quint64 seed,
                 const MembersScale* members)
    : security_(security),
      limitPercent_(priceLimitPercent(security)),
      days_(coveredDays(calendar)),
      events_(exRightsEvents(security, calendar, seed)),
      draws_(drawSeed(seed, DrawPurpose::History, security.codeNumber())),
      level_(startLevel(security, calendar, seed)),
      circulation_(circulationOf(security, members)),
      close_(perMilleOf(level_, 1000 + draws_.around(150))),
      span_(moveSpan(security))
{
}

bool DayWalk::advance(QDate last)
{
    // The position moves only after this check, so a refused call can be repeated with a later
    // date.
    if (position_ >= days_.size() || days_[position_] > last)
        return false;
    const QDate day = days_[position_++];
    qint64 reference = close_;
    // Events must be in date order. One dated between trading days takes effect on the next of
    // them, and the level is rescaled too, or the drift would pull the price back to its old
    // scale.
    for (; nextEvent_ < events_.size() && events_[nextEvent_].date <= day; ++nextEvent_) {
        reference = events_[nextEvent_].referencePrice(reference);
        level_ = events_[nextEvent_].rescale(level_);
    }
    day_.date = day;
    day_.previousClose = reference;
    // The draw comes before the index test, so an index uses it up as well.
    day_.suspended = draws_.below(1000) < suspendedPerMille && !market_type::isIndex(security_.marketType);
    if (day_.suspended) {
        day_.open = day_.high = day_.low = day_.close = reference;
        day_.volume = day_.amount = 0;
    } else {
        trade();
    }
    close_ = day_.close;
    return true;
}

void DayWalk::trade()
{
    const qint64 reference = day_.previousClose;
    const std::optional<PriceLimits> limits = priceLimits(limitPercent_, reference);
    const auto limited = [&limits](qint64 price) {
        return limits ? std::clamp(price, limits->down, limits->up) : price;
    };
    const qint64 move = dailyMove(reference);
    DayBar& bar = day_;
    bar.close = limited(perMilleOf(reference, 1000 + move));
    bar.open = limited(perMilleOf(reference, 1000 + move / 4 + draws_.around(10)));
    // High and low start from the outer two of open and close and share their limits, so they
    // always enclose both.
    bar.high = limited(perMilleOf(std::max(bar.open, bar.close), 1000 + draws_.below(quint64(span_))));
    bar.low = limited(perMilleOf(std::min(bar.open, bar.close), 1000 - draws_.below(quint64(span_))));
    // Three lots with prices summing to 4050 give (12150 + 2) / 4 * 100 = 303800; a multiple of
    // 100, which the day path divides by 100 without remainder.
    bar.volume = lots(move) * 100;
    // At the bar's mean price, rounded to whole lots times price steps.
    bar.amount = (bar.volume / 100 * (bar.open + bar.high + bar.low + bar.close) + 2) / 4 * 100;
}

// 2^32 / level: the division by the level, which changes only on an event
// day, as a multiplication.
qint64 DayWalk::perLevel()
{
    if (perLevelOf_ != level_) {
        perLevelOf_ = level_;
        perLevel_ = (qint64(1) << 32) / level_;
    }
    return perLevel_;
}

// A pull of up to 0.8 % a day back to the level keeps ten years of walk
// within a plausible band; one day in thirty-three brings big news.
qint64 DayWalk::dailyMove(qint64 reference)
{
    // The shift rounds down: at level 1000, a price of 500 gives 3 per mille and one of 1500 gives
    // -4.
    const qint64 drift = std::clamp(((level_ - reference) * 8 * perLevel()) >> 32, qint64(-8), qint64(8));
    return drift + draws_.step(span_) + news();
}

qint64 DayWalk::news()
{
    if (!draws_.chance(3))
        return 0;
    const qint64 sign = draws_.coin() ? -1 : 1;
    const qint64 size = 30 + qint64(draws_.below(70));
    return sign * size;
}

// About 1 % of the circulation a day, more on a day that moves; lots of 100.
qint64 DayWalk::lots(qint64 movePerMille)
{
    const qint64 activity = 40 + draws_.below(120) + std::abs(movePerMille) * 8;
    // An activity of 100 is 1 %: 1,000,000,000 shares give 100,000 lots. Dividing first keeps the
    // product small, and a tiny circulation still trades one lot.
    return std::max<qint64>(1, circulation_ / 10000 * activity / 100);
}

std::vector<bool> suspendedOn(const Security& security, std::span<const QDate> dates, quint64 seed,
                              const TradingCalendar& calendar)
{
    // Starting from true covers dates the walk never reaches, such as those past the calendar's
    // end.
    std::vector<bool> suspended(dates.size(), true);
    if (dates.empty())
        return suspended;
    // Members can be left out because they only scale volume and take no draw.
    DayWalk walk(security, calendar, seed);
    std::size_t next = 0;
    while (next < dates.size() && walk.advance(dates.back())) {
        const DayBar& day = walk.day();
        // Dates skipped since the previous trading day differ from this one and so stay suspended;
        // repeated dates get the same answer.
        for (; next < dates.size() && dates[next] <= day.date; ++next)
            suspended[next] = dates[next] != day.date || day.suspended;
    }
    return suspended;
}

std::vector<bool> SuspendedDays::of(const Security& security, std::span<const QDate> dates) const
{
    std::vector<bool> suspended(dates.size());
    {
        std::lock_guard lock(mutex_);
        bool known = true;
        // A single unknown date ends the lookup, and all dates are then walked together.
        for (std::size_t i = 0; i < dates.size() && known; ++i) {
            const auto found = kept_.constFind({security.codeNumber(), dates[i].toJulianDay()});
            known = found != kept_.constEnd();
            if (known)
                suspended[i] = *found;
        }
        if (known)
            return suspended;
    }
    // Walked without the lock, so other threads can still look up; two walking the same security
    // get equal results.
    suspended = suspendedOn(security, dates, seed_, calendar_);
    std::lock_guard lock(mutex_);
    // Clearing before the insert keeps the new batch whole.
    if (kept_.size() + qsizetype(dates.size()) > keptDays)
        kept_.clear();
    for (std::size_t i = 0; i < dates.size(); ++i)
        kept_.insert({security.codeNumber(), dates[i].toJulianDay()}, suspended[i]);
    return suspended;
}

DayHistory DayHistory::make(const Security& security, QDate last, quint64 seed, const TradingCalendar& calendar,
                            const MembersScale* members)
{
    DayWalk walk(security, calendar, seed, members);
    DayHistory history;
    history.days_.reserve(coveredDays(calendar).size());
    while (walk.advance(last))
        history.days_.push_back(walk.day());
    // With no day walked this is the start price.
    history.lastClose_ = walk.lastClose();
    return history;
}

}  // namespace dataserver
